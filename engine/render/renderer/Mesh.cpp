/*
 * Holds vertex streams and per-sub-mesh index lists on the CPU and uploads them, interleaved, when
 * Handle is asked for. Edits go through Own, which brings back released streams and drops the
 * recipe, and then Touch, which marks the mesh for upload and raises its version; clusters and the
 * far level are tied to that version and go stale with it. A mesh with a recipe (SetDeviceOnly)
 * frees its streams after each upload and runs the recipe when they are needed again. Vertices
 * have to be set before triangles, which are checked against the vertex count.
 */
#include "engine/render/renderer/Mesh.h"

#include "engine/render/renderer/MeshBuilder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>

namespace vel
{

namespace
{

// Assigning {} would pick the initialiser-list assignment, which keeps the storage.
template <class T> void FreeStorage(std::vector<T>& aList)
{
    std::vector<T>().swap(aList);
}

} // namespace

Mesh::~Mesh()
{
    // A handle from an earlier device generation is left alone: it may name another object on the
    // current device.
    if (mHandle != 0 && mGeneration == IRenderDeviceInterface::Generation())
        if (auto* device = IRenderDeviceInterface::Current())
            device->DestroyMesh(mHandle);
}

std::shared_ptr<Mesh> Mesh::Clone() const
{
    // May be a mesh fresh from the recipe, so the pointer is held until the streams are copied.
    // The clone gets no recipe and therefore keeps its own streams.
    const std::shared_ptr<const Mesh> source = WithStreams();
    auto copy = std::make_shared<Mesh>();
    copy->mName = mName;
    copy->mVertices = source->mVertices;
    copy->mNormals = source->mNormals;
    copy->mUv = source->mUv;
    copy->mColors = source->mColors;
    copy->mTangents = source->mTangents;
    copy->mSubMeshes = source->mSubMeshes;
    // Bounds come from this mesh, which keeps them when its streams are released.
    copy->mMin = mMin;
    copy->mMax = mMax;
    copy->mDynamic = mDynamic;
    if (!Clusters(0).empty())
    {
        copy->mClusters = mClusters;
        // Versions count per mesh, so the clusters must carry the copy's version; with the
        // source's number Clusters could take them for stale.
        copy->mClustersVersion = copy->mVersion;
    }
    return copy;
}

void Mesh::SetDeviceOnly(Remake aRemake)
{
    // A dynamic mesh is rewritten from its streams, so it never gives them up.
    if (mDynamic)
        return;
    mRemake = std::move(aRemake);
    // Already on the device: the copy can go now.
    if (mRemake && !mDirty && mHandle != 0 && mGeneration == IRenderDeviceInterface::Generation())
        ReleaseStreams();
}

// Gives readable streams without changing this mesh. A released mesh runs its recipe on each call,
// so a caller should hold the result instead of asking again. When the recipe yields nothing, the
// mesh itself comes back with empty streams.
std::shared_ptr<const Mesh> Mesh::WithStreams() const
{
    if (mReleased && mRemake)
        if (std::shared_ptr<Mesh> made = mRemake())
            return made;
    // Not owned: the caller holds this mesh for as long as it reads.
    return std::shared_ptr<const Mesh>(std::shared_ptr<const Mesh>(), this);
}

void Mesh::ReleaseStreams()
{
    if (mReleased || !mRemake || mDynamic)
        return;
    // The counts are taken before the lists are freed, so VertexCount, IndexCount and
    // SubMeshOffset still answer for drawing. Sub-meshes of 300 and 120 indices leave {300, 120},
    // and the second still starts at 300. The outer list keeps its length.
    mReleasedVertices = mVertices.size();
    mReleasedIndices.clear();
    for (auto& sub : mSubMeshes)
    {
        mReleasedIndices.push_back(sub.size());
        FreeStorage(sub);
    }
    FreeStorage(mVertices);
    FreeStorage(mNormals);
    FreeStorage(mUv);
    FreeStorage(mColors);
    FreeStorage(mTangents);
    mReleased = true;
}

void Mesh::RestoreStreams()
{
    if (!mReleased)
        return;
    // Cleared before the recipe runs, so that after a failure the counts come from the lists, now
    // empty, and not from the remembered ones.
    mReleased = false;
    std::shared_ptr<Mesh> made = mRemake ? mRemake() : nullptr;
    if (!made)
    {
        // Nothing to make it from: it draws nothing rather than garbage.
        Log::Warning("Mesh: '" + mName + "' could not be made again");
        mSubMeshes.assign(mSubMeshes.size(), {});
        RecalculateBounds();
        Touch();
        return;
    }
    if (made->mVertices.size() != mReleasedVertices)
        Log::Warning("Mesh: '" + mName + "' came back with another vertex count");
    // The version is not raised, so clusters and the far level made earlier stay in use. The
    // recipe must therefore give back the same triangles in the same order.
    mVertices = std::move(made->mVertices);
    mNormals = std::move(made->mNormals);
    mUv = std::move(made->mUv);
    mColors = std::move(made->mColors);
    mTangents = std::move(made->mTangents);
    mSubMeshes = std::move(made->mSubMeshes);
}

void Mesh::Own()
{
    // Restoring comes first because it needs the recipe. Without one ReleaseStreams does nothing,
    // so an edited mesh keeps its CPU copy and the edit cannot be undone by a remake.
    RestoreStreams();
    mRemake = nullptr;
}

void Mesh::Touch()
{
    mDirty = true;
    ++mVersion;
}

void Mesh::SetVertices(std::vector<Vector3> aVertices)
{
    // Needed even though the vertices are replaced: the other streams of a released mesh would
    // otherwise be lost.
    Own();
    mVertices = std::move(aVertices);
    RecalculateBounds();
    Touch();
}

void Mesh::SetNormals(std::vector<Vector3> aNormals)
{
    Own();
    mNormals = std::move(aNormals);
    Touch();
}

void Mesh::SetUv(std::vector<Vector2> aUv)
{
    Own();
    mUv = std::move(aUv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> aColors)
{
    Own();
    mColors = std::move(aColors);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> aTangents)
{
    Own();
    mTangents = std::move(aTangents);
    Touch();
}

void Mesh::SetSubMeshCount(int aCount)
{
    Own();
    // At least one sub-mesh always remains, as Reserve and Rewrite use the first without checking.
    // Shrinking drops the last ones with their triangles.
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
    // Must run before the count is read: a released mesh has an empty vertex list, and every index
    // would be refused.
    Own();
    std::uint32_t count = static_cast<std::uint32_t>(mVertices.size());
    // With 4 vertices the indices 0 to 3 pass. An empty list passes too and empties the sub-mesh.
    // On a refusal the old triangles stay.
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

namespace
{

// Copies into the list, growing it by at least half again when it must grow, so a list that
// creeps up by a few items a frame reallocates only now and then.
template <class T> void AssignGrowing(std::vector<T>& aOut, std::span<const T> aIn)
{
    // With a capacity of 100, 104 items reserve max(104, 150) = 150, so the next 46 added ones
    // need no new storage.
    if (aOut.capacity() < aIn.size())
        aOut.reserve(std::max(aIn.size(), aOut.capacity() + aOut.capacity() / 2));
    aOut.assign(aIn.begin(), aIn.end());
}

} // namespace

// Replaces the whole content in one call and leaves a single sub-mesh, reusing the storage already
// held. The spans must not view this mesh's own lists, as growing a list frees what they point to.
// Bad triangles leave the mesh with its new vertices and no triangles, and the answer is false.
bool Mesh::Rewrite(std::span<const Vector3> aVertices, std::span<const Vector3> aNormals,
                   std::span<const Vector2> aUv, std::span<const Color> aColors,
                   std::span<const Vector4> aTangents, std::span<const int> aTriangles)
{
    Own();
    AssignGrowing(mVertices, aVertices);
    AssignGrowing(mNormals, aNormals);
    AssignGrowing(mUv, aUv);
    AssignGrowing(mColors, aColors);
    AssignGrowing(mTangents, aTangents);
    mSubMeshes.resize(1);
    std::vector<std::uint32_t>& triangles = mSubMeshes.front();
    // Emptied before reserving, so a reallocation has no old indices to move.
    triangles.clear();
    if (triangles.capacity() < aTriangles.size())
        triangles.reserve(std::max(aTriangles.size(), triangles.capacity() + triangles.capacity() / 2));
    // Wide and signed, so that negative indices compare as negative and are refused.
    const auto count = static_cast<std::int64_t>(mVertices.size());
    const bool valid = aTriangles.size() % 3 == 0 &&
                       std::all_of(aTriangles.begin(), aTriangles.end(),
                                   [count](int aIndex) { return aIndex >= 0 && aIndex < count; });
    if (valid)
        triangles.assign(aTriangles.begin(), aTriangles.end());
    else
        Log::Warning("Mesh: triangles of '" + mName + "' are not whole or point past the vertices");
    RecalculateBounds();
    Touch();
    return valid;
}

// Reads the CPU lists alone: for a released mesh this is empty while IndexCount still gives the
// real number. Callers who need the indices go through WithStreams.
const std::vector<std::uint32_t>& Mesh::Triangles(int aSubMesh) const
{
    static const std::vector<std::uint32_t> NONE;
    if (aSubMesh < 0 || aSubMesh >= SubMeshCount())
        return NONE;
    return mSubMeshes[static_cast<std::size_t>(aSubMesh)];
}

std::size_t Mesh::TriangleCount() const
{
    std::size_t count = 0;
    for (int i = 0; i < SubMeshCount(); ++i)
        count += IndexCount(i) / 3;
    return count;
}

std::size_t Mesh::VertexCount() const
{
    return mReleased ? mReleasedVertices : mVertices.size();
}

std::size_t Mesh::IndexCount(int aSubMesh) const
{
    if (aSubMesh < 0 || aSubMesh >= SubMeshCount())
        return 0;
    const auto at = static_cast<std::size_t>(aSubMesh);
    return mReleased ? mReleasedIndices[at] : mSubMeshes[at].size();
}

void Mesh::Reserve(std::size_t aVertices, std::size_t aIndices)
{
    // No Touch follows, since reserving changes no content.
    Own();
    mVertices.reserve(aVertices);
    mNormals.reserve(aVertices);
    mUv.reserve(aVertices);
    mColors.reserve(aVertices);
    mTangents.reserve(aVertices);
    mSubMeshes.front().reserve(aIndices);
}

void Mesh::Clear()
{
    Own();
    mVertices.clear();
    mNormals.clear();
    mUv.clear();
    mColors.clear();
    mTangents.clear();
    // The sub-meshes are emptied but not removed, and the lists keep their storage for refilling.
    for (auto& sub : mSubMeshes)
        sub.clear();
    RecalculateBounds();
    Touch();
}

void Mesh::RecalculateNormals()
{
    Own();
    // Face normals are summed unnormalised. A cross product is twice the triangle's area long, so
    // larger faces weigh more in a shared vertex.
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
    for (auto& n : normals)
        n = n.Magnitude() > 0 ? n.Normalized() : Vector3{0, 1, 0};
    mNormals = std::move(normals);
    Touch();
}

void Mesh::RecalculateBounds()
{
    if (mVertices.empty())
    {
        // Without this an empty mesh would keep the inverted extremes set below, a box with its
        // minimum above its maximum.
        mMin = mMax = Vector3{0, 0, 0};
        return;
    }
    constexpr float BIG = std::numeric_limits<float>::max();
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
    // The upload lays the sub-meshes out one after another.
    if (aSubMesh < 0 || aSubMesh >= SubMeshCount())
        return 0;
    std::size_t offset = 0;
    for (int i = 0; i < aSubMesh; ++i)
        offset += IndexCount(i);
    return static_cast<std::uint32_t>(offset);
}

const std::shared_ptr<Mesh>& Mesh::FarLevel()
{
    // About a dozen cells along the longest side: at the sizes it is drawn a cell is a pixel or two.
    constexpr int CELLS = 12;
    // The flag is needed next to the version because a null far level is also a finished answer,
    // and it must not be worked out again on each call.
    if (!mFarLevelMade || mFarLevelVersion != mVersion)
    {
        mFarLevelMade = true;
        mFarLevelVersion = mVersion;
        // The temporary pointer lives until Simplify returns, which keeps a remade mesh alive
        // while it is read.
        mFarLevel = MeshBuilder::Simplify(*WithStreams(), CELLS);
        // Kept only when it has at most two thirds of the triangles: of 300, a level with 200
        // stays (600 against 600) and one with 201 is dropped.
        if (mFarLevel->TriangleCount() * 3 > TriangleCount() * 2)
            mFarLevel.reset();
        // The coarse level of a device-only mesh is made again from the same recipe.
        else if (mRemake)
            mFarLevel->SetDeviceOnly(
                [remake = mRemake]() -> std::shared_ptr<Mesh>
                {
                    // The recipe is captured by value, so the far level can be made again even
                    // after the full mesh is gone.
                    const std::shared_ptr<Mesh> full = remake();
                    return full ? MeshBuilder::Simplify(*full, CELLS) : nullptr;
                });
    }
    return mFarLevel;
}

GpuHandle Mesh::Handle()
{
    auto* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return 0;
    if (mGeneration != IRenderDeviceInterface::Generation())
    {
        // Forgotten and not destroyed, as it belonged to an earlier device; the dirty mark then
        // sends the content to the new one, through the recipe if the streams were released.
        mHandle = 0;
        mGeneration = IRenderDeviceInterface::Generation();
        mDirty = true;
    }
    // Creation comes before the upload, which writes into mHandle.
    if (mHandle == 0)
        mHandle = device->CreateMesh();
    if (mDirty)
        Upload(*device);
    return mHandle;
}

void Mesh::UploadNow()
{
    IRenderDeviceInterface* device = IRenderDeviceInterface::Current();
    if (device == nullptr)
        return;
    // The far level goes first because it reads the streams; after Handle they may be released,
    // and the recipe would have to run just for this. Dynamic meshes are left out, since each
    // rewrite would call for a new simplification.
    if (!device->IsNull() && !mDynamic)
        if (const std::shared_ptr<Mesh>& far = FarLevel())
            far->Handle();
    Handle();
}

void Mesh::Upload(IRenderDeviceInterface& aDevice)
{
    // One pair of upload buffers for every mesh, kept at the largest size met up to a bound:
    // uploads of new or rewritten meshes then allocate nothing in our code. A bigger mesh (a
    // road tile, uploaded as a scene loads) takes buffers of its own that go with the upload.
    constexpr std::size_t KEPT_FLOATS = 256 * 1024;
    thread_local std::vector<float> tVertices;
    thread_local std::vector<std::uint32_t> tIndices;
    RestoreStreams();
    std::size_t count = mVertices.size();
    std::size_t indexCount = 0;
    for (const auto& sub : mSubMeshes)
        indexCount += sub.size();
    // The bound counts elements, floats for one buffer and indices for the other: 262144 indices
    // still use the kept buffers, one more does not. Either one passing it moves both to own
    // buffers.
    const bool big = count * VERTEX_FLOATS > KEPT_FLOATS || indexCount > KEPT_FLOATS;
    std::vector<float> ownVertices;
    std::vector<std::uint32_t> ownIndices;
    std::vector<float>& vertices = big ? ownVertices : tVertices;
    std::vector<std::uint32_t>& indices = big ? ownIndices : tIndices;
    vertices.resize(count * VERTEX_FLOATS);
    float* out = vertices.data();
    for (std::size_t i = 0; i < count; ++i, out += VERTEX_FLOATS)
    {
        const Vector3& p = mVertices[i];
        // A stream that is missing or shorter than the vertices is filled up: normals point up, uv
        // is zero, colours are white and tangents zero. Entries past the last vertex are ignored.
        Vector3 n = i < mNormals.size() ? mNormals[i] : Vector3{0, 1, 0};
        Vector2 uv = i < mUv.size() ? mUv[i] : Vector2{0, 0};
        Color c = i < mColors.size() ? mColors[i] : Color{1, 1, 1, 1};
        Vector4 t = i < mTangents.size() ? mTangents[i] : Vector4{0, 0, 0, 0};
        const float values[VERTEX_FLOATS] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y,
                                             c.r, c.g, c.b, c.a, t.x, t.y, t.z,  t.w};
        std::copy(values, values + VERTEX_FLOATS, out);
    }
    indices.clear();
    indices.reserve(indexCount);
    // Sub-meshes follow each other in list order, which is the layout SubMeshOffset computes.
    // Indices stay as they are because all sub-meshes share one vertex list.
    for (const auto& sub : mSubMeshes)
        indices.insert(indices.end(), sub.begin(), sub.end());
    // The buffers are reused or freed after this call, so the device must be done with the
    // pointers when it returns.
    aDevice.UploadMesh(mHandle, vertices.data(), count, indices.data(), indices.size(), mDynamic);
    mDirty = false;
    ReleaseStreams();
}

// Cuts each sub-mesh into slabs of aSize along the mesh's longest axis and reorders its indices so
// that each slab is one contiguous run with its own bounds. It works on the CPU streams and on
// current bounds; a mesh whose streams are released is left as it is.
void Mesh::BuildClusters(float aSize)
{
    if (mVertices.empty() || aSize <= 0.0f)
        return;
    const Vector3 size = mMax - mMin;
    // On a tie x wins over y, and y over z.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    // One slab would only cost the renderer a walk for nothing.
    if (std::max({size.x, size.y, size.z}) <= aSize)
        return;
    auto along = [axis](const Vector3& aPoint)
    { return axis == 0 ? aPoint.x : (axis == 1 ? aPoint.y : aPoint.z); };
    // Measuring from the lower bound keeps slab numbers from going negative. With a bound of -5
    // and aSize 10, a centre at 18 gives 23 / 10 = 2.3, so slab 2.
    const float origin = along(mMin);
    std::vector<std::vector<MeshCluster>> clusters(mSubMeshes.size());
    for (std::size_t sub = 0; sub < mSubMeshes.size(); ++sub)
    {
        std::vector<std::uint32_t>& indices = mSubMeshes[sub];
        const std::size_t triangles = indices.size() / 3;
        // Each triangle's slab by its centre; a stable order keeps the authored order inside a slab.
        std::vector<std::pair<int, std::uint32_t>> slabs(triangles);
        for (std::size_t t = 0; t < triangles; ++t)
        {
            const Vector3 centre =
                (mVertices[indices[t * 3]] + mVertices[indices[t * 3 + 1]] + mVertices[indices[t * 3 + 2]]) *
                (1.0f / 3.0f);
            slabs[t] = {static_cast<int>((along(centre) - origin) / aSize), static_cast<std::uint32_t>(t)};
        }
        std::stable_sort(slabs.begin(), slabs.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::uint32_t> sorted;
        sorted.reserve(indices.size());
        for (std::size_t i = 0; i < slabs.size(); ++i)
        {
            // A cluster starts only where the slab number changes, so empty slabs cost nothing:
            // triangles in slabs 0, 0, 2 and 5 give three clusters. The stored start counts from
            // the beginning of the sub-mesh, not of the whole index buffer.
            if (i == 0 || slabs[i].first != slabs[i - 1].first)
            {
                constexpr float BIG = std::numeric_limits<float>::max();
                clusters[sub].push_back({static_cast<std::uint32_t>(sorted.size()), 0, Vector3(BIG, BIG, BIG),
                                         Vector3(-BIG, -BIG, -BIG)});
            }
            MeshCluster& cluster = clusters[sub].back();
            for (int k = 0; k < 3; ++k)
            {
                const std::uint32_t index = indices[slabs[i].second * 3 + static_cast<std::uint32_t>(k)];
                const Vector3& v = mVertices[index];
                // Bounds grow by whole triangles and not by centres, so they may reach past the
                // slab and overlap the neighbour's.
                cluster.boundsMin =
                    Vector3(std::min(cluster.boundsMin.x, v.x), std::min(cluster.boundsMin.y, v.y),
                            std::min(cluster.boundsMin.z, v.z));
                cluster.boundsMax =
                    Vector3(std::max(cluster.boundsMax.x, v.x), std::max(cluster.boundsMax.y, v.y),
                            std::max(cluster.boundsMax.z, v.z));
                sorted.push_back(index);
            }
            cluster.indexCount += 3;
        }
        indices = std::move(sorted);
    }
    // The index order has changed and needs an upload. Touch has to come before the version is
    // recorded below, or the new clusters would be stale at once.
    Touch();
    mClusters = std::move(clusters);
    mClustersVersion = mVersion;
}

std::span<const MeshCluster> Mesh::Clusters(int aSubMesh) const
{
    // Clusters from before an edit describe index runs that may no longer exist, so they are
    // answered as none. The span points into mClusters and holds only until the clusters are built
    // again.
    if (mClustersVersion != mVersion || aSubMesh < 0 ||
        static_cast<std::size_t>(aSubMesh) >= mClusters.size())
        return {};
    return mClusters[static_cast<std::size_t>(aSubMesh)];
}

} // namespace vel
