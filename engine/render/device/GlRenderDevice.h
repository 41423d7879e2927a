#pragma once

#include "engine/render/device/RenderDevice.h"

#include <unordered_map>

namespace vel
{

// The OpenGL ES 3.0 device. Needs a current GL ES 3.0 context (the Window makes one).
// Only calls that GL ES 3.0 has, so the same code serves Android.
class GlRenderDevice final : public IRenderDeviceInterface
{
public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    bool IsNull() const override { return false; }

    GpuHandle CreateMesh() override;
    void UploadMesh(GpuHandle aMesh, const float* aVertices, std::size_t aVertexCount,
                    const std::uint32_t* aIndices, std::size_t aIndexCount, bool aDynamic) override;
    void DestroyMesh(GpuHandle aMesh) override;
    EVertexLayout MeshLayout(GpuHandle aMesh) const override;

    GpuHandle CreateTexture(int aWidth, int aHeight, const std::uint8_t* aRgba, bool aBilinear, bool aRepeat,
                            bool aMipmaps) override;
    void UpdateTexture(GpuHandle aTexture, int aWidth, int aHeight, const std::uint8_t* aRgba) override;
    GpuHandle CreateAlphaTexture(int aWidth, int aHeight, const std::uint8_t* aAlpha, bool aBilinear,
                                 bool aRepeat) override;
    void UpdateAlphaTexture(GpuHandle aTexture, int aWidth, int aHeight, const std::uint8_t* aAlpha) override;
    GpuHandle CreateCubeMap(int aSize, const std::uint8_t* const aFaces[6]) override;
    void DestroyTexture(GpuHandle aTexture) override;

    GpuHandle CreateRenderTarget(int aWidth, int aHeight) override;
    GpuHandle RenderTargetTexture(GpuHandle aTarget) const override;
    void DestroyRenderTarget(GpuHandle aTarget) override;
    void BindRenderTarget(GpuHandle aTarget) override;

    GpuHandle CreateProgram(const std::string& aVertex, const std::string& aFragment,
                            const std::string& aName) override;
    std::vector<UniformInfo> ProgramUniforms(GpuHandle aProgram) const override;
    void DestroyProgram(GpuHandle aProgram) override;
    void UseProgram(GpuHandle aProgram) override;
    void SetUniformFloats(int aLocation, EUniformType aType, const float* aValues, int aCount) override;
    void SetUniformInt(int aLocation, int aValue) override;
    void BindTexture(int aUnit, GpuHandle aTexture, bool aCube) override;

    void SetViewport(int aX, int aY, int aWidth, int aHeight) override;
    void SetScissor(bool aEnabled, int aX, int aY, int aWidth, int aHeight) override;
    void Clear(bool aColor, bool aDepth, float aR, float aG, float aB, float aA) override;
    void SetState(EBlendMode aBlend, bool aDepthTest, bool aDepthWrite, ECullMode aCull) override;
    void DrawMesh(GpuHandle aMesh, std::uint32_t aFirstIndex, std::uint32_t aIndexCount) override;

    bool ReadPixels(int aX, int aY, int aWidth, int aHeight, std::vector<std::uint8_t>& aRgba) override;
    void Finish() override;
    void EndFrame() override;

private:
    // A packed buffer holds normals in 10 bits an axis and colours in a byte a channel, tangents
    // only where a vertex has one; a static mesh that allows it goes in packed.
    struct GlMesh
    {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        std::size_t vboBytes = 0;
        std::size_t iboBytes = 0;
        EVertexLayout layout = EVertexLayout::eFloats;
        bool shortIndices = false;
    };
    static void SetLayout(EVertexLayout aLayout);
    struct GlTarget
    {
        unsigned fbo = 0;
        unsigned depth = 0;
        GpuHandle texture = 0;
        int width = 0;
        int height = 0;
    };

    void* mFrameFence = nullptr; // GLsync of the last presented frame
    std::unordered_map<GpuHandle, GlMesh> mMeshes;
    std::unordered_map<GpuHandle, GlTarget> mTargets;
    GpuHandle mNextHandle = 1;
    unsigned mCurrentProgram = 0;
    // Cached state: the renderer sets it per draw, most calls change nothing.
    int mBlend = -1;
    int mDepthTest = -1;
    int mDepthWrite = -1;
    int mCull = -1;
};

} // namespace vel
