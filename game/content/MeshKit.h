#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshBuilder.h"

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
    bool Empty() const { return mParts.empty(); }
    std::shared_ptr<Mesh> Build(std::string_view aName) const;

    // Adds a mesh filter and renderer with the shared vertex-coloured material.
    static void Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh);
    static void Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh, std::shared_ptr<Material> aMaterial);

private:
    std::vector<CombineInstance> mParts;
};

} // namespace vel
