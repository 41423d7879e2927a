/*
 * Records skid marks in a ring and turns linked pairs of them into quads. AddSkidMark returns a
 * running number that the caller passes back as aLastIndex to continue its strip, or -1 to begin a
 * new one. Changes only raise the updated flag, and LateUpdate then rebuilds and uploads the mesh
 * once for the whole frame.
 */
#include "game/vehicle/look/SkidmarkManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/MeshFilter.h"

namespace vel
{

void SkidmarkManager::Awake()
{
    if (maxMarks < 1)
    {
        Log::Warning("SkidmarkManager: a ring needs at least one mark; using 1");
        maxMarks = 1;
    }
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    mCounted.reserve(static_cast<std::size_t>(maxMarks));
    if (MeshFilter* filter = GetComponent<MeshFilter>())
    {
        if (!filter->SharedMesh())
            filter->SetSharedMesh(std::make_shared<vel::Mesh>());
        mRenderMesh = filter->SharedMesh();
        mRenderMesh->MarkDynamic();
        // Each mark can yield one quad, so 1024 marks need room for 4096 vertices and 6144
        // indices.
        mRenderMesh->Reserve(static_cast<std::size_t>(maxMarks) * 4, static_cast<std::size_t>(maxMarks) * 6);
    }
}

// Without a mesh filter there is nothing to upload to, and the data can still be read through
// Mesh().
void SkidmarkManager::UploadMesh()
{
    if (!mRenderMesh)
        return;
    // In place: the render mesh keeps its storage from frame to frame.
    mRenderMesh->Rewrite(mMesh.Vertices, mMesh.Normals, mMesh.UV, mMesh.Colors, mMesh.Tangents,
                         mMesh.Triangles);
}

// Vertices are the mark positions exactly as they were added, so the object must sit at the origin
// or the marks would be drawn offset.
void SkidmarkManager::OnEnable()
{
    if (Transform* transform = GetTransform(); transform && transform->Position() != Vector3::Zero())
        transform->SetPosition(Vector3::Zero());
}

// Drops every mark and restarts the numbering at 0, so numbers handed out earlier no longer refer
// to their marks. Sizes below 1 are ignored.
void SkidmarkManager::SetMaxMarks(int aCount)
{
    if (aCount < 1 || aCount == maxMarks)
        return;
    maxMarks = aCount;
    skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
    numMarks = 0;
    updated = true;
}

const SkidmarkManager::markSection& SkidmarkManager::Section(int aNumber) const
{
    // The second modulo brings negative numbers into range: with 1024 marks, -1 becomes slot 1023.
    return skidmarks[static_cast<std::size_t>(((aNumber % maxMarks) + maxMarks) % maxMarks)];
}

int SkidmarkManager::AddSkidMark(const Vector3& aPos, const Vector3& aNormal, float aIntensity,
                                 int aLastIndex)
{
    // Lets a mark be added before the engine has called Awake, as the modulo below needs a ring.
    if (skidmarks.empty())
        Awake();
    // The -1 also ends the caller's strip when it is passed back as aLastIndex.
    if (aIntensity < 0.0f)
        return -1;
    aIntensity = std::min(aIntensity, 1.0f);
    // The oldest mark is overwritten once the ring is full: number 1030 lands in slot 6 of 1024.
    markSection& c = skidmarks[static_cast<std::size_t>(numMarks % maxMarks)];
    c.pos = aPos + aNormal * groundOffset;
    c.normal = aNormal;
    c.intensity = aIntensity;
    c.lastIndex = aLastIndex;
    if (aLastIndex != -1)
    {
        markSection& p = skidmarks[static_cast<std::size_t>(aLastIndex % maxMarks)];
        // Points across the strip, at right angles to the travel direction and the ground normal.
        // Each edge lies half of markWidth from the centre, 0.1375 by default.
        const Vector3 side = Vector3::Cross(c.pos - p.pos, aNormal).Normalized();
        c.posl = c.pos + side * markWidth * 0.5f;
        c.posr = c.pos - side * markWidth * 0.5f;
        c.tangent = Vector4(side.x, side.y, side.z, 1.0f);
        if (p.lastIndex == -1)
        {
            p.tangent = c.tangent;
            p.posl = c.pos + side * markWidth * 0.5f;
            p.posr = c.pos - side * markWidth * 0.5f;
        }
    }
    updated = true;
    // This is the running number, not the slot; RebuildMesh needs it to tell whether a predecessor
    // is still in the ring.
    return numMarks++;
}

void SkidmarkManager::ShiftSkidMarks(float aDistance)
{
    // Only positions move; normals and tangents are directions and stay valid.
    const Vector3 shift(0.0f, 0.0f, aDistance);
    for (markSection& section : skidmarks)
    {
        section.pos += shift;
        section.posl += shift;
        section.posr += shift;
    }
    updated = true;
}

void SkidmarkManager::LateUpdate()
{
    if (updated)
        RebuildMesh();
}

void SkidmarkManager::RebuildMesh()
{
    updated = false;
    // Cleared, not replaced: the lists keep their storage for the next rebuild.
    mMesh.Vertices.clear();
    mMesh.Normals.clear();
    mMesh.Tangents.clear();
    mMesh.Triangles.clear();
    mMesh.Colors.clear();
    mMesh.UV.clear();
    std::vector<int>& counted = mCounted;
    counted.clear();
    for (int i = 0; i < numMarks && i < maxMarks; ++i)
    {
        const markSection& c = skidmarks[static_cast<std::size_t>(i)];
        // Leaves out strip starts and marks whose predecessor may have been overwritten. With 1030
        // marks in a ring of 1024, lastIndex must be above 6, as slots 0 to 5 already hold newer
        // marks.
        if (c.lastIndex != -1 && c.lastIndex > numMarks - maxMarks)
            counted.push_back(i);
    }
    // Room for the whole ring at once, so the lists never grow mark by mark.
    const auto ring = static_cast<std::size_t>(maxMarks);
    mMesh.Vertices.reserve(ring * 4);
    mMesh.Normals.reserve(ring * 4);
    mMesh.Tangents.reserve(ring * 4);
    mMesh.Colors.reserve(ring * 4);
    mMesh.UV.reserve(ring * 4);
    mMesh.Triangles.reserve(ring * 6);
    int k = 0;
    for (int i : counted)
    {
        const markSection& c = skidmarks[static_cast<std::size_t>(i)];
        const markSection& p = skidmarks[static_cast<std::size_t>(c.lastIndex % maxMarks)];
        mMesh.Vertices.insert(mMesh.Vertices.end(), {p.posl, p.posr, c.posl, c.posr});
        mMesh.Normals.insert(mMesh.Normals.end(), {p.normal, p.normal, c.normal, c.normal});
        mMesh.Tangents.insert(mMesh.Tangents.end(), {p.tangent, p.tangent, c.tangent, c.tangent});
        // The intensity travels in the vertex alpha.
        const Color pc(0.0f, 0.0f, 0.0f, p.intensity);
        const Color cc(0.0f, 0.0f, 0.0f, c.intensity);
        mMesh.Colors.insert(mMesh.Colors.end(), {pc, pc, cc, cc});
        mMesh.UV.insert(mMesh.UV.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
        // k counts emitted quads, not ring slots, so indices stay dense when marks are skipped.
        // The third quad starts at 8 and gives triangles 8, 10, 9 and 10, 11, 9.
        const int b = 4 * k;
        mMesh.Triangles.insert(mMesh.Triangles.end(), {b, b + 2, b + 1, b + 2, b + 3, b + 1});
        ++k;
    }
    UploadMesh();
}

} // namespace vel
