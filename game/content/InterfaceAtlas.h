#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class UIAtlas;

// The generated interface atlas of the shell's screens: a plain white sprite that panels tint,
// and a rounded box that buttons and dialog panels slice. Built once per run.
class InterfaceAtlas
{
public:
    static constexpr std::string_view WHITE = "White";
    static constexpr std::string_view ROUNDED = "Rounded";

    static const std::shared_ptr<UIAtlas>& Get();
};

} // namespace vel
