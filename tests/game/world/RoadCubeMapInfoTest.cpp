/*
 * Checks which of two cubemaps a road piece answers with and that pieces can be looked up by their
 * collider. The choice depends on a preset index that RoadCubeMapInfo gets from a static source
 * function, so each test sets that source before it asks a piece for its cube. The choice is made
 * once per piece, as soon as the index is known.
 */
#include "game/world/road/RoadCubeMapInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/device/Cubemap.h"
#include "support/EngineFixture.h"

namespace vel::test
{
namespace
{

class RoadCubeMapInfoTest : public EngineFixture
{
protected:
    void TearDown() override
    {
        // Some sources capture a test's local variable. The source is cleared before the engine
        // closes down, so no piece can still call it then.
        RoadCubeMapInfo::SetPresetIndexSource({});
        EngineFixture::TearDown();
    }

    RoadCubeMapInfo* Piece(bool aWithCube2)
    {
        World::Instance().BeginConstruction();
        GameObject* object = GameObject::Create("Piece");
        object->AddComponent<BoxCollider>();
        RoadCubeMapInfo* info = object->AddComponent<RoadCubeMapInfo>();
        // The cubes are set before construction ends, so the piece has them from the start.
        // Without aWithCube2, Cube2 stays empty.
        info->Cube = CubeA;
        if (aWithCube2)
            info->Cube2 = CubeB;
        World::Instance().EndConstruction();
        return info;
    }

    std::shared_ptr<Cubemap> CubeA = std::make_shared<Cubemap>(4);
    std::shared_ptr<Cubemap> CubeB = std::make_shared<Cubemap>(4);
};

TEST_F(RoadCubeMapInfoTest, SecondMorningPresetTakesTheAlternativeCube)
{
    struct Case
    {
        int Preset;
        bool WithCube2;
        bool Alternative;
    };
    // Only preset 1 with a second cube present takes the alternative.
    for (const Case& c : {Case{1, true, true}, Case{1, false, false}, Case{0, true, false},
                          Case{2, true, false}, Case{3, true, false}, Case{5, true, false}})
    {
        RoadCubeMapInfo::SetPresetIndexSource([preset = c.Preset] { return preset; });
        RoadCubeMapInfo* info = Piece(c.WithCube2);
        // This compares pointers, so equal contents in two cubemaps would not pass.
        EXPECT_EQ(info->GetCube(), c.Alternative ? CubeB : CubeA) << "preset " << c.Preset;
    }
}

TEST_F(RoadCubeMapInfoTest, PiecesAreFoundByColliderUntilTheyGo)
{
    RoadCubeMapInfo* info = Piece(false);
    Collider* collider = info->GetComponent<Collider>();
    EXPECT_EQ(RoadCubeMapInfo::GetByCollider(collider), info);
    // Destroying the piece has to take it out of the registry too, or a lookup could return a dead
    // object.
    Object::DestroyImmediate(info->GetGameObject());
    EXPECT_EQ(RoadCubeMapInfo::CubeMapsCount(), 0u);
}

// Pieces laid before the lighting has applied a preset wait for it rather than settle on the
// first morning preset.
TEST_F(RoadCubeMapInfoTest, ThePieceChoosesOnceTheLightingKnowsItsPreset)
{
    // -1 means that no preset is known yet. The lambda captures by reference, so later changes to
    // preset reach the piece.
    int preset = -1;
    RoadCubeMapInfo::SetPresetIndexSource([&preset] { return preset; });
    RoadCubeMapInfo* info = Piece(true);
    // While undecided the piece answers with its first cube but does not settle on it; otherwise
    // the next check would fail.
    EXPECT_EQ(info->GetCube(), CubeA);
    preset = 1;
    EXPECT_EQ(info->GetCube(), CubeB);
    preset = 0;
    EXPECT_EQ(info->GetCube(), CubeB) << "the choice is made once";
}

} // namespace
} // namespace vel::test
