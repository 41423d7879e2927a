#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

// A handle the device gave out; 0 means none.
using GpuHandle = std::uint32_t;

// Every mesh is uploaded in one interleaved layout: position 3, normal 3, uv 2,
// colour 4, tangent 4 floats.
constexpr int VERTEX_FLOATS = 16;

enum class EBlendMode
{
    eOpaque,
    eAlpha,
    eAdditive,
    ePremultiplied
};

enum class ECullMode
{
    eBack,
    eFront,
    eOff
};

// How a mesh's vertices sit on the device: every float as given (dynamic meshes), or packed,
// with or without tangents. A software rasteriser builds a program's vertex code per layout.
enum class EVertexLayout
{
    eFloats,
    ePacked,
    ePackedWithTangents
};

enum class EUniformType
{
    eFloat,
    eVector4,
    eMatrix4,
    eSampler2D,
    eSamplerCube,
    eOther
};

struct UniformInfo
{
    std::string name;
    EUniformType type = EUniformType::eOther;
    int location = -1;
};

struct DeviceStats
{
    int drawCalls = 0;
    long long triangles = 0;
};

// The thin layer between the renderer and the graphics API. The GL ES 3.0 device draws;
// the null device accepts every call and draws nothing, for headless runs.
class IRenderDeviceInterface
{
public:
    virtual ~IRenderDeviceInterface() = default;

    virtual bool IsNull() const = 0;

    virtual GpuHandle CreateMesh() = 0;
    // Replaces the vertex and index data; a dynamic mesh keeps a stream-draw buffer.
    virtual void UploadMesh(GpuHandle aMesh, const float* aVertices, std::size_t aVertexCount,
                            const std::uint32_t* aIndices, std::size_t aIndexCount, bool aDynamic) = 0;
    virtual void DestroyMesh(GpuHandle aMesh) = 0;
    // The layout a mesh was last uploaded in (a device that draws nothing: floats).
    virtual EVertexLayout MeshLayout(GpuHandle) const { return EVertexLayout::eFloats; }

    virtual GpuHandle CreateTexture(int aWidth, int aHeight, const std::uint8_t* aRgba, bool aBilinear,
                                    bool aRepeat, bool aMipmaps) = 0;
    virtual void UpdateTexture(GpuHandle aTexture, int aWidth, int aHeight, const std::uint8_t* aRgba) = 0;
    // One byte a texel that samples as white with that alpha (text pages): a quarter of the
    // memory of RGBA. A device without one-channel textures gets the RGBA expansion.
    virtual GpuHandle CreateAlphaTexture(int aWidth, int aHeight, const std::uint8_t* aAlpha, bool aBilinear,
                                         bool aRepeat);
    virtual void UpdateAlphaTexture(GpuHandle aTexture, int aWidth, int aHeight, const std::uint8_t* aAlpha);
    // Faces in the order +x, -x, +y, -y, +z, -z; each aSize x aSize RGBA8.
    virtual GpuHandle CreateCubeMap(int aSize, const std::uint8_t* const aFaces[6]) = 0;
    virtual void DestroyTexture(GpuHandle aTexture) = 0;

    // A colour texture with a depth buffer behind it; the colour is the texture returned
    // by RenderTargetTexture.
    virtual GpuHandle CreateRenderTarget(int aWidth, int aHeight) = 0;
    virtual GpuHandle RenderTargetTexture(GpuHandle aTarget) const = 0;
    virtual void DestroyRenderTarget(GpuHandle aTarget) = 0;
    // 0 binds the window's framebuffer.
    virtual void BindRenderTarget(GpuHandle aTarget) = 0;

    // Compiles and links; 0 on failure, with the compiler's log in one line.
    virtual GpuHandle CreateProgram(const std::string& aVertex, const std::string& aFragment,
                                    const std::string& aName) = 0;
    virtual std::vector<UniformInfo> ProgramUniforms(GpuHandle aProgram) const = 0;
    virtual void DestroyProgram(GpuHandle aProgram) = 0;
    virtual void UseProgram(GpuHandle aProgram) = 0;
    virtual void SetUniformFloats(int aLocation, EUniformType aType, const float* aValues, int aCount) = 0;
    virtual void SetUniformInt(int aLocation, int aValue) = 0;
    virtual void BindTexture(int aUnit, GpuHandle aTexture, bool aCube) = 0;

    virtual void SetViewport(int aX, int aY, int aWidth, int aHeight) = 0;
    virtual void SetScissor(bool aEnabled, int aX, int aY, int aWidth, int aHeight) = 0;
    virtual void Clear(bool aColor, bool aDepth, float aR, float aG, float aB, float aA) = 0;
    virtual void SetState(EBlendMode aBlend, bool aDepthTest, bool aDepthWrite, ECullMode aCull) = 0;
    virtual void DrawMesh(GpuHandle aMesh, std::uint32_t aFirstIndex, std::uint32_t aIndexCount) = 0;

    // RGBA8, rows bottom to top as GL reads them.
    virtual bool ReadPixels(int aX, int aY, int aWidth, int aHeight, std::vector<std::uint8_t>& aRgba) = 0;
    // Waits for the GPU; benchmarks call it to time whole frames.
    virtual void Finish() = 0;
    // After a frame is presented: waits until the frame before it is drawn, so at most one
    // frame is in flight behind the one being built. A driver that does not block on swap
    // (offscreen, or no vsync) can then never pile frames, and their memory, up.
    virtual void EndFrame() {}

    const DeviceStats& Stats() const { return mStats; }
    void ResetStats() { mStats = {}; }

    // The device assets upload to; null until one is installed. The generation changes
    // with every install so that assets drop handles from an earlier device.
    static IRenderDeviceInterface* Current();
    static std::uint32_t Generation();
    static void SetCurrent(std::shared_ptr<IRenderDeviceInterface> aDevice);

protected:
    DeviceStats mStats;
};

} // namespace vel
