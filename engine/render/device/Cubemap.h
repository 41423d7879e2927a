#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/device/RenderDevice.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vel
{

enum class ECubemapFace
{
    ePositiveX,
    eNegativeX,
    ePositiveY,
    eNegativeY,
    ePositiveZ,
    eNegativeZ
};

// Six square RGBA8 faces. Made by code (FromFunction, a colour per direction) or captured
// from a scene (Renderer::RenderToCubemap).
class Cubemap
{
public:
    explicit Cubemap(int aSize);
    ~Cubemap();

    Cubemap(const Cubemap&) = delete;
    Cubemap& operator=(const Cubemap&) = delete;

    // Fills every texel with the colour for the direction through its centre.
    static std::shared_ptr<Cubemap> FromFunction(int aSize,
                                                 const std::function<Color(const Vector3&)>& aColorOf);

    const std::string& Name() const { return mName; }
    void SetName(std::string aName) { mName = std::move(aName); }
    int Size() const { return mSize; }
    // Row order as GL takes cube faces: first row is the top of the face.
    bool SetFace(ECubemapFace aFace, const std::vector<std::uint8_t>& aRgba);
    const std::vector<std::uint8_t>& Face(ECubemapFace aFace) const;
    // The direction a face's texel centre points along (the GL cube-map convention).
    static Vector3 Direction(ECubemapFace aFace, float aS, float aT);

    GpuHandle Handle();

private:
    std::string mName;
    int mSize = 1;
    std::array<std::vector<std::uint8_t>, 6> mFaces;
    bool mDirty = true;
    GpuHandle mHandle = 0;
    std::uint32_t mGeneration = 0;
};

} // namespace vel
