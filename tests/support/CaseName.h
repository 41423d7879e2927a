#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vel::test
{

// A table row's name for CTest and gtest: letters and digits kept, a minus sign spelt out and
// anything else an underscore ("-1.7" gives "minus1_7").
inline std::string CaseName(std::string_view aText)
{
    std::string name;
    for (const char c : aText)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += c;
        else if (c == '-')
            name += "minus";
        else
            name += '_';
    }
    return name.empty() ? "_" : name;
}

// A number as a name, in its shortest form ("2.5" gives "2_5").
inline std::string CaseName(double aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", aValue);
    return CaseName(std::string_view(text));
}

} // namespace vel::test
