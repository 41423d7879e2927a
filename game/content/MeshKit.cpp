#include "game/content/MeshKit.h"

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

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

std::shared_ptr<Mesh> MeshKit::Build(std::string_view aName) const
{
    std::shared_ptr<Mesh> mesh = MeshBuilder::Combine(mParts, true);
    if (mesh)
        mesh->SetName(std::string(aName));
    return mesh;
}

void MeshKit::Attach(GameObject& aObject, std::shared_ptr<Mesh> aMesh)
{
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
