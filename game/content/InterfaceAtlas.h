#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class UIAtlas;

// The generated interface atlas of the shell's screens: a plain white sprite that panels tint,
// a rounded box that buttons and dialog panels slice, a disc, and the menu's pictures.
// Built once per run.
class InterfaceAtlas
{
public:
    static constexpr std::string_view WHITE = "White";
    static constexpr std::string_view ROUNDED = "Rounded";
    static constexpr std::string_view CIRCLE = "Circle";

    static const std::shared_ptr<UIAtlas>& Get();
};

} // namespace vel
