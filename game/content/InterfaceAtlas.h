#pragma once

#include <memory>
#include <string_view>

namespace vel
{

class UIAtlas;

// The generated interface atlas of the shell's screens: a plain white sprite that panels tint,
// a rounded box that buttons and dialog panels slice, a disc, and the menu's pictures.
// Painted once per run, on a worker thread.
class InterfaceAtlas
{
public:
    // Starts the painting (the game does so first thing, while its window opens); Get waits
    // for it.
    static void Prepare();
    static constexpr std::string_view WHITE = "White";
    static constexpr std::string_view ROUNDED = "Rounded";
    static constexpr std::string_view CIRCLE = "Circle";

    static const std::shared_ptr<UIAtlas>& Get();
};

} // namespace vel
