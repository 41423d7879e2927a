/*
 * Splits label text into coloured runs in one left-to-right pass, with a stack holding the open
 * colours. Text gathers in the current run; a colour tag closes that run and opens another in the
 * colour now on top of the stack. Escape doubles opening brackets so that Parse gives back the
 * original text, and Strip joins the runs of a parse.
 */
#include "engine/ui/UIMarkup.h"

namespace vel
{

namespace
{

int HexDigit(char aC)
{
    if (aC >= '0' && aC <= '9')
        return aC - '0';
    if (aC >= 'a' && aC <= 'f')
        return aC - 'a' + 10;
    if (aC >= 'A' && aC <= 'F')
        return aC - 'A' + 10;
    return -1;
}

bool ParseColor(std::string_view aHex, uint32_t& aRgb)
{
    uint32_t value = 0;
    for (char c : aHex)
    {
        const int digit = HexDigit(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    aRgb = value;
    return true;
}

} // namespace

std::vector<UIMarkupRun> UIMarkup::Parse(std::string_view aText)
{
    std::vector<UIMarkupRun> runs;
    Parse(aText, runs);
    return runs;
}

void UIMarkup::Parse(std::string_view aText, std::vector<UIMarkupRun>& aOut)
{
    // The run being built is aOut[count]; runs and their texts keep their storage from the
    // last parse, so a label that changes every frame parses without allocating.
    thread_local std::vector<uint32_t> tStack;
    std::vector<uint32_t>& stack = tStack;
    // The stack is shared by the calls on a thread, so colours the previous text left open must
    // go.
    stack.clear();
    std::size_t count = 0;
    auto current = [&]() -> UIMarkupRun&
    {
        if (count == aOut.size())
            aOut.emplace_back();
        return aOut[count];
    };
    auto begin = [&]()
    {
        UIMarkupRun& run = current();
        run.mText.clear();
        run.mColored = !stack.empty();
        run.mRgb = stack.empty() ? 0xffffff : stack.back();
    };
    auto flush = [&]()
    {
        // An empty run is reused, not kept, so tags side by side leave no empty runs.
        if (!current().mText.empty())
            ++count;
        begin();
    };

    begin();
    size_t i = 0;
    while (i < aText.size())
    {
        const char c = aText[i];
        if (c != '[')
        {
            current().mText += c;
            ++i;
            continue;
        }
        if (i + 1 < aText.size() && aText[i + 1] == '[')
        {
            current().mText += '[';
            i += 2;
            continue;
        }
        if (aText.substr(i, 3) == "[-]")
        {
            // The first flush ends the text in the old colour; the second restyles the still empty
            // run from the changed stack.
            flush();
            if (!stack.empty())
                stack.pop_back();
            flush();
            i += 3;
            continue;
        }
        uint32_t rgb = 0;
        // In "[ff0000]A" the closing bracket is at i + 7 and the A at i + 8. A bad digit falls
        // through, and the bracket is shown as text.
        if (i + 7 < aText.size() && aText[i + 7] == ']' && ParseColor(aText.substr(i + 1, 6), rgb))
        {
            flush();
            stack.push_back(rgb);
            flush();
            i += 8;
            continue;
        }
        current().mText += c;
        ++i;
    }
    flush();
    // Drops the empty run that begin left open and any runs remaining from a longer previous
    // parse.
    aOut.resize(count);
}

std::string UIMarkup::Escape(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size());
    for (char c : aText)
    {
        out += c;
        if (c == '[')
            out += '[';
    }
    return out;
}

std::string UIMarkup::Strip(std::string_view aText)
{
    std::string out;
    for (const UIMarkupRun& run : Parse(aText))
        out += run.mText;
    return out;
}

} // namespace vel
