/*
 * Gathers coloured pieces and turns them into one mesh. Whole solids are queued with a matrix of
 * their own, while loose facets go into parallel arrays of corners, normals and colours, already
 * in the object's frame. Build joins both kinds on a copy, so it can be called again, and Attach
 * puts a mesh on an object.
 */
#include "game/content/MeshKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

#include <string>

namespace vel
{

void MeshKit::Box(const Vector3& aCentre, const Vector3& aSize, const Color& aColor)
{
    mParts.push_back({MeshBuilder::Box(aSize, aColor), -1, Matrix4x4::Translate(aCentre)});
}

void MeshKit::Cylinder(const Vector3& aCentre, float aRadius, float aHeight, int aSegments,
                       const Color& aColor, const Vector3& aEuler)
{
    mParts.push_back({MeshBuilder::Cylinder(aRadius, aHeight, aSegments, aColor), -1,
                      Matrix4x4::TRS(aCentre, Quaternion::Euler(aEuler), Vector3::One())});
}

void MeshKit::Add(std::shared_ptr<Mesh> aMesh, const Matrix4x4& aPlace)
{
    if (aMesh)
        mParts.push_back({std::move(aMesh), -1, aPlace});
}

void MeshKit::Triangle(const Vector3& aA, const Vector3& aB, const Vector3& aC, const Color& aColor,
                       const Vector3& aFacing)
{
    // The cross product is twice the facet's area long, so slivers and repeated corners are
    // dropped before Normalize meets a near-zero vector.
    Vector3 n = Vector3::Cross(aB - aA, aC - aA);
    if (n.SqrMagnitude() < 1e-12f)
        return;
    // A normal pointing away from aFacing is reversed and B and C swap, so winding and normal
    // still agree. A (0,0,0), B (1,0,0), C (0,1,0) give (0,0,1); with aFacing (0,0,-1) the order
    // becomes A, C, B.
    const bool flip = Vector3::Dot(n, aFacing) < 0.0f;
    if (flip)
        n = -n;
    n.Normalize();
    // Facets share no corners, since each needs its own flat normal; the second facet gets indices
    // 3, 4 and 5.
    const auto first = static_cast<std::uint32_t>(mVertices.size());
    for (const Vector3* corner : {&aA, flip ? &aC : &aB, flip ? &aB : &aC})
    {
        mVertices.push_back(*corner);
        mNormals.push_back(n);
        mColors.push_back(aColor);
    }
    mIndices.insert(mIndices.end(), {first, first + 1, first + 2});
}

void MeshKit::Quad(const Vector3& aA, const Vector3& aB, const Vector3& aC, const Vector3& aD,
                   const Color& aColor, const Vector3& aFacing)
{
    // The corners must run round the outline, as the cut goes from A to C.
    Triangle(aA, aB, aC, aColor, aFacing);
    Triangle(aA, aC, aD, aColor, aFacing);
}

void MeshKit::Bar(const Vector3& aFrom, const Vector3& aTo, float aThickness, const Color& aColor)
{
    const Vector3 along = aTo - aFrom;
    const float length = along.Magnitude();
    if (length < 1e-4f)
        return;
    // Local Z is turned along the bar, hence the box's length in Z.
    const Quaternion turn = Quaternion::LookRotation(along / length, Vector3::Up());
    Add(MeshBuilder::Box(Vector3(aThickness, aThickness, length), aColor),
        Matrix4x4::TRS((aFrom + aTo) * 0.5f, turn, Vector3::One()));
}

std::shared_ptr<Mesh> MeshKit::Build(std::string_view aName) const
{
    std::vector<CombineInstance> parts = mParts;
    if (!mIndices.empty())
    {
        auto facets = std::make_shared<Mesh>();
        facets->SetVertices(mVertices);
        facets->SetNormals(mNormals);
        facets->SetColors(mColors);
        facets->SetTriangles(mIndices);
        parts.push_back({facets, -1, Matrix4x4::Identity()});
    }
    std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(parts, true);
    if (mesh)
        mesh->SetName(std::string(aName));
    return mesh;
}

void MeshKit::Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh)
{
    // Made on first use and shared by every object attached through this overload, so a change to
    // it shows on all of them.
    static std::shared_ptr<Material> sMaterial = []
    {
        std::shared_ptr<Material> material = Material::Create("Diffuse");
        if (material)
            material->SetName("VertexColoured");
        return material;
    }();
    Attach(aObject, std::move(aMesh), sMaterial);
}

void MeshKit::Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial)
{
    aObject.AddComponent<MeshFilter>()->SetSharedMesh(std::move(aMesh));
    aObject.AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(aMaterial));
}

} // namespace vel
