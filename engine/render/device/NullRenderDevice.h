/*
 * Stands in for a graphics API without a GPU: creation calls return fresh handles, and uploads,
 * bindings and state changes are dropped. Meshes, textures, render targets and programs share one
 * counter, so a handle number does not tell its kind. Apart from that counter, the object keeps
 * the last clear colour, which ReadPixels returns, and the inherited statistics, which DrawMesh
 * raises.
 */
#pragma once

#include "engine/render/device/RenderDevice.h"

namespace vel
{

// The headless device: hands out handles, counts draws and reads back a cleared frame.
class NullRenderDevice final : public IRenderDeviceInterface
{
public:
    bool IsNull() const override { return true; }

    GpuHandle CreateMesh() override { return mNextHandle++; }
    void UploadMesh(GpuHandle, const float*, std::size_t, const std::uint32_t*, std::size_t, bool) override {}
    void DestroyMesh(GpuHandle) override {}

    GpuHandle CreateTexture(int, int, const std::uint8_t*, bool, bool, bool) override
    {
        return mNextHandle++;
    }
    void UpdateTexture(GpuHandle, int, int, const std::uint8_t*) override {}
    // Overridden because the base version would build an RGBA copy of the alpha bytes first.
    GpuHandle CreateAlphaTexture(int, int, const std::uint8_t*, bool, bool) override { return mNextHandle++; }
    void UpdateAlphaTexture(GpuHandle, int, int, const std::uint8_t*) override {}
    GpuHandle CreateCubeMap(int, const std::uint8_t* const[6]) override { return mNextHandle++; }
    void DestroyTexture(GpuHandle) override {}

    GpuHandle CreateRenderTarget(int, int) override { return mNextHandle++; }
    // The target's own handle doubles as its colour texture, so a valid target never yields 0,
    // which callers take as none.
    GpuHandle RenderTargetTexture(GpuHandle aTarget) const override { return aTarget; }
    void DestroyRenderTarget(GpuHandle) override {}
    void BindRenderTarget(GpuHandle) override {}

    GpuHandle CreateProgram(const std::string&, const std::string&, const std::string&) override
    {
        return mNextHandle++;
    }
    // With no uniforms listed, Shader::Location gives -1 for every name, although the program
    // itself counts as built.
    std::vector<UniformInfo> ProgramUniforms(GpuHandle) const override { return {}; }
    void DestroyProgram(GpuHandle) override {}
    void UseProgram(GpuHandle) override {}
    void SetUniformFloats(int, EUniformType, const float*, int) override {}
    void SetUniformInt(int, int) override {}
    void BindTexture(int, GpuHandle, bool) override {}

    void SetViewport(int, int, int, int) override {}
    void SetScissor(bool, int, int, int, int) override {}
    void Clear(bool aColor, bool, float aR, float aG, float aB, float aA) override;
    void SetState(EBlendMode, bool, bool, ECullMode) override {}
    void DrawMesh(GpuHandle, std::uint32_t, std::uint32_t aIndexCount) override
    {
        ++mStats.drawCalls;
        // Integer division counts whole triangles: 7 indices add 2.
        mStats.triangles += aIndexCount / 3;
    }

    // The frame reads back as the last clear colour, so a headless screenshot is a valid PNG.
    bool ReadPixels(int, int, int aWidth, int aHeight, std::vector<std::uint8_t>& aRgba) override;
    void Finish() override {}

private:
    GpuHandle mNextHandle = 1;
    // Opaque black until the first Clear that includes colour.
    std::uint8_t mClear[4] = {0, 0, 0, 255};
};

} // namespace vel
