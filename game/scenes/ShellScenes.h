#pragma once

#include <string_view>

namespace vel
{

class Scene;

// The first scene and the (still empty) menu, at build indices 0 and 1.
class ShellScenes
{
public:
    static constexpr std::string_view ENTRENCE = "Entrence";
    static constexpr std::string_view MENU = "Menu";

    // Registers both scenes and the bindings their output nodes use; safe to call again.
    static void Register();
    static void BuildEntrence(Scene& aScene);
    static void BuildMenu(Scene& aScene);
    static void InstallInterface();
};

} // namespace vel
