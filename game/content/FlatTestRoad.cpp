/*
 * Builds a straight test road out of coloured boxes under one root object, which it returns. Build
 * places the ground, two barriers and the painted lines, and Slab makes each box; the ground and
 * barriers get colliders, the lines are only drawn.
 */
#include "game/content/FlatTestRoad.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"

namespace vel
{

namespace
{

// The collider takes the same size as the mesh, so what is seen and what is hit agree.
GameObject* Slab(const char* aName, Transform* aParent, const Vector3& aCentre, const Vector3& aSize,
                 const Color& aColor, int aLayer, bool aSolid)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->SetLayer(aLayer);
    object->GetTransform()->SetLocalPosition(aCentre);
    object->AddComponent<MeshFilter>()->SetSharedMesh(MeshBuilder::Box(aSize));
    std::shared_ptr<Material> material = Material::Create("Diffuse");
    if (material)
        material->SetMainColor(aColor);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    if (aSolid)
        object->AddComponent<BoxCollider>()->SetSize(aSize);
    return object;
}

} // namespace

GameObject* FlatTestRoad::Build(float aLength)
{
    GameObject* root = GameObject::Create("FlatTestRoad");
    Transform* t = root->GetTransform();
    // Half the thickness below zero puts the driving surface at y = 0. The width of 17.9 carries
    // the ground on past the barriers' outer faces at 7.45.
    Slab("Road", t, Vector3(0.0f, -0.25f, 0.0f), Vector3(2.0f * BARRIER_FACE + 4.0f, 0.5f, aLength),
         Color(0.22f, 0.22f, 0.24f, 1.0f), LayerTable::ROAD, true);
    for (const float side : {-1.0f, 1.0f})
    {
        // Half the thickness is added so that the inner face, not the centre, stands at 6.95: the
        // centre goes to 7.2.
        const float x = side * (BARRIER_FACE + BARRIER_THICKNESS / 2.0f);
        Slab("Barrier", t, Vector3(x, 0.45f, 0.0f), Vector3(BARRIER_THICKNESS, 0.9f, aLength),
             Color(0.75f, 0.75f, 0.78f, 1.0f), LayerTable::ROAD_BARRIER, true);
    }
    // Dashed lane lines between the four lanes, a solid centre line.
    for (const float x : {-3.3f, 3.3f})
        for (float z = -aLength / 2.0f; z < aLength / 2.0f; z += 12.0f)
            Slab("LaneMark", t, Vector3(x, 0.005f, z), Vector3(0.15f, 0.01f, 4.0f),
                 Color(0.9f, 0.9f, 0.9f, 1.0f), LayerTable::DEFAULT, false);
    // Its top lies 0.01 above the road, which keeps the two surfaces from flickering through each
    // other.
    Slab("CentreLine", t, Vector3(0.0f, 0.005f, 0.0f), Vector3(0.15f, 0.01f, aLength),
         Color(0.95f, 0.8f, 0.1f, 1.0f), LayerTable::DEFAULT, false);
    return root;
}

} // namespace vel
