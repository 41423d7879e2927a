#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/shell/containers/StackQueue.h"
#include "game/world/road/RoadInfo.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vel
{

class Collider;

// Builds the endless road of a race scene: tiles taken from pools in the level's cyclic
// sequence, laid ahead of the player car up to PlaceDistance and behind it to 0.4 of that, and
// returned to the pool when out of range. An online race builds its whole track at once.
class RoadManager : public Behaviour
{
public:
    Event<RoadInfo&> OnRoadCreatedEvent;
    Event<RoadInfo&> OnRoadWillDeleteEvent;

    // Set by the scene.
    Ref<Transform> SceneObjects;
    Ref<Transform> PoolObjects;
    float PlaceDistance = 1100.0f;
    int PoolCountPerRoad = 3;
    Ref<GameObject> Terrain;
    // The level whose catalogue this scene holds; empty reads the race settings.
    std::string Level;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Init(std::string_view aLevelBaseNames, Transform* aPlayerVehicle);
    // Only the first call with a non-zero distance counts.
    void SetCheckPointData(int aCount, int aDistance, float aOffset);
    // Puts the finish line at (0, 0, aDistance); only the first call does.
    void PlaceCheckPoint(float aDistance);
    // Moves the live tiles, the terrain and both checkpoint objects along z.
    void ShiftRoads(float aDistance);
    Vector3 GetStartPosition() const;

    // Every tile object of the scene (live or pooled) by its road collider; none for others.
    static RoadInfo* GetRoadByCollider(const Collider* aCollider);
    static std::size_t RoadsByCollidersCount() { return RoadsByColliders().size(); }

    // Inspection for the race and tests.
    bool Initiated() const { return mInitiated; }
    int LiveTileCount() const { return mSceneRoads.Count(); }
    RoadInfo* LiveTile(int aIndex) const { return mSceneRoads.At(aIndex).Get(); }
    RoadInfo* Farthest() const { return mSceneRoads.Count() > 0 ? mSceneRoads.Peek_back().Get() : nullptr; }
    RoadInfo* Rearmost() const { return mSceneRoads.Count() > 0 ? mSceneRoads.Peek_front().Get() : nullptr; }
    int PooledCount(int aId) const;
    int RoadSequenceIndex() const { return mRoadSequenceIndex; }
    std::span<const int> RoadSequence() const { return mRoadSequence; }
    float LastIncrementalDistance() const { return mLastIncrementlDistance; }
    GameObject* CheckPoint() const { return mCheckPoint.Get(); }
    GameObject* FinishCheckPoint() const { return mFinishCheckpoint.Get(); }
    RoadInfo* DummyMultiplayer() const { return mDummyMultiplayer.Get(); }
    bool IsMultiplayer() const { return mIsMultiplayer; }

private:
    static std::unordered_map<std::uint64_t, Ref<RoadInfo>>& RoadsByColliders();

    bool RetreiveDependicies();
    RoadInfo* PopFromPool();
    void PushToPool(RoadInfo& aRoad);
    void NeedToPlaceForward(const Transform& aReference, float aDistance, bool aIsMultiplayer,
                            bool& oNeedToPlaceForward, bool& oNeedToDeleteForward);
    void NeedToPlaceBackward(const Transform& aReference, float aDistance, bool& oNeedToPlaceBackward,
                             bool& oNeedToDeleteBackward);
    // Answers how many tiles were laid.
    int PlaceForward(int aCount, bool aPopBack);
    int PlaceBackward(int aCount);
    void DeleteForward(int aCount);
    void DeleteBackward(int aCount);
    void RegisterTile(RoadInfo& aRoad, int aId);
    void BuildOnlineTrack();

    Ref<Transform> mPlayerVehicle;
    std::map<int, std::vector<Ref<RoadInfo>>> mRoadsInPool;
    StackQueue<Ref<RoadInfo>> mSceneRoads;
    std::string mLevelBaseNames = "Highway";
    Vector3 mPoolPosition{0.0f, 100000.0f, 0.0f};
    bool mInitiated = false;
    float mLastIncrementlDistance = 0.0f;
    int mCheckPointCount = 0;
    int mCheckPointDistance = 0;
    int mCheckPointPlacedCount = 0;
    bool mCheckPointPlaced = false;
    float mCheckPointOffset = 0.0f;
    Ref<GameObject> mCheckPoint;
    Ref<GameObject> mFinishCheckpoint;
    bool mIsMultiplayer = false;
    float mMultiplayerRoadCreationTimer = 0.0f;
    Ref<RoadInfo> mDummyMultiplayer;
    std::span<const int> mRoadSequence;
    int mRoadSequenceIndex = 0;
    std::vector<int> mRoadSequenceIDList;
};

} // namespace vel
