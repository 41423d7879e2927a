/*
 * Translates between key names and EKeyCode values in both directions. Letters, digits and
 * function keys are computed by offset from the first of their run, so those runs in the enum must
 * stay contiguous and in order; the remaining keys go through the NAMED table.
 */
#include "engine/input/KeyCode.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vel
{

namespace
{

struct NamedKey
{
    const char* name;
    EKeyCode key;
};

// Several names may share a key. KeyName returns the first match, so the order matters: eReturn
// gives "Return", not "Enter", and eUpArrow gives "Up". The array size must equal the number of
// rows, since a spare row would hold a null name.
constexpr std::array<NamedKey, 22> NAMED = {{
    {"Space", EKeyCode::eSpace},
    {"Return", EKeyCode::eReturn},
    {"Enter", EKeyCode::eReturn},
    {"Escape", EKeyCode::eEscape},
    {"Backspace", EKeyCode::eBackspace},
    {"Tab", EKeyCode::eTab},
    {"Delete", EKeyCode::eDelete},
    {"Up", EKeyCode::eUpArrow},
    {"Down", EKeyCode::eDownArrow},
    {"Left", EKeyCode::eLeftArrow},
    {"Right", EKeyCode::eRightArrow},
    {"UpArrow", EKeyCode::eUpArrow},
    {"DownArrow", EKeyCode::eDownArrow},
    {"LeftArrow", EKeyCode::eLeftArrow},
    {"RightArrow", EKeyCode::eRightArrow},
    {"LeftShift", EKeyCode::eLeftShift},
    {"RightShift", EKeyCode::eRightShift},
    {"LeftControl", EKeyCode::eLeftControl},
    {"RightControl", EKeyCode::eRightControl},
    {"LeftAlt", EKeyCode::eLeftAlt},
    {"RightAlt", EKeyCode::eRightAlt},
    {"Back", EKeyCode::eBack},
}};

// Sizes are compared first because this form of std::equal reads as many characters from aB as aA
// has. The casts are needed because tolower is undefined for negative char values.
bool SameText(std::string_view aA, std::string_view aB)
{
    return aA.size() == aB.size() && std::equal(aA.begin(), aA.end(), aB.begin(),
                                                [](char a, char b) {
                                                    return std::tolower(static_cast<unsigned char>(a)) ==
                                                           std::tolower(static_cast<unsigned char>(b));
                                                });
}

} // namespace

EKeyCode KeyFromName(std::string_view aName)
{
    if (aName.size() == 1)
    {
        // "c" becomes 'C' and gives eA + 2; "7" gives eAlpha0 + 7. Other single characters fall
        // through to the table.
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(aName[0])));
        if (c >= 'A' && c <= 'Z')
            return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eA) + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eAlpha0) + (c - '0'));
    }
    // Two or three characters starting with F are settled here and never reach the table, so a
    // short name such as "Fn" added there would not be found.
    if ((aName.size() == 2 || aName.size() == 3) && (aName[0] == 'F' || aName[0] == 'f'))
    {
        int n = 0;
        for (char c : aName.substr(1))
        {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return EKeyCode::eNone;
            // "F12" builds 1, then 12, and gives eF1 + 11. "F0" and "F13" fail the range check.
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12)
            return static_cast<EKeyCode>(static_cast<int>(EKeyCode::eF1) + n - 1);
        return EKeyCode::eNone;
    }
    for (const NamedKey& named : NAMED)
        if (SameText(named.name, aName))
            return named.key;
    return EKeyCode::eNone;
}

std::string KeyName(EKeyCode aKey)
{
    int k = static_cast<int>(aKey);
    if (aKey >= EKeyCode::eA && aKey <= EKeyCode::eZ)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(EKeyCode::eA)));
    if (aKey >= EKeyCode::eAlpha0 && aKey <= EKeyCode::eAlpha9)
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(EKeyCode::eAlpha0)));
    if (aKey >= EKeyCode::eF1 && aKey <= EKeyCode::eF12)
        return "F" + std::to_string(k - static_cast<int>(EKeyCode::eF1) + 1);
    for (const NamedKey& named : NAMED)
        if (named.key == aKey)
            return named.name;
    return "None";
}

} // namespace vel
