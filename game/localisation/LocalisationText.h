#pragma once

#include <string>
#include <string_view>

namespace vel
{

// Upper-cases UTF-8 text by the rules of the interface language: Turkish (index 1) maps i to İ
// and ı to I, every other language maps i and ı to I; ß stays. Malformed bytes become U+FFFD.
std::string UpperCaseForLanguage(std::string_view aText, int aLanguage);

// Makes text safe to insert into a label: doubles every "[" so that a player's name can never
// open the toolkit's "[rrggbb]" colour markup; the label shows "[[" as one "[".
std::string EscapeMarkup(std::string_view aText);

} // namespace vel
