/*
 * Keeps a mesh's vertex streams and per-sub-mesh indices on the CPU and copies them to the render
 * device on demand. Setters only store data and call Touch; the next Handle() creates the device
 * mesh if needed and uploads what changed. Upload interleaves the streams and joins the sub-meshes
 * into one index buffer, noting where each starts for SubMeshOffset. The device generation tells
 * whether the handle still belongs to the current device.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace vel
{

Mesh::~Mesh()
{
    // A handle from an earlier device is left alone: on the current one the same number could name
    // another mesh.
    if (mHandle != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyMesh(mHandle);
}

std::shared_ptr<Mesh> Mesh::Clone() const
{
    // Handle, generation and offsets are not copied. With a shared handle, both destructors would
    // destroy the same device mesh.
    auto copy = std::make_shared<Mesh>();
    copy->mName = mName;
    copy->mVertices = mVertices;
    copy->mNormals = mNormals;
    copy->mUv = mUv;
    copy->mColors = mColors;
    copy->mTangents = mTangents;
    copy->mSubMeshes = mSubMeshes;
    copy->mMin = mMin;
    copy->mMax = mMax;
    copy->mDynamic = mDynamic;
    return copy;
}

void Mesh::Touch()
{
    mDirty = true;
    ++mVersion;
}

void Mesh::SetVertices(std::vector<Vector3> aVertices)
{
    mVertices = std::move(aVertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> aNormals)
{
    mNormals = std::move(aNormals);
    Touch();
}

void Mesh::SetUv(std::vector<Vector2> aUv)
{
    mUv = std::move(aUv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> aColors)
{
    mColors = std::move(aColors);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> aTangents)
{
    mTangents = std::move(aTangents);
    Touch();
}

void Mesh::SetSubMeshCount(int aCount)
{
    // At least one sub-mesh remains, even for zero or a negative count. Shrinking drops the last
    // ones with their indices.
    mSubMeshes.resize(static_cast<std::size_t>(std::max(aCount, 1)));
    Touch();
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> aIndices, int aSubMesh)
{
    if (aSubMesh < 0 || aSubMesh >= SubMeshCount())
    {
        Log::Warning("Mesh: no sub-mesh " + std::to_string(aSubMesh) + " in '" + mName + "'");
        return false;
    }
    std::uint32_t count = static_cast<std::uint32_t>(mVertices.size());
    // Indices are checked against the vertices held now, so SetVertices comes first. A refused
    // list leaves the old triangles in place.
    if (aIndices.size() % 3 != 0 ||
        std::any_of(aIndices.begin(), aIndices.end(), [count](std::uint32_t i) { return i >= count; }))
    {
        Log::Warning("Mesh: triangles of '" + mName + "' are not whole or point past the vertices");
        return false;
    }
    mSubMeshes[static_cast<std::size_t>(aSubMesh)] = std::move(aIndices);
    Touch();
    return true;
}

const std::vector<std::uint32_t>& Mesh::Triangles(int aSubMesh) const
{
    // Static, so the reference returned for a bad index stays valid.
    static const std::vector<std::uint32_t> NONE;
    if (aSubMesh < 0 || aSubMesh >= SubMeshCount())
        return NONE;
    return mSubMeshes[static_cast<std::size_t>(aSubMesh)];
}

std::size_t Mesh::TriangleCount() const
{
    std::size_t count = 0;
    for (const auto& sub : mSubMeshes)
        count += sub.size() / 3;
    return count;
}

void Mesh::Clear()
{
    mVertices.clear();
    mNormals.clear();
    mUv.clear();
    mColors.clear();
    mTangents.clear();
    for (auto& sub : mSubMeshes)
        sub.clear();
    RecalculateBounds();
    Touch();
}

void Mesh::RecalculateNormals()
{
    // Each triangle adds its unnormalised cross product to its three corners. That vector's length
    // is twice the triangle's area, so large faces weigh more in a shared normal.
    std::vector<Vector3> normals(mVertices.size(), Vector3{0, 0, 0});
    for (const auto& sub : mSubMeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3)
        {
            const Vector3& a = mVertices[sub[i]];
            const Vector3& b = mVertices[sub[i + 1]];
            const Vector3& c = mVertices[sub[i + 2]];
            // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points out.
            Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k)
                normals[sub[i + k]] = normals[sub[i + k]] + n;
        }
    // A vertex with no triangles, or whose faces cancel out, has no direction to normalise and
    // gets straight up.
    for (auto& n : normals)
        n = n.Magnitude() > 0 ? n.Normalized() : Vector3{0, 1, 0};
    mNormals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds()
{
    if (mVertices.empty())
    {
        mMin = mMax = Vector3{0, 0, 0};
        return;
    }
    constexpr float BIG = std::numeric_limits<float>::max();
    // Starts inside out, so the first vertex replaces both corners.
    mMin = Vector3{BIG, BIG, BIG};
    mMax = Vector3{-BIG, -BIG, -BIG};
    for (const auto& v : mVertices)
    {
        mMin = Vector3{std::min(mMin.x, v.x), std::min(mMin.y, v.y), std::min(mMin.z, v.z)};
        mMax = Vector3{std::max(mMax.x, v.x), std::max(mMax.y, v.y), std::max(mMax.z, v.z)};
    }
}

std::uint32_t Mesh::SubMeshOffset(int aSubMesh) const
{
    // Offsets are filled by Upload, so call Handle() first; until then the answer is 0.
    if (aSubMesh < 0 || aSubMesh >= static_cast<int>(mOffsets.size()))
        return 0;
    return mOffsets[static_cast<std::size_t>(aSubMesh)];
}

GpuHandle Mesh::Handle()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    // After a device change the old handle is forgotten, not destroyed, and the data is marked for
    // a full upload even if nothing was edited.
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        mHandle = 0;
        mGeneration = IRenderDeviceInterface::Generation();
        mDirty = true;
    }
    if (mHandle == 0)
        mHandle = device->CreateMesh();
    if (mDirty)
        Upload(*device);
    return mHandle;
}

void Mesh::Upload(IRenderDeviceInterface& aDevice)
{
    std::size_t count = mVertices.size();
    // A member buffer, so repeated uploads of a changing mesh can reuse its memory.
    mScratch.resize(count * VERTEX_FLOATS);
    float* out = mScratch.data();
    for (std::size_t i = 0; i < count; ++i, out += VERTEX_FLOATS)
    {
        const Vector3& p = mVertices[i];
        // Streams may be missing or shorter than the vertices; the gaps get an up normal, zero uv,
        // white and a zero tangent.
        Vector3 n = i < mNormals.size() ? mNormals[i] : Vector3{0, 1, 0};
        Vector2 uv = i < mUv.size() ? mUv[i] : Vector2{0, 0};
        Color c = i < mColors.size() ? mColors[i] : Color{1, 1, 1, 1};
        Vector4 t = i < mTangents.size() ? mTangents[i] : Vector4{0, 0, 0, 0};
        const float values[VERTEX_FLOATS] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y,
                                             c.r, c.g, c.b, c.a, t.x, t.y, t.z,  t.w};
        std::copy(values, values + VERTEX_FLOATS, out);
    }
    std::vector<std::uint32_t> indices;
    mOffsets.clear();
    for (const auto& sub : mSubMeshes)
    {
        // Noted before appending: sub-meshes of 6 and 9 indices start at 0 and 6. The indices need
        // no shift, since all sub-meshes share one vertex list.
        mOffsets.push_back(static_cast<std::uint32_t>(indices.size()));
        indices.insert(indices.end(), sub.begin(), sub.end());
    }
    aDevice.UploadMesh(mHandle, mScratch.data(), count, indices.data(), indices.size(), mDynamic);
    mDirty = false;
}

} // namespace vel
