#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/device/RenderDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vel
{

// A run of one sub-mesh's indices that lies together in space (Mesh::BuildClusters).
struct MeshCluster
{
    // Where the run starts within its sub-mesh's indices, and how many it holds.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Vector3 boundsMin;
    Vector3 boundsMax;
};

// Vertex streams plus one triangle list per sub-mesh, 32-bit indices. Triangles are
// clockwise seen from their front, as the renderer culls. Streams left empty read as
// normal up, uv 0, colour white, tangent 0. A dynamic mesh (MarkDynamic) is meant to
// be rewritten often, as skid marks are; any change uploads on the next draw.
class Mesh
{
public:
    Mesh() = default;
    ~Mesh();

    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // A copy with its own streams and no device data.
    std::shared_ptr<Mesh> Clone() const;

    // Makes the same mesh again from what it was made of (a road tile's or a model's recipe).
    using Remake = std::function<std::shared_ptr<Mesh>()>;
    // Keeps no CPU copy once the device has the mesh: its streams go after each upload, and
    // aRemake makes them again when they are needed (a new device, a copy, its coarse level).
    // While they are gone the stream getters answer empty lists; the counts, bounds and version
    // stay. Any later change makes it an ordinary mesh again. Ignored for a dynamic mesh.
    void SetDeviceOnly(Remake aRemake);
    bool IsDeviceOnly() const { return static_cast<bool>(mRemake); }
    // False while a device-only mesh's streams are gone.
    bool HasStreams() const { return !mReleased; }
    // The mesh itself, or, while its streams are gone, a fresh copy made by its recipe: for
    // code that reads the streams (combining, simplifying).
    std::shared_ptr<const Mesh> WithStreams() const;

    const std::string& Name() const { return mName; }
    void SetName(std::string aName) { mName = std::move(aName); }

    const std::vector<Vector3>& Vertices() const { return mVertices; }
    void SetVertices(std::vector<Vector3> aVertices);
    const std::vector<Vector3>& Normals() const { return mNormals; }
    void SetNormals(std::vector<Vector3> aNormals);
    const std::vector<Vector2>& Uv() const { return mUv; }
    void SetUv(std::vector<Vector2> aUv);
    const std::vector<Color>& Colors() const { return mColors; }
    void SetColors(std::vector<Color> aColors);
    const std::vector<Vector4>& Tangents() const { return mTangents; }
    void SetTangents(std::vector<Vector4> aTangents);

    int SubMeshCount() const { return static_cast<int>(mSubMeshes.size()); }
    void SetSubMeshCount(int aCount);
    // False (and nothing changes) when an index is past the vertices or the sub-mesh is out of range.
    bool SetTriangles(std::vector<std::uint32_t> aIndices, int aSubMesh = 0);
    const std::vector<std::uint32_t>& Triangles(int aSubMesh = 0) const;
    std::size_t TriangleCount() const;
    // Counts that hold while a device-only mesh's streams are gone.
    std::size_t VertexCount() const;
    std::size_t IndexCount(int aSubMesh) const;

    // Rewrites the streams and the first sub-mesh's triangles (the others are dropped) in
    // place: the storage is kept, so a dynamic mesh rewritten every frame stops allocating once
    // it has reached its size. Empty streams read as above. Triangles that are not whole or
    // point past the vertices are dropped with a log line, and false is answered.
    bool Rewrite(std::span<const Vector3> aVertices, std::span<const Vector3> aNormals,
                 std::span<const Vector2> aUv, std::span<const Color> aColors,
                 std::span<const Vector4> aTangents, std::span<const int> aTriangles);

    // Room for this many vertices and indices (a dynamic mesh of known greatest size).
    void Reserve(std::size_t aVertices, std::size_t aIndices);

    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    // Local bounds from the last RecalculateBounds (the setters recalculate).
    const Vector3& BoundsMin() const { return mMin; }
    const Vector3& BoundsMax() const { return mMax; }

    bool IsDynamic() const { return mDynamic; }
    void MarkDynamic() { mDynamic = true; }
    // Bumped by every change; renderers use it to refresh cached bounds.
    std::uint32_t Version() const { return mVersion; }

    // A coarser copy to draw far away (MeshBuilder::Simplify), made on the first ask after a
    // change; null when it would not save a third of the triangles.
    const std::shared_ptr<Mesh>& FarLevel();

    // Sorts each sub-mesh's triangles into slabs aSize long along the mesh's longest axis, lowest
    // first, and keeps each slab's bounds: the renderer culls and lights a long mesh (a stretch of
    // road) slab by slab, and draws it near to far when the camera looks along that axis. Any
    // later change forgets them.
    void BuildClusters(float aSize);
    // Empty when they were not built, or the mesh changed since.
    std::span<const MeshCluster> Clusters(int aSubMesh) const;

    // Uploads when needed; 0 without a device.
    GpuHandle Handle();
    // For a mesh made while a device is current (a scene's content being built): makes its
    // coarse level on a drawing device and uploads both now, so a device-only mesh keeps no CPU
    // copy past this call. Does nothing without a device.
    void UploadNow();
    // Where a sub-mesh's indices start in the uploaded index buffer.
    std::uint32_t SubMeshOffset(int aSubMesh) const;

private:
    void Touch();
    // Before any change: brings the streams back and forgets the recipe.
    void Own();
    void ReleaseStreams();
    void RestoreStreams();
    void Upload(IRenderDeviceInterface& aDevice);

    std::string mName;
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Vector2> mUv;
    std::vector<Color> mColors;
    std::vector<Vector4> mTangents;
    std::vector<std::vector<std::uint32_t>> mSubMeshes{1};
    Vector3 mMin{0, 0, 0};
    Vector3 mMax{0, 0, 0};
    bool mDynamic = false;
    bool mDirty = true;
    std::uint32_t mVersion = 0;
    GpuHandle mHandle = 0;
    std::uint32_t mGeneration = 0;
    std::shared_ptr<Mesh> mFarLevel;
    std::uint32_t mFarLevelVersion = 0;
    bool mFarLevelMade = false;
    Remake mRemake;
    bool mReleased = false;
    std::size_t mReleasedVertices = 0;
    std::vector<std::size_t> mReleasedIndices;
    std::vector<std::vector<MeshCluster>> mClusters;
    std::uint32_t mClustersVersion = 0;
};

} // namespace vel
