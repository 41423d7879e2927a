/*
 * Turns typed key and value pairs into one text of entries shaped key@text%tag; and back, with the
 * text carried as UTF-16 bytes, low byte first. Writing appends to a shared buffer until
 * GetByteArray hands out the bytes and clears everything. Reading clears, decodes the bytes and
 * fills a table that GetValue and ContainsValue search. Both directions use the same static state
 * without a lock, so a write must be closed with GetByteArray before Deserialize starts, and calls
 * from different threads must not overlap.
 */
#include "game/data/SerializableDictionary.h"

#include "engine/core/Log.h"
#include "game/data/DataText.h"

namespace vel
{
namespace
{
using Dictionary = PlayerData::SerializableDictionary;

// Buffer holds the text being written or the one last read. Clean turns false at the first damaged
// piece and stays so until the next Clear.
struct Codec
{
    std::string Buffer;
    std::map<std::string, Dictionary::Value, std::less<>> Table;
    bool Clean = true;
};

Codec& State()
{
    static Codec sState;
    return sState;
}

// A backslash alone does not count: such a text is written as it is under a lower-case tag, and
// the reader does not unescape those.
bool HoldsSeparator(std::string_view aText)
{
    return aText.find_first_of("@%;") != std::string_view::npos;
}

// The result holds none of the three separators, so the reader can split first and unescape
// afterwards. For example, a@b becomes a\ab.
std::string Escape(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size() + 4);
    for (const char c : aText)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '@':
            out += "\\a";
            break;
        case '%':
            out += "\\p";
            break;
        case ';':
            out += "\\s";
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i)
    {
        if (aText[i] != '\\')
        {
            out.push_back(aText[i]);
            continue;
        }
        // Steps onto the character after the backslash; a text that ends in a lone backslash is
        // refused, as is an unknown letter below.
        if (++i >= aText.size())
            return std::nullopt;
        switch (aText[i])
        {
        case '\\':
            out.push_back('\\');
            break;
        case 'a':
            out.push_back('@');
            break;
        case 'p':
            out.push_back('%');
            break;
        case 's':
            out.push_back(';');
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Empty pieces are kept, so "name@%s" still gives three fields and an empty string survives the
// round trip.
std::vector<std::string_view> Split(std::string_view aText, std::string_view aSeparators)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = aText.find_first_of(aSeparators, start);
        pieces.push_back(
            aText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// The value of one piece by its (lower-case) tag; nullopt when the text does not read as it.
std::optional<Dictionary::Value> ReadValue(char aTag, const std::string& aText)
{
    switch (aTag)
    {
    case 'd':
        if (auto v = DataText::ParseInt32(aText))
            return Dictionary::Value(*v);
        return std::nullopt;
    case 'f':
        if (auto v = DataText::ParseFloat(aText))
            return Dictionary::Value(*v);
        return std::nullopt;
    case 'b':
        if (auto v = DataText::ParseBool(aText))
            return Dictionary::Value(*v);
        return std::nullopt;
    case 'l':
        if (auto v = DataText::ParseInt64(aText))
            return Dictionary::Value(*v);
        return std::nullopt;
    // Only 's' gets here, because ParsePiece has already turned away unknown tags; a string always
    // reads.
    default:
        return Dictionary::Value(aText);
    }
}

// The value a piece holds when its text does not read as its tag.
Dictionary::Value Fallback(char aTag)
{
    // The zero has the tag's own type, so a damaged float entry still holds a float. The default
    // serves 'd'.
    switch (aTag)
    {
    case 'f':
        return 0.0f;
    case 'b':
        return false;
    case 'l':
        return std::int64_t{0};
    default:
        return std::int32_t{0};
    }
}

void ParsePiece(Codec& aState, std::string_view aPiece)
{
    const std::vector<std::string_view> fields = Split(aPiece, "@%");
    if (fields.size() != 3)
    {
        Log::Warning("ZXC DeSerializeBuffer, Error 2 on " + Log::Escape(aPiece));
        aState.Clean = false;
        return;
    }
    std::string key(fields[0]);
    std::string text(fields[1]);
    const std::string_view tagText = fields[2];
    // A tag that is not exactly one character becomes '?', which fails the check for known tags
    // below.
    char tag = tagText.size() == 1 ? tagText[0] : '?';
    // An upper-case tag marks an entry whose key and text were both escaped. Once they are plain,
    // the tag is lowered, 'S' to 's', and handled like the others.
    if (tag >= 'A' && tag <= 'Z')
    {
        auto plainKey = Unescape(key);
        auto plainText = Unescape(text);
        if (!plainKey || !plainText)
        {
            Log::Warning("ZXC DeSerializeBuffer, Error 2 on " + Log::Escape(aPiece));
            aState.Clean = false;
            return;
        }
        key = std::move(*plainKey);
        text = std::move(*plainText);
        tag = static_cast<char>(tag + ('a' - 'A'));
    }
    // The first entry of a key wins, and a repeat is dropped without marking the parse as damaged.
    // The check comes after unescaping, so plain keys are compared.
    if (aState.Table.contains(key))
        return;
    if (std::string_view("dfbls").find(tag) == std::string_view::npos)
    {
        Log::Warning("ZXC DeSerializeBuffer, Error on " + Log::Escape(aPiece) + " " + Log::Escape(tagText));
        aState.Clean = false;
        // The key is kept with an integer zero, so ContainsValue still finds it.
        aState.Table.emplace(std::move(key), std::int32_t{0});
        return;
    }
    std::optional<Dictionary::Value> value = ReadValue(tag, text);
    if (!value)
    {
        Log::Warning("ZXC DeSerializeBuffer, value does not read as its type on " + Log::Escape(aPiece));
        aState.Clean = false;
        value = Fallback(tag);
    }
    aState.Table.emplace(std::move(key), std::move(*value));
}
} // namespace

void Dictionary::Clear()
{
    State().Buffer.clear();
    State().Table.clear();
    State().Clean = true;
}

void Dictionary::Append(std::string_view aKey, std::string_view aText, char aTag)
{
    std::string& buffer = State().Buffer;
    // One separator in either part escapes both, since the single tag speaks for the whole entry:
    // key "a;b" with the integer 7 is written as a\sb@7%D;
    if (HoldsSeparator(aKey) || HoldsSeparator(aText))
    {
        buffer += Escape(aKey);
        buffer += '@';
        buffer += Escape(aText);
        buffer += '%';
        buffer += static_cast<char>(aTag - ('a' - 'A'));
        buffer += ';';
        return;
    }
    buffer += aKey;
    buffer += '@';
    buffer += aText;
    buffer += '%';
    buffer += aTag;
    buffer += ';';
}

void Dictionary::Serialize(std::string_view aKey, std::int32_t aValue)
{
    Append(aKey, DataText::FormatInt(aValue), 'd');
}

void Dictionary::Serialize(std::string_view aKey, float aValue)
{
    Append(aKey, DataText::FormatFloat(aValue), 'f');
}

void Dictionary::Serialize(std::string_view aKey, bool aValue)
{
    Append(aKey, DataText::FormatBool(aValue), 'b');
}

void Dictionary::Serialize(std::string_view aKey, std::int64_t aValue)
{
    Append(aKey, DataText::FormatInt(aValue), 'l');
}

void Dictionary::Serialize(std::string_view aKey, std::string_view aValue)
{
    Append(aKey, aValue, 's');
}

std::vector<std::uint8_t> Dictionary::GetByteArray()
{
    // The bytes must be made before Clear empties the buffer. Clear also drops the table of the
    // last parse, so pointers from GetValue end here.
    std::vector<std::uint8_t> bytes = GetBytes(State().Buffer);
    Clear();
    return bytes;
}

std::vector<std::uint8_t> Dictionary::GetBytes(std::string_view aText)
{
    const std::u16string units = DataText::ToUtf16(aText);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units)
    {
        // The byte order is fixed by the shifts, not by the machine: 'A' (0x41) gives 0x41, 0x00,
        // and GetString joins them the same way.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::optional<std::string> Dictionary::GetString(const std::vector<std::uint8_t>& aBytes)
{
    // Each unit takes two bytes, so an odd count cannot be whole text; the check also keeps
    // aBytes[i + 1] in range.
    if (aBytes.size() % 2 != 0)
        return std::nullopt;
    std::u16string units;
    units.reserve(aBytes.size() / 2);
    for (std::size_t i = 0; i < aBytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(aBytes[i] | (aBytes[i + 1] << 8)));
    return DataText::ToUtf8(units);
}

// False means that the bytes gave no text at all. Damaged entries still answer true, so a caller
// that cares must also ask LastParseWasClean.
bool Dictionary::Deserialize(const std::vector<std::uint8_t>& aBuffer)
{
    Clear();
    std::optional<std::string> text = GetString(aBuffer);
    if (!text)
    {
        State().Clean = false;
        return false;
    }
    Codec& state = State();
    state.Buffer = std::move(*text);
    // The pieces are views into state.Buffer, so nothing may change the buffer while they are
    // parsed; ParsePiece writes only the table and the flag.
    const std::string_view blob = state.Buffer;
    // The unfinished tail is still parsed below and kept if it reads, but the result is no longer
    // clean.
    if (!blob.empty() && blob.back() != ';')
    {
        Log::Warning("ZXC DeSerializeBuffer, the blob ends inside an entry");
        state.Clean = false;
    }
    for (const std::string_view piece : Split(blob, ";"))
    {
        // Split gives an empty piece after the closing ';', and this skips it.
        if (!piece.empty())
            ParsePiece(state, piece);
    }
    return true;
}

bool Dictionary::LastParseWasClean()
{
    return State().Clean;
}

// The pointer leads into the table and holds until the next Clear, which Deserialize and
// GetByteArray also call.
const Dictionary::Value* Dictionary::GetValue(std::string_view aKey)
{
    const auto found = State().Table.find(aKey);
    if (found == State().Table.end())
    {
        Log::Info("SerializableDictionary.GetValue key is not found : " + std::string(aKey));
        return nullptr;
    }
    return &found->second;
}

bool Dictionary::ContainsValue(std::string_view aKey)
{
    return State().Table.contains(aKey);
}

void Dictionary::LogRestoreFailure(std::string_view aKey, std::string_view aOwner, bool aMissing)
{
    if (aMissing)
        Log::Warning("ZXC exception Deserialize " + std::string(aOwner) + ": no entry " + std::string(aKey));
    else
        Log::Warning("ZXC exception Deseralize " + std::string(aOwner) + ": entry " + std::string(aKey) +
                     " is of another type");
}

// This is the live buffer, not a copy, so later Serialize calls show through the reference.
const std::string& Dictionary::Buffer()
{
    return State().Buffer;
}

} // namespace vel
