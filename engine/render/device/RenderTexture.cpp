/*
 * Makes a render target on first use and hands out its colour texture as the texture's handle.
 * Target is where a new device generation is noticed, so Handle and ReadPixels get the target
 * through it instead of reading mTarget.
 */
#include "engine/render/device/RenderTexture.h"

namespace vel
{

RenderTexture::RenderTexture(int aWidth, int aHeight) : Texture(aWidth, aHeight, false)
{
    mPixels = {};
    mWrap = EWrapMode::eClamp;
}

RenderTexture::~RenderTexture()
{
    // A handle from an earlier generation could name another object on the current device, so it
    // is dropped without a destroy call.
    if (mTarget != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyRenderTarget(mTarget);
    // The colour texture belongs to the target.
    mHandle = 0;
}

GpuHandle RenderTexture::Target()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mTarget = 0;
        mGeneration = IRenderDeviceInterface::Generation();
    }
    if (mTarget == 0)
        mTarget = device->CreateRenderTarget(mWidth, mHeight);
    return mTarget;
}

GpuHandle RenderTexture::Handle()
{
    GpuHandle target = Target();
    auto* device = IRenderDeviceInterface::Current();
    return device == nullptr || target == 0 ? 0 : device->RenderTargetTexture(target);
}

bool RenderTexture::ReadPixels(std::vector<std::uint8_t>& aRgba)
{
    auto* device = IRenderDeviceInterface::Current();
    GpuHandle target = Target();
    if (device == nullptr || target == 0)
        return false;
    device->BindRenderTarget(target);
    bool ok = device->ReadPixels(0, 0, mWidth, mHeight, aRgba);
    // Leaves the window's framebuffer bound, whichever target was bound before.
    device->BindRenderTarget(0);
    return ok;
}

} // namespace vel
