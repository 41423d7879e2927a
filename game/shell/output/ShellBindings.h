#pragma once

namespace vel
{

// Registers the interface members that output nodes in the scenes drive by name
// ("UILabel" "text"). Safe to call more than once.
class ShellBindings
{
public:
    static void Register();
};

} // namespace vel
