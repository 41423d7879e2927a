/*
 * Turns a road tile into traffic spawn points. Awake cuts the length into segments and gives each
 * lane a list of slot indices. GetVehicleCreationPosition shuffles the lanes in blocks, pairs them
 * with each lane's slot order and reshuffles that order for the next request. Online, the draws
 * come from one shared seeded sequence, so peers agree only if they make the same calls in the
 * same order.
 */
#include "game/world/road/RoadInfo.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/world/road/ObviousRandomVehiclePositions.h"

#include <utility>

namespace vel
{

void RoadInfo::Awake()
{
    // Half a length on either side of a joint sets the distance between neighbouring centres:
    // tiles of 200 and 100 lie 150 apart.
    mOffsetPose.position = Vector3(0.0f, 0.0f, Length * 0.5f);
    mOnsetPose.position = Vector3(0.0f, 0.0f, Length * 0.5f);
    mLines = Config::Game::Lines;
    // Room for every lane, so that choosing spawn lanes never grows the list mid-race.
    mLaneSet.reserve(LANE_COUNT);
    for (VehicleIdSet& side : mVehiclesOnThisByID)
        side.Clear();
    BuildSegments();
    mIsMultiplayer = GameScenario::Instance().ModeType() == GameScenario::EModeType::eMULTIPLAYER;
    // The first shuffle waits for the first request of spawn positions, so an online race's
    // seeded draws all happen after the race has seeded them.
    mBornIndexShuffled = false;
    // A request writes at most one block of four lanes more than there are segments, so these
    // lists do not grow later.
    mLaneOrder.reserve(static_cast<std::size_t>(LANE_COUNT) * (mSegments.size() + 2));
    mCreationPositions.reserve(static_cast<std::size_t>(LANE_COUNT) * mSegments.size());
}

void RoadInfo::BuildSegments()
{
    // Whole segments only: a length of 200 gives 12, starting at -100, -84 and so on up to 76, and
    // the last 8 m hold no slot.
    const int count = static_cast<int>(Length) / mSegmentLength;
    mSegments.clear();
    for (int k = 0; k < count; ++k)
        mSegments.push_back(static_cast<float>(k * mSegmentLength) - Length / 2.0f);
    for (std::vector<int>& lane : mBornIndex)
    {
        lane.clear();
        for (int k = 0; k < count; ++k)
            lane.push_back(k);
    }
}

void RoadInfo::ShuffleBornIndex()
{
    // Online only the dummy tile shuffles here, offline only the others. The flag is set either
    // way, so the request does not come back here.
    const bool shuffles = mIsMultiplayer ? IsDummy : !IsDummy;
    if (shuffles)
        for (std::vector<int>& lane : mBornIndex)
            shuffle(lane);
    mBornIndexShuffled = true;
}

void RoadInfo::shuffle(std::vector<int>& aNumbers) const
{
    const int n = static_cast<int>(aNumbers.size());
    for (int i = 0; i < n; ++i)
    {
        // Swaps each place with itself or a later one. The last step has a single candidate and
        // takes no seeded value, so 12 slots use 11 values.
        const int j =
            mIsMultiplayer ? ObviousRandomVehiclePositions::Range(i, n) : Random::Shared().Range(i, n);
        std::swap(aNumbers[static_cast<std::size_t>(i)], aNumbers[static_cast<std::size_t>(j)]);
    }
}

const std::vector<Vector3>& RoadInfo::GetVehicleCreationPosition(bool aIgnoreFirstLine, int aType)
{
    if (!mBornIndexShuffled)
        ShuffleBornIndex();
    const int total = LANE_COUNT * static_cast<int>(mSegments.size());
    int blocks = 0;
    int wanted = 0;
    int perBlock = 0;
    mLaneSet.clear();
    if (aType == 1 || aType == 2)
    {
        const int first = aType == 1 ? 0 : 2;
        mLaneSet.push_back(first);
        mLaneSet.push_back(first + 1);
        // Gives at least one block per segment: 12 segments make total 48 and 13 blocks, of which
        // 12 are read. The spare block's shuffle still consumes random values.
        blocks = 2 * ((total / 2) / 4) + 1;
        wanted = total / 2;
        perBlock = 2;
    }
    else
    {
        mLaneSet = {0, 1, 2, 3};
        blocks = total / 4 + 1;
        wanted = total;
        perBlock = 4;
    }

    mLaneOrder.clear();
    for (int b = 0; b < blocks; ++b)
    {
        shuffle(mLaneSet);
        mLaneOrder.insert(mLaneOrder.end(), mLaneSet.begin(), mLaneSet.end());
    }

    mCreationPositions.clear();
    const Vector3 origin = GetTransform()->Position();
    for (int i = 0; i < wanted && i < static_cast<int>(mLaneOrder.size()); ++i)
    {
        const int lane = mLaneOrder[static_cast<std::size_t>(i)];
        // The index moves on regardless, so the other lanes keep their slots and the answer is
        // just shorter: 36 positions instead of 48 for 12 segments.
        if (aIgnoreFirstLine && lane == 3)
            continue;
        // A block holds each of its lanes once, so i / perBlock counts the visits to this lane and
        // no slot is used twice in one answer.
        const int slot = mBornIndex[static_cast<std::size_t>(lane)][static_cast<std::size_t>(i / perBlock)];
        mCreationPositions.push_back(origin + Vector3(mLines[static_cast<std::size_t>(lane)],
                                                      Config::Game::GroundHeight,
                                                      mSegments[static_cast<std::size_t>(slot)]));
    }
    // Prepares other slots for the next request. This happens on every tile, whatever IsDummy
    // says, and advances the seeded sequence online.
    for (std::vector<int>& lane : mBornIndex)
        shuffle(lane);
    return mCreationPositions;
}

} // namespace vel
