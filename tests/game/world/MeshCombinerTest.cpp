/*
 * Checks that MeshCombiner merges the meshes under one group into target objects, one target for
 * each distinct material list, and stops drawing the sources it has merged. A test first creates
 * sources and targets, then calls Run, which adds the combiner and closes the construction scope;
 * closing it sets the merge going, so results can be read at once without a Step. Anything the
 * merge should see, such as a pose or an inactive flag, must therefore be set before Run.
 */
#include "game/world/environment/MeshCombiner.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/render/renderer/Material.h"
#include "engine/render/renderer/Mesh.h"
#include "engine/render/renderer/MeshBuilder.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace vel::test
{
namespace
{

using MaterialList = std::vector<std::shared_ptr<Material>>;

class MeshCombinerTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        A = Material::Create("Diffuse");
        B = Material::Create("Unlit");
        // Opened here and held in an optional, so that Run can close it in the middle of a test
        // and not only when the fixture goes.
        mScope.emplace();
        Group = GameObject::Create("Scenery");
    }

    // A source under the group: a box, or a box and a cylinder as two sub-meshes.
    GameObject* Source(const MaterialList& aMaterials, const Vector3& aPosition,
                       const Quaternion& aRotation = Quaternion::Identity(), bool aTwoParts = false)
    {
        GameObject* object = GameObject::Create("Source", Group->GetTransform());
        // Position and rotation are relative to Group, so moving Group moves all its sources.
        object->GetTransform()->SetLocalPosition(aPosition);
        object->GetTransform()->SetLocalRotation(aRotation);
        // The box is centred on its origin, so it reaches 0.5, 1 and 1.5 from there along x, y and
        // z.
        std::shared_ptr<Mesh> mesh = MeshBuilder::Box(Vector3(1.0f, 2.0f, 3.0f));
        // The last argument, false, keeps box and cylinder as two sub-meshes, which lets a source
        // carry two materials.
        if (aTwoParts)
            mesh = MeshBuilder::Combine({{mesh, -1, Matrix4x4::Identity()},
                                         {MeshBuilder::Cylinder(0.5f, 1.0f, 8), -1, Matrix4x4::Identity()}},
                                        false);
        object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<MeshRenderer>()->SetSharedMaterials(aMaterials);
        return object;
    }

    GameObject* Target() { return GameObject::Create("Merged"); }

    MeshCombiner* Run(std::vector<GameObject*> aTargets)
    {
        auto* combiner = Group->AddComponent<MeshCombiner>();
        // The order of the targets counts: the first material list met goes to the first target,
        // the next to the second, and so on.
        for (GameObject* target : aTargets)
            combiner->MergedObjects.emplace_back(target);
        // This starts the merge, so it has to follow the filling of MergedObjects.
        mScope.reset();
        return combiner;
    }

    static bool Drawn(GameObject* aObject) { return aObject->GetComponent<MeshRenderer>()->Enabled(); }

    std::shared_ptr<Material> A, B;
    GameObject* Group = nullptr;
    std::optional<ConstructionScope> mScope;
};

TEST_F(MeshCombinerTest, GroupsByMaterialListAndKeepsEverySubMesh)
{
    // Four sources make three groups: {A} twice, {A, B} and {B, A}. The last two hold the same
    // materials, but their order decides which sub-mesh gets which, so they must not be joined.
    GameObject* a1 = Source({A}, Vector3(0, 0, 0));
    GameObject* a2 = Source({A}, Vector3(10, 0, 0));
    GameObject* ab = Source({A, B}, Vector3(0, 0, 20), Quaternion::Identity(), true);
    GameObject* ba = Source({B, A}, Vector3(0, 0, 40));
    GameObject* t0 = Target();
    GameObject* t1 = Target();
    GameObject* t2 = Target();
    Run({t0, t1, t2});

    const std::shared_ptr<Mesh>& single = a1->GetComponent<MeshFilter>()->SharedMesh();
    const std::shared_ptr<Mesh>& twoParts = ab->GetComponent<MeshFilter>()->SharedMesh();
    const std::shared_ptr<Mesh>& m0 = t0->GetComponent<MeshFilter>()->SharedMesh();
    const std::shared_ptr<Mesh>& m1 = t1->GetComponent<MeshFilter>()->SharedMesh();
    const std::shared_ptr<Mesh>& m2 = t2->GetComponent<MeshFilter>()->SharedMesh();
    // Two equal boxes merged without loss give exactly twice the triangles of one.
    EXPECT_EQ(m0->TriangleCount(), 2 * single->TriangleCount());
    EXPECT_EQ(m1->TriangleCount(), twoParts->TriangleCount());
    EXPECT_EQ(m1->SubMeshCount(), 2);
    EXPECT_EQ(t1->GetComponent<MeshRenderer>()->SharedMaterials(), (MaterialList{A, B}));
    EXPECT_EQ(t2->GetComponent<MeshRenderer>()->SharedMaterials(), (MaterialList{B, A}));
    EXPECT_NE(m2, nullptr);
    // A source still drawn would appear on top of its merged copy.
    for (GameObject* source : {a1, a2, ab, ba})
        EXPECT_FALSE(Drawn(source));
    // Bounds cover both sources of group 0: x from -0.5 to 10.5.
    EXPECT_NEAR(m0->BoundsMin().x, -0.5f, 1e-4f);
    // The second box is centred at x 10 and half a metre wide on each side, hence 10.5.
    EXPECT_NEAR(m0->BoundsMax().x, 10.5f, 1e-4f);
    EXPECT_NEAR(m0->BoundsMax().z, 1.5f, 1e-4f);
}

TEST_F(MeshCombinerTest, TurnedChildrenAndAMovedTargetLandWhereTheSourcesWere)
{
    // The source sits at (5, 0, 0) under a group at z 100, so its place in the world is (5, 0,
    // 100).
    Group->GetTransform()->SetPosition(Vector3(0, 0, 100));
    Source({A}, Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0));
    GameObject* target = Target();
    // The target has a pose of its own, which the merge must cancel out when it writes the
    // vertices, or the scenery would shift and turn with it.
    target->GetTransform()->SetPosition(Vector3(-3, 1, 7));
    target->GetTransform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Run({target});
    // World bounds are compared because the merged mesh itself is stored in the target's space.
    const Bounds world = target->GetComponent<MeshRenderer>()->WorldBounds();
    // The turned box is 3 wide in x and 1 deep in z, centred at (5, 0, 100).
    EXPECT_NEAR(world.center.x, 5.0f, 0.6f);
    EXPECT_NEAR(world.center.z, 100.0f, 0.6f);
    EXPECT_NEAR(world.center.y, 0.0f, 1e-3f);
}

TEST_F(MeshCombinerTest, MissingTargetLeavesItsGroupVisible)
{
    GameObject* a = Source({A}, Vector3(0, 0, 0));
    GameObject* b = Source({B}, Vector3(0, 0, 5));
    GameObject* t0 = Target();
    // Two material lists but one target: {A} takes it and {B} is left without. Its source must
    // stay drawn, or that scenery would vanish with nothing in its place.
    Run({t0});
    EXPECT_FALSE(Drawn(a));
    EXPECT_TRUE(Drawn(b));
}

TEST_F(MeshCombinerTest, InactiveChildrenAndADisabledCombinerAreLeftAlone)
{
    GameObject* hidden = Source({A}, Vector3(0, 0, 0));
    hidden->SetActive(false);
    GameObject* shown = Source({A}, Vector3(0, 0, 5));
    GameObject* t0 = Target();
    MeshCombiner* combiner = Run({t0});
    // The renderer of the inactive child is still enabled, so the child will be drawn if it is
    // activated later.
    EXPECT_TRUE(hidden->GetComponent<MeshRenderer>()->Enabled());
    EXPECT_FALSE(Drawn(shown));
    // After merging, the combiner switches itself off, and a further Combine then merges nothing
    // and returns 0.
    EXPECT_FALSE(combiner->Enabled);
    EXPECT_EQ(combiner->Combine(), 0u);
}

} // namespace
} // namespace vel::test
