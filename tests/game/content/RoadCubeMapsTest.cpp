/*
 * Checks which surroundings picture a road tile carries and whether the pictures look right for
 * their place and hour. Tiles are instantiated from the registered templates, and the picture on
 * their volume is compared with what RoadCubeMaps::For returns for the same level, piece and
 * preset. The second test skips the tiles and reads the pixels of three such pictures directly.
 */
#include "game/content/RoadCubeMaps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/device/Cubemap.h"
#include "game/content/RoadTileContent.h"
#include "game/data/GameScenario.h"
#include "game/world/road/RoadCubeMapInfo.h"
#include "support/EngineFixture.h"

namespace vel::test
{
namespace
{

using EPiece = RoadCubeMaps::EPiece;
using ETime = GameScenario::ETimeOfDayType;

class RoadCubeMapsTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // VolumeOf instantiates by template name, so the templates have to be registered before a
        // test body runs.
        RoadTileContent::RegisterTemplates();
    }

    // Makes a new tile on each call, so two calls with one name give two separate copies. A
    // missing tile, child node or component ends in null, which the caller asserts on.
    RoadCubeMapInfo* VolumeOf(const char* aTemplate)
    {
        GameObject* tile = Templates::Instantiate(aTemplate, Vector3::Zero());
        Transform* volume = tile ? tile->GetTransform()->Find("CubeMapVolume") : nullptr;
        return volume ? volume->GetGameObject()->GetComponent<RoadCubeMapInfo>() : nullptr;
    }

    // Mean brightness of the picture's upward face.
    static float Ceiling(const Cubemap& aCube)
    {
        const auto& face = aCube.Face(ECubemapFace::ePositiveY);
        float sum = 0.0f;
        for (std::size_t i = 0; i < face.size(); i += 4)
            sum += face[i] + face[i + 1] + face[i + 2];
        // Pixels take four bytes and the fourth is left out of the sum. Dividing by pixels times 3
        // times 255 gives 0 for black and 1 for white: a 16-byte face has 4 pixels, so its divisor
        // is 3060.
        return sum / (static_cast<float>(face.size()) / 4.0f * 3.0f * 255.0f);
    }
};

// Every tile carries the picture of its kind for the race's hour; copies of a kind share it.
TEST_F(RoadCubeMapsTest, TilesCarryTheirKindsPictureForTheHour)
{
    struct Case
    {
        // Template is the full name to instantiate, while Level and Tile are the separate parts
        // PieceOf sorts by.
        const char* Template;
        const char* Level;
        const char* Tile;
        EPiece Piece;
    };
    for (const ETime time : {ETime::eMORNING, ETime::eMIDNIGHT})
    {
        // The hour is set before the tiles are made, and the preset expected of them follows from
        // it: 0 for morning, 4 for midnight.
        GameScenario::Instance().SetTimeOfDayType(time);
        const int preset = time == ETime::eMORNING ? 0 : 4;
        for (const Case& c :
             {Case{"Highway/Highway1", "Highway", "Highway1", EPiece::eOpenRoad},
              Case{"Highway/HighwayTunnelTerrain", "Highway", "HighwayTunnelTerrain", EPiece::eTunnel},
              Case{"City/City1A", "City", "City1A", EPiece::eCityBlocks},
              Case{"City/CityBridge", "City", "CityBridge", EPiece::eBridge},
              Case{"Desert/Highway2", "Desert", "Highway2", EPiece::eOpenRoad}})
        {
            EXPECT_EQ(RoadCubeMaps::PieceOf(c.Level, c.Tile), c.Piece) << c.Template;
            RoadCubeMapInfo* first = VolumeOf(c.Template);
            RoadCubeMapInfo* second = VolumeOf(c.Template);
            ASSERT_NE(first, nullptr) << c.Template;
            ASSERT_NE(second, nullptr) << c.Template;
            // These compare pointers, not pixels, so For has to hand out the same picture each
            // time it is asked with the same arguments.
            EXPECT_EQ(first->Cube, RoadCubeMaps::For(c.Level, c.Piece, preset)) << c.Template;
            EXPECT_EQ(first->Cube, second->Cube) << c.Template << ": one picture for every copy";
            EXPECT_EQ(first->Cube->Size(), RoadCubeMaps::FACE_SIZE);
            // The second morning preset has its own picture; the other hours take the first.
            EXPECT_EQ(first->Cube2 != nullptr, time == ETime::eMORNING) << c.Template;
        }
    }
}

TEST_F(RoadCubeMapsTest, ATunnelLooksLikeATunnelAndNightLikeNight)
{
    // Level is the same for all three, so day and tunnel differ only by piece, and day and night
    // only by preset.
    const auto day = RoadCubeMaps::For("Highway", EPiece::eOpenRoad, 0);
    const auto tunnel = RoadCubeMaps::For("Highway", EPiece::eTunnel, 0);
    const auto night = RoadCubeMaps::For("Highway", EPiece::eOpenRoad, 4);
    EXPECT_NE(day, tunnel);
    // Over the car: the day's sky, the tunnel's dark ceiling with its lamps, the night sky.
    EXPECT_GT(Ceiling(*day), 2.0f * Ceiling(*tunnel));
    // With the check before it this fixes the order day, tunnel, night. A tunnel mean of 0.2 would
    // need a day mean above 0.4 and a night mean below 0.2.
    EXPECT_GT(Ceiling(*tunnel), Ceiling(*night));
    // One bright pixel on the upward, forward or backward face is enough. Its first two channels
    // must pass 150 and 130 together, and the third is not looked at.
    bool lamp = false;
    for (const ECubemapFace side :
         {ECubemapFace::ePositiveY, ECubemapFace::ePositiveZ, ECubemapFace::eNegativeZ})
    {
        const auto& face = tunnel->Face(side);
        for (std::size_t i = 0; i < face.size(); i += 4)
            lamp = lamp || (face[i] > 150 && face[i + 1] > 130);
    }
    EXPECT_TRUE(lamp) << "the tunnel's lamps show in its ceiling";
}

} // namespace
} // namespace vel::test
