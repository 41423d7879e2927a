#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/world/road/Pose.h"
#include "game/world/road/VehicleIdSet.h"

#include <array>
#include <vector>

namespace vel
{

// One straight stretch of four-lane road along +z, its origin at its centre. It divides its
// lanes into 16 m segments whose starts are the traffic spawn slots, keeps a shuffled slot
// order per lane and the traffic cars registered on each side of the road.
class RoadInfo : public Behaviour
{
public:
    static constexpr int LANE_COUNT = 4;
    static constexpr int SEGMENT_LENGTH = 16;

    // Set by the scene.
    float Length = 200.0f;
    Ref<Collider> BaseCollider;
    bool IsDummy = false;
    // Set on the last tile of an online track.
    bool IsLastMultiRoad = false;

    void Awake() override;

    int ID() const { return mID; }
    void SetID(int aId) { mID = aId; }
    const Pose& OffsetPose() const { return mOffsetPose; }
    const Pose& OnsetPose() const { return mOnsetPose; }
    const std::array<float, LANE_COUNT>& Lines() const { return mLines; }
    const std::vector<float>& Segments() const { return mSegments; }
    const std::vector<int>& BornIndex(int aLane) const { return mBornIndex[static_cast<std::size_t>(aLane)]; }
    bool BornIndexShuffled() const { return mBornIndexShuffled; }

    void ShuffleBornIndex();
    // Draws with the seeded source in an online race, with the engine's generator otherwise.
    void shuffle(std::vector<int>& aNumbers) const;
    // aType 0: the whole road; 1: lanes 0 and 1; 2: lanes 2 and 3. aIgnoreFirstLine drops lane 3.
    // The answer lives until the next call on this tile.
    const std::vector<Vector3>& GetVehicleCreationPosition(bool aIgnoreFirstLine, int aType);

    // Per side of the road (0: lanes 0 and 1, 1: lanes 2 and 3) the traffic cars on this tile.
    std::array<VehicleIdSet, 2> mVehiclesOnThisByID;

    // The race mode as read at creation; tests and the online setup may set it.
    bool IsMultiplayer() const { return mIsMultiplayer; }
    void SetIsMultiplayer(bool aMultiplayer) { mIsMultiplayer = aMultiplayer; }

private:
    void BuildSegments();

    int mID = 0;
    Pose mOffsetPose;
    Pose mOnsetPose;
    std::array<float, LANE_COUNT> mLines{};
    std::vector<float> mSegments;
    int mSegmentLength = SEGMENT_LENGTH;
    bool mIsMultiplayer = false;
    bool mBornIndexShuffled = false;
    std::array<std::vector<int>, LANE_COUNT> mBornIndex;
    std::vector<int> mLaneOrder;
    std::vector<int> mLaneSet;
    std::vector<Vector3> mCreationPositions;
};

} // namespace vel
