/*
 * Keeps a row of road tiles around the player by moving them between a pool and the scene. Init
 * loads the level's tiles and copies into the pool, lays the first tile and, online, the whole
 * track. Update then measures the distance to both ends of the row and adds or removes at most one
 * tile per end. PopFromPool follows the level's cyclic sequence through one shared index,
 * whichever end is being built. Awake must come before Init, since it empties the pool and the
 * collider map that Init fills.
 */
#include "game/world/road/RoadManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/shell/utils/ZQVUtils.h"
#include "game/world/road/ObviousRandomRoadSequence.h"
#include "game/world/road/RoadCatalogue.h"

#include <algorithm>

namespace vel
{

// Static, so a road can be looked up from a collider without a manager at hand. Awake and
// OnDestroy both empty it.
std::unordered_map<std::uint64_t, Ref<RoadInfo>>& RoadManager::RoadsByColliders()
{
    static std::unordered_map<std::uint64_t, Ref<RoadInfo>> sRoads;
    return sRoads;
}

// Returns null for a null collider and for one that belongs to no registered tile.
RoadInfo* RoadManager::GetRoadByCollider(const Collider* aCollider)
{
    if (aCollider == nullptr)
        return nullptr;
    const auto found = RoadsByColliders().find(aCollider->InstanceId());
    return found == RoadsByColliders().end() ? nullptr : found->second.Get();
}

void RoadManager::Awake()
{
    mPoolPosition = Vector3(0.0f, 100000.0f, 0.0f);
    mRoadsInPool.clear();
    // A new scene's road replaces the last one's map.
    RoadsByColliders().clear();
    mCheckPointCount = 0;
    mCheckPointDistance = 0;
    mCheckPointPlaced = false;
    mCheckPoint.Reset();
    mFinishCheckpoint.Reset();
}

void RoadManager::OnDestroy()
{
    // The map must not outlive the scene whose colliders it names.
    RoadsByColliders().clear();
    OnRoadCreatedEvent.Clear();
    OnRoadWillDeleteEvent.Clear();
}

void RoadManager::Init(std::string_view aLevelBaseNames, Transform* aPlayerVehicle)
{
    // Set only at the very end, so after an Init that stopped early Update does nothing.
    if (mInitiated)
        return;
    mMultiplayerRoadCreationTimer = 0.0f;
    mCheckPointPlacedCount = 0;
    mPlayerVehicle = aPlayerVehicle;
    mLevelBaseNames = std::string(aLevelBaseNames);
    mIsMultiplayer = GameScenario::Instance().ModeType() == GameScenario::EModeType::eMULTIPLAYER;
    // Online this consumes a value of the seeded sequence, so the seed must be set before Init for
    // both peers to start at the same tile.
    mRoadSequenceIndex =
        mIsMultiplayer ? ObviousRandomRoadSequence::Range(0, 20) : Random::Shared().Range(0, 20);

    // Needs mIsMultiplayer, which decides the number of copies, and mLevelBaseNames, the fallback
    // level.
    if (!RetreiveDependicies())
        return;
    // Tiles move between the pool and the road during the race; each parent has room for all.
    Transform* scene = SceneObjects.Get();
    Transform* pool = PoolObjects.Get();
    if (scene != nullptr && pool != nullptr)
    {
        const auto tiles = static_cast<std::size_t>(scene->ChildCount() + pool->ChildCount());
        scene->ReserveChildren(tiles);
        pool->ReserveChildren(tiles);
    }

    if (RoadInfo* dummy = mDummyMultiplayer.Get())
    {
        if (mIsMultiplayer)
        {
            Transform* transform = dummy->GetTransform();
            transform->SetParent(SceneObjects.Get(), true);
            // Puts the near end at z = -100 whatever the length: a dummy of 600 has its centre at
            // 200 and reaches to 500.
            transform->SetPosition(Vector3(0.0f, 0.0f, dummy->Length * 0.5f - 100.0f));
            dummy->GetGameObject()->SetActive(true);
            OnRoadCreatedEvent.Invoke(*dummy);
        }
        // Listeners have to read the dummy's position during the event, because this moves it
        // under the pool parent and switches it off. Offline it goes straight there.
        PushToPool(*dummy);
    }

    RoadInfo* first = PopFromPool();
    if (first == nullptr)
    {
        Log::Error("RoadManager: no tile for the start of the road");
        return;
    }
    first->GetTransform()->SetParent(SceneObjects.Get(), true);
    first->GetTransform()->SetPosition(Vector3::Zero());
    // Tracks how far the road reaches from the start. The first tile is centred on the origin, so
    // one of 200 begins the count at 100.
    mLastIncrementlDistance = first->GetTransform()->Position().z + first->Length * 0.5f;
    mSceneRoads.Push_back(Ref<RoadInfo>(first));
    if (!mIsMultiplayer)
        OnRoadCreatedEvent.Invoke(*first);
    else
        BuildOnlineTrack();
    mInitiated = true;
}

void RoadManager::BuildOnlineTrack()
{
    // Bounded: the build ends when the track is long enough or a tile has no free copy left.
    const float distance = static_cast<float>(Config::Game::Multiplayer::RaceDistance) * 1.6f;
    // One entry per registered tile object, originals and copies alike, which is the most tiles
    // that could be laid.
    int tileObjects = static_cast<int>(mRoadSequenceIDList.size());
    for (int guard = 0; guard <= tileObjects + 1 && mPlayerVehicle; ++guard)
    {
        bool place = false;
        bool remove = false;
        // Only the placing answer matters here. The track grows until its far end is at least this
        // distance from the player: a RaceDistance of 1000 asks for 1600.
        NeedToPlaceForward(*mPlayerVehicle.Get(), distance, true, place, remove);
        if (!place)
            break;
        if (PlaceForward(1, false) == 0)
        {
            Log::Warning("RoadManager: online track ends early, no free copy of the next tile");
            break;
        }
    }
    // Flagged after the loop, so a track that ended early also gets its last tile marked.
    if (RoadInfo* last = Farthest())
        last->IsLastMultiRoad = true;
}

void RoadManager::RegisterTile(RoadInfo& aRoad, int aId)
{
    aRoad.SetID(aId);
    // A tile without a base collider still joins the road but cannot be found by
    // GetRoadByCollider.
    if (Collider* collider = aRoad.BaseCollider.Get())
        RoadsByColliders()[collider->InstanceId()] = Ref<RoadInfo>(&aRoad);
    mRoadSequenceIDList.push_back(aId);
}

bool RoadManager::RetreiveDependicies()
{
    // A level set on this component wins over the scenario's.
    std::string level = Level.empty() ? GameScenario::Instance().Level() : Level;
    if (!RoadCatalogue::IsKnownLevel(level))
    {
        Log::Warning("RoadManager: unknown level '" + level + "', using '" + mLevelBaseNames + "'");
        level = mLevelBaseNames;
    }
    const RoadCatalogue::Level catalogue = RoadCatalogue::ForLevel(level);
    mRoadSequence = catalogue.Sequence;

    bool complete = true;
    for (std::size_t i = 0; i < catalogue.Tiles.size(); ++i)
    {
        const RoadCatalogue::Entry& entry = catalogue.Tiles[i];
        const int id = static_cast<int>(i);
        GameObject* object = GameObject::Find(entry.Name);
        RoadInfo* road = object ? object->GetComponent<RoadInfo>() : nullptr;
        if (road == nullptr)
        {
            Log::Error("RoadManager: the scene has no tile '" + std::string(entry.Name) + "'");
            // A missing tile is logged and skipped, and the remaining ones still load.
            complete = false;
            continue;
        }
        RegisterTile(*road, id);
        const int copies = mIsMultiplayer ? entry.OnlineCopies : entry.Copies;
        // Starts at 1 because the scene's own tile is the first of the copies.
        for (int c = 1; c < copies; ++c)
        {
            GameObject* copy =
                ZQVUtils::Instance().DuplicateItem(object, mPoolPosition, Vector3::Zero(), true);
            RoadInfo* copyRoad = copy ? copy->GetComponent<RoadInfo>() : nullptr;
            if (copyRoad == nullptr)
            {
                Log::Error("RoadManager: tile '" + std::string(entry.Name) + "' cannot be copied");
                break;
            }
            RegisterTile(*copyRoad, id);
            PushToPool(*copyRoad);
        }
        // Pooled only after the copying, since PushToPool reparents the tile and switches it off.
        PushToPool(*road);
    }

    if (GameObject* dummyObject = GameObject::Find(RoadCatalogue::DUMMY_TILE))
    {
        if (RoadInfo* dummy = dummyObject->GetComponent<RoadInfo>())
        {
            mDummyMultiplayer = dummy;
            for (BoxCollider* collider : dummyObject->GetComponentsInChildren<BoxCollider>(true))
            {
                Transform* transform = collider->GetTransform();
                const Vector3 local = transform->LocalScale();
                // The z scale becomes the tile's length, so a box one unit deep under an unscaled
                // parent spans the whole tile. The y scale is kept.
                transform->SetLocalScale(Vector3(transform->LossyScale().x, local.y, dummy->Length));
            }
        }
    }
    if (!mDummyMultiplayer)
        Log::Warning("RoadManager: the scene has no tile 'DummyMultiplayer'");

    // Both checkpoints wait at the pool position, far above the road, until they are moved into
    // place.
    mCheckPoint =
        ZQVUtils::Instance().LoadItem(RoadCatalogue::CHECKPOINT_TEMPLATE, mPoolPosition, Vector3::Zero());
    mFinishCheckpoint = ZQVUtils::Instance().LoadItem(RoadCatalogue::FINISH_CHECKPOINT_TEMPLATE,
                                                      mPoolPosition, Vector3::Zero());
    // Goes on with an incomplete set as long as at least one tile was pooled.
    return complete || !mRoadsInPool.empty();
}

int RoadManager::PooledCount(int aId) const
{
    const auto found = mRoadsInPool.find(aId);
    return found == mRoadsInPool.end() ? 0 : static_cast<int>(found->second.size());
}

// Takes the longest-waiting tile of the next ID and switches it on; the caller has to parent and
// position it. On failure the index stays put, so the next call asks for the same ID again.
RoadInfo* RoadManager::PopFromPool()
{
    if (mRoadSequence.empty())
        return nullptr;
    const int id = mRoadSequence[static_cast<std::size_t>(mRoadSequenceIndex)];
    auto found = mRoadsInPool.find(id);
    if (found == mRoadsInPool.end())
        return nullptr;
    std::vector<Ref<RoadInfo>>& list = found->second;
    while (!list.empty())
    {
        RoadInfo* road = list.front().Get();
        // Removed before the null test, so entries of destroyed tiles are dropped on the way to a
        // live one.
        list.erase(list.begin());
        if (road == nullptr)
            continue;
        road->GetGameObject()->SetActive(true);
        mRoadSequenceIndex = (mRoadSequenceIndex + 1) % static_cast<int>(mRoadSequence.size());
        return road;
    }
    return nullptr;
}

void RoadManager::PushToPool(RoadInfo& aRoad)
{
    // The dummy is never filed, so the sequence cannot draw it as a normal tile.
    if (!aRoad.IsDummy)
    {
        std::vector<Ref<RoadInfo>>& list = mRoadsInPool[aRoad.ID()];
        const Ref<RoadInfo> ref(&aRoad);
        // Guards against pooling a tile twice, which would let one object be laid in two places.
        if (std::find(list.begin(), list.end(), ref) == list.end())
            list.push_back(ref);
    }
    Transform* transform = aRoad.GetTransform();
    transform->SetParent(PoolObjects.Get(), false);
    transform->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    aRoad.GetGameObject()->SetActive(false);
}

void RoadManager::NeedToPlaceForward(const Transform& aReference, float aDistance, bool aIsMultiplayer,
                                     bool& oNeedToPlaceForward, bool& oNeedToDeleteForward)
{
    RoadInfo* back = Farthest();
    if (back == nullptr)
    {
        oNeedToPlaceForward = oNeedToDeleteForward = false;
        return;
    }
    const Vector3 farEnd = back->GetTransform()->Position() + Vector3(0.0f, 0.0f, back->Length * 0.5f);
    const float d = Vector3::Distance(aReference.Position(), farEnd);
    oNeedToPlaceForward = d < aDistance;
    // The gap between the limits stops a tile from flickering. With length 200 and aDistance 300,
    // tiles are added below 300 and removed above 540; adding another 200 leaves the distance
    // under 500.
    oNeedToDeleteForward = d > back->Length * 1.2f + aDistance;
    if (aIsMultiplayer)
    {
        mMultiplayerRoadCreationTimer += Time::DeltaTime();
        // Online a tile is also due by time: for a length of 200, once the summed frame times
        // exceed about 5.8.
        if (mMultiplayerRoadCreationTimer > back->Length / 33.333332f - 0.2f)
        {
            oNeedToPlaceForward = true;
            mMultiplayerRoadCreationTimer = 0.0f;
        }
        oNeedToDeleteForward = false;
    }
}

void RoadManager::NeedToPlaceBackward(const Transform& aReference, float aDistance,
                                      bool& oNeedToPlaceBackward, bool& oNeedToDeleteBackward)
{
    RoadInfo* front = Rearmost();
    if (front == nullptr)
    {
        oNeedToPlaceBackward = oNeedToDeleteBackward = false;
        return;
    }
    const Vector3 nearEnd = front->GetTransform()->Position() + Vector3(0.0f, 0.0f, front->Length * -0.5f);
    // A plain distance without direction, measured to the near end of the rearmost tile.
    const float d = Vector3::Distance(aReference.Position(), nearEnd);
    oNeedToPlaceBackward = d < aDistance;
    oNeedToDeleteBackward = d > front->Length * 1.1f + aDistance;
}

void RoadManager::Update()
{
    Transform* player = mPlayerVehicle.Get();
    if (!mInitiated || player == nullptr)
        return;
    bool placeForward = false;
    bool deleteForward = false;
    bool placeBackward = false;
    bool deleteBackward = false;
    // The online track was laid in Init, so its far end is left alone here, while the rear is
    // handled in both modes.
    if (!mIsMultiplayer)
        NeedToPlaceForward(*player, PlaceDistance, false, placeForward, deleteForward);
    NeedToPlaceBackward(*player, PlaceDistance * 0.4f, placeBackward, deleteBackward);
    // All four answers were taken before the first change. Tiles are placed before others are
    // removed, so a tile removed now can return in a later frame at the earliest.
    if (placeForward)
        PlaceForward(1, false);
    if (placeBackward)
        PlaceBackward(1);
    if (deleteForward)
        DeleteForward(1);
    if (deleteBackward)
        DeleteBackward(1);
}

int RoadManager::PlaceForward(int aCount, bool aPopBack)
{
    int placed = 0;
    for (int n = 0; n < aCount; ++n)
    {
        RoadInfo* tile = PopFromPool();
        if (tile == nullptr)
            continue;
        RoadInfo* back = Farthest();
        // Joins the tiles end to end: behind a tile of 200 centred at z = 1000, one of 100 goes to
        // 1000 + 100 + 50 = 1150. With no tile on the road it starts at the origin.
        const Vector3 position =
            back ? back->GetTransform()->Position() + back->OffsetPose().position + tile->OnsetPose().position
                 : Vector3::Zero();
        Transform* transform = tile->GetTransform();
        transform->SetParent(SceneObjects.Get(), true);
        transform->SetPosition(position);
        mLastIncrementlDistance += tile->Length;
        mSceneRoads.Push_back(Ref<RoadInfo>(tile));
        ++placed;
        // Recycles the rearmost tile, so the number on the road stays the same.
        if (aPopBack)
            if (RoadInfo* rear = mSceneRoads.Pop_front().Get())
                PushToPool(*rear);

        if (mCheckPointCount > 0)
        {
            // Checkpoints lie at multiples of the spacing, counted as distance from the start and
            // not as world z.
            const int next = mCheckPointDistance * (mCheckPointPlacedCount + 1);
            if (mLastIncrementlDistance >= static_cast<float>(next))
            {
                // The last checkpoint uses the finish object. The ordinary one is a single object
                // that moves ahead each time.
                GameObject* target = mCheckPointPlacedCount + 1 == mCheckPointCount ? mFinishCheckpoint.Get()
                                                                                    : mCheckPoint.Get();
                if (target != nullptr)
                {
                    // Converts race distance to world z through the tile's centre, since
                    // ShiftRoads moves the tiles but not the count. If the road reaches 2600 with
                    // a tile of 200 centred at z = 300, a checkpoint at 2550 lands at 300 + 2550 -
                    // 2500 = 350, plus the offset.
                    const float z = position.z + static_cast<float>(next) -
                                    (mLastIncrementlDistance - tile->Length * 0.5f) + mCheckPointOffset;
                    target->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, z));
                }
                ++mCheckPointPlacedCount;
            }
        }
        if (!mIsMultiplayer)
            OnRoadCreatedEvent.Invoke(*tile);
    }
    // Can be less than aCount; BuildOnlineTrack takes 0 to mean that the pool has run out.
    return placed;
}

int RoadManager::PlaceBackward(int aCount)
{
    int placed = 0;
    for (int n = 0; n < aCount; ++n)
    {
        RoadInfo* tile = PopFromPool();
        if (tile == nullptr)
            continue;
        RoadInfo* front = Rearmost();
        // Mirrors PlaceForward: before a tile of 200 centred at 0, one of 100 goes to -150. The
        // far end does not move, so mLastIncrementlDistance is left as it is.
        const Vector3 position = front ? front->GetTransform()->Position() - front->OnsetPose().position -
                                             tile->OffsetPose().position
                                       : Vector3::Zero();
        Transform* transform = tile->GetTransform();
        transform->SetParent(SceneObjects.Get(), true);
        transform->SetPosition(position);
        mSceneRoads.Push_front(Ref<RoadInfo>(tile));
        ++placed;
        OnRoadCreatedEvent.Invoke(*tile);
    }
    return placed;
}

void RoadManager::DeleteForward(int aCount)
{
    // Keeps at least one tile, because new ones are positioned against those already on the road.
    for (int n = 0; n < aCount && mSceneRoads.Count() > 1; ++n)
    {
        if (RoadInfo* tile = mSceneRoads.Pop_back().Get())
        {
            // Raised before the push, while the tile is still active and in its place.
            OnRoadWillDeleteEvent.Invoke(*tile);
            PushToPool(*tile);
        }
    }
}

void RoadManager::DeleteBackward(int aCount)
{
    for (int n = 0; n < aCount && mSceneRoads.Count() > 1; ++n)
    {
        if (RoadInfo* tile = mSceneRoads.Pop_front().Get())
        {
            OnRoadWillDeleteEvent.Invoke(*tile);
            PushToPool(*tile);
        }
    }
}

void RoadManager::SetCheckPointData(int aCount, int aDistance, float aOffset)
{
    // The first call with a nonzero distance wins; later ones are ignored until Awake resets the
    // spacing.
    if (mCheckPointDistance != 0)
        return;
    mCheckPointCount = aCount;
    mCheckPointDistance = aDistance;
    mCheckPointOffset = aOffset;
}

void RoadManager::PlaceCheckPoint(float aDistance)
{
    // Works once per scene, so a repeated call cannot move the finish.
    if (mCheckPointPlaced)
        return;
    mCheckPointPlaced = true;
    if (GameObject* finish = mFinishCheckpoint.Get())
        finish->GetTransform()->SetPosition(Vector3(0.0f, 0.0f, aDistance));
}

// Moves the laid tiles, the terrain and both checkpoints together, which keeps their spacing.
// Pooled tiles need no shift, as they are positioned against the road when laid. The player is
// left to the caller.
void RoadManager::ShiftRoads(float aDistance)
{
    const Vector3 offset(0.0f, 0.0f, aDistance);
    for (int i = 0; i < mSceneRoads.Count(); ++i)
        if (RoadInfo* tile = mSceneRoads.At(i).Get())
            tile->GetTransform()->SetPosition(tile->GetTransform()->Position() + offset);
    for (GameObject* object : {Terrain.Get(), mCheckPoint.Get(), mFinishCheckpoint.Get()})
        if (object != nullptr)
            object->GetTransform()->SetPosition(object->GetTransform()->Position() + offset);
}

Vector3 RoadManager::GetStartPosition() const
{
    RoadInfo* front = Rearmost();
    if (front == nullptr)
        return Vector3::Zero();
    // The far end of the rearmost tile, raised by 0.5: (0, 0.5, 100) for a first tile of 200 at
    // the origin.
    return front->GetTransform()->Position() + Vector3(0.0f, 0.5f, front->Length * 0.5f);
}

} // namespace vel
