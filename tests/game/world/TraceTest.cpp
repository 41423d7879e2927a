/*
 * Records a seeded drive as text and compares whole runs, so that any difference in tiles, lanes,
 * positions or speeds shows up as unequal strings. The random seed is set before the track is
 * built, and each further run starts from a fresh fixture.
 */
#include "game/world/traffic/AIVehicle.h"
#include "support/WorldFixture.h"

#include <cstdio>
#include <string>

namespace vel::test
{
namespace
{

class TraceTest : public WorldFixture
{
protected:
    // Tiles and traffic every half second of a 40 s drive with re-centring.
    std::string Run(unsigned aSeed, GameScenario::EWayType aWay)
    {
        Random::SetShared(aSeed);
        SetMode(GameScenario::EModeType::eINFINITE, aWay, 20.0f);
        BuildTrack("Highway", true, 45.0f);
        std::string trace;
        char line[128];
        for (int frame = 0; frame < 60 * 40; ++frame)
        {
            Step(1);
            Recentre();
            // Samples frames 0, 30, 60 and so on, 80 lines in all.
            if (frame % 30 != 0)
                continue;
            for (int i = 0; i < Road->LiveTileCount(); ++i)
            {
                std::snprintf(line, sizeof line, "t%d@%.2f ", Road->LiveTile(i)->ID(),
                              Road->LiveTile(i)->GetTransform()->Position().z);
                trace += line;
            }
            for (const auto& [id, ref] : Traffic->OnRoad())
            {
                const Vector3 p = ref->GetTransform()->Position();
                // Cars are marked c and tiles t; the search for a c in the test relies on no other
                // text containing that letter.
                std::snprintf(line, sizeof line, "c%d:%d:%.3f:%.3f:%.3f ", id, ref->mLineIndex, p.x, p.z,
                              ref->mCurrentSpeed);
                trace += line;
            }
            trace += "\n";
        }
        return trace;
    }
};

TEST_F(TraceTest, OneSeedGivesIdenticalRoadAndTraffic)
{
    const std::string first = Run(99, GameScenario::EWayType::eTWO_WAY);
    // Tears the world down by hand so that nothing from the first run reaches the second.
    TearDown();
    SetUp();
    const std::string second = Run(99, GameScenario::EWayType::eTWO_WAY);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find('c'), std::string::npos) << "no traffic in the trace";
    TearDown();
    SetUp();
    // Another seed must change the trace, or equal runs would prove nothing.
    EXPECT_NE(Run(100, GameScenario::EWayType::eTWO_WAY), first);
}

} // namespace
} // namespace vel::test
