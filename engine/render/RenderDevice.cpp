/*
 * Holds the shared current render device and a counter by which owners of device handles spot a
 * change.
 */
#include "engine/render/RenderDevice.h"

namespace vel
{

namespace
{

std::shared_ptr<IRenderDeviceInterface>& CurrentDevice()
{
    static std::shared_ptr<IRenderDeviceInterface> device;
    return device;
}

std::uint32_t& CurrentGeneration()
{
    static std::uint32_t generation = 0;
    return generation;
}

} // namespace

IRenderDeviceInterface* IRenderDeviceInterface::Current()
{
    return CurrentDevice().get();
}

std::uint32_t IRenderDeviceInterface::Generation()
{
    return CurrentGeneration();
}

void IRenderDeviceInterface::SetCurrent(std::shared_ptr<IRenderDeviceInterface> aDevice)
{
    CurrentDevice() = std::move(aDevice);
    // Raised on every call, even for null or the same device, so handles made earlier count as
    // stale.
    ++CurrentGeneration();
}

} // namespace vel
