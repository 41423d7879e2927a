/*
 * Keeps the six faces of a cube map in main memory and uploads them when a GPU handle is asked
 * for. FromFunction and SetFace change the pixels alone; Handle creates the texture, and creates
 * it again after a change or when the device generation has moved on. So edits can be made with no
 * device present, and several SetFace calls cost one upload.
 */
#include "engine/render/device/Cubemap.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace vel
{

// Sizes below 1 become 1, so the faces are never empty. They start as transparent black.
Cubemap::Cubemap(int aSize) : mSize(std::max(aSize, 1))
{
    for (auto& face : mFaces)
        face.assign(static_cast<std::size_t>(mSize) * mSize * 4, 0);
}

// A handle from an earlier device generation is dropped without a call, since its number could now
// belong to another texture.
Cubemap::~Cubemap()
{
    if (mHandle != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyTexture(mHandle);
}

// aT grows downwards: on the +X face, t = -1 gives a direction with positive y.
Vector3 Cubemap::Direction(ECubemapFace aFace, float aS, float aT)
{
    // s and t in [-1, 1] across the face, following the GL specification's table.
    float s = aS;
    float t = aT;
    switch (aFace)
    {
    case ECubemapFace::ePositiveX:
        return Vector3{1, -t, -s}.Normalized();
    case ECubemapFace::eNegativeX:
        return Vector3{-1, -t, s}.Normalized();
    case ECubemapFace::ePositiveY:
        return Vector3{s, 1, t}.Normalized();
    case ECubemapFace::eNegativeY:
        return Vector3{s, -1, -t}.Normalized();
    case ECubemapFace::ePositiveZ:
        return Vector3{s, -t, 1}.Normalized();
    case ECubemapFace::eNegativeZ:
        return Vector3{-s, -t, -1}.Normalized();
    }
    return Vector3{0, 0, 1};
}

std::shared_ptr<Cubemap> Cubemap::FromFunction(int aSize,
                                               const std::function<Color(const Vector3&)>& aColorOf)
{
    auto cube = std::make_shared<Cubemap>(aSize);
    int size = cube->mSize;
    for (int face = 0; face < 6; ++face)
    {
        auto& pixels = cube->mFaces[face];
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // Samples at texel centres: with size 4, x = 0 gives -0.75 and x = 3 gives 0.75.
                float s = (x + 0.5f) / size * 2.0f - 1.0f;
                float t = (y + 0.5f) / size * 2.0f - 1.0f;
                Color c = aColorOf(Direction(static_cast<ECubemapFace>(face), s, t));
                std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
                // Clamping avoids an out-of-range conversion, and adding 0.5 rounds: 0.5 becomes
                // 128.
                p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
                p[3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
    }
    return cube;
}

bool Cubemap::SetFace(ECubemapFace aFace, const std::vector<std::uint8_t>& aRgba)
{
    if (aRgba.size() != static_cast<std::size_t>(mSize) * mSize * 4)
    {
        Log::Warning("Cubemap: a face needs size * size RGBA pixels");
        return false;
    }
    mFaces[static_cast<int>(aFace)] = aRgba;
    mDirty = true;
    return true;
}

const std::vector<std::uint8_t>& Cubemap::Face(ECubemapFace aFace) const
{
    return mFaces[static_cast<int>(aFace)];
}

GpuHandle Cubemap::Handle()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    // The old handle died with its device, so it is forgotten rather than destroyed, and the kept
    // pixels are uploaded to the new one.
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mHandle = 0;
        mGeneration = IRenderDeviceInterface::Generation();
        mDirty = true;
    }
    if (mDirty)
    {
        if (mHandle != 0)
            device->DestroyTexture(mHandle);
        const std::uint8_t* faces[6];
        for (int i = 0; i < 6; ++i)
            faces[i] = mFaces[i].data();
        mHandle = device->CreateCubeMap(mSize, faces);
        mDirty = false;
    }
    return mHandle;
}

} // namespace vel
