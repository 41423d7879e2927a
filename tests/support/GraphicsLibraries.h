#pragma once

namespace vel::test
{

// Keeps the GL driver libraries loaded until the process ends. SDL unloads them when the
// last window closes; a later window reloads them, and the leak checker could not name the
// driver's own one-off allocations any more.
void PinGraphicsLibraries();

} // namespace vel::test
