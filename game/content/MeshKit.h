#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/renderer/MeshBuilder.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vel
{

class GameObject;
class Mesh;
class Material;

// Collects low-poly parts placed in one object's frame and merges them into one mesh.
class MeshKit
{
public:
    void Box(const Vector3& aCentre, const Vector3& aSize, const Color& aColor);
    void Cylinder(const Vector3& aCentre, float aRadius, float aHeight, int aSegments, const Color& aColor,
                  const Vector3& aEuler = Vector3::Zero());
    void Add(std::shared_ptr<Mesh> aMesh, const Matrix4x4& aPlace);
    // Flat-shaded facets, turned to face aFacing (any vector on the outer side).
    void Triangle(const Vector3& aA, const Vector3& aB, const Vector3& aC, const Color& aColor,
                  const Vector3& aFacing);
    void Quad(const Vector3& aA, const Vector3& aB, const Vector3& aC, const Vector3& aD, const Color& aColor,
              const Vector3& aFacing);
    // A square bar of aThickness from aFrom to aTo.
    void Bar(const Vector3& aFrom, const Vector3& aTo, float aThickness, const Color& aColor);
    bool Empty() const { return mParts.empty() && mIndices.empty(); }
    std::shared_ptr<Mesh> Build(std::string_view aName) const;

    // Adds a mesh filter and renderer with the shared vertex-coloured material.
    static void Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh);
    static void Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial);

private:
    std::vector<CombineInstance> mParts;
    std::vector<Vector3> mVertices;
    std::vector<Vector3> mNormals;
    std::vector<Color> mColors;
    std::vector<std::uint32_t> mIndices;
};

} // namespace vel
