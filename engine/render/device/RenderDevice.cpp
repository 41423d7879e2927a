/*
 * Holds the installed device with a count of installs, and supplies the alpha texture fallback for
 * devices that take RGBA only. SetCurrent swaps the device and raises the count; assets compare
 * the count they stored with Generation before they use a handle.
 */
#include "engine/render/device/RenderDevice.h"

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

namespace
{

std::vector<std::uint8_t> WhiteWithAlpha(int aWidth, int aHeight, const std::uint8_t* aAlpha)
{
    const std::size_t texels = static_cast<std::size_t>(aWidth) * aHeight;
    // The fill makes every channel 255, so the loop writes only the fourth byte of each texel:
    // alpha 64 becomes 255, 255, 255, 64.
    std::vector<std::uint8_t> rgba(texels * 4, 255);
    for (std::size_t i = 0; i < texels; ++i)
        rgba[i * 4 + 3] = aAlpha[i];
    return rgba;
}

} // namespace

GpuHandle IRenderDeviceInterface::CreateAlphaTexture(int aWidth, int aHeight, const std::uint8_t* aAlpha,
                                                     bool aBilinear, bool aRepeat)
{
    if (aAlpha == nullptr)
        return CreateTexture(aWidth, aHeight, nullptr, aBilinear, aRepeat, false);
    // The temporary vector lives until this call returns, so a device must not keep the pointer.
    return CreateTexture(aWidth, aHeight, WhiteWithAlpha(aWidth, aHeight, aAlpha).data(), aBilinear, aRepeat,
                         false);
}

void IRenderDeviceInterface::UpdateAlphaTexture(GpuHandle aTexture, int aWidth, int aHeight,
                                                const std::uint8_t* aAlpha)
{
    if (aAlpha != nullptr)
        UpdateTexture(aTexture, aWidth, aHeight, WhiteWithAlpha(aWidth, aHeight, aAlpha).data());
}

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
    ++CurrentGeneration();
}

} // namespace vel
