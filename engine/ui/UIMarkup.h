#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// A piece of label text in one colour. mColored false: the label's own colour.
struct UIMarkupRun
{
    std::string mText;
    bool mColored = false;
    uint32_t mRgb = 0xffffff; // 0xrrggbb
};

// The label colour markup: "[rrggbb]" starts a colour (nested colours stack), "[-]" returns to
// the previous one, "[[" stands for a literal "[". Any other bracket is shown as written.
class UIMarkup
{
public:
    static std::vector<UIMarkupRun> Parse(std::string_view aText);
    // The same into aOut, reusing its runs' storage.
    static void Parse(std::string_view aText, std::vector<UIMarkupRun>& aOut);

    // Text with every "[" doubled: shown literally, whatever a player typed.
    static std::string Escape(std::string_view aText);

    // The visible text without markup.
    static std::string Strip(std::string_view aText);
};

} // namespace vel
