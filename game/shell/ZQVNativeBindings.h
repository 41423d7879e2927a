#pragma once

namespace vel
{

// The native plug-in bindings of other platforms; nothing to bind on this one.
class ZQVNativeBindings
{
};

} // namespace vel
