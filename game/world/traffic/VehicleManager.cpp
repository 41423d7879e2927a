/*
 * Keeps a fixed fleet of traffic cars and moves them between a pool and the road instead of
 * loading new ones for each tile. Init loads the fleet and has to come first; after it,
 * OnRoadCreated works out how many cars a tile gets, CreateVehicle peeks, pops and places them,
 * and DeleteVehicle sends them back. Update drives the cars on the road, close ones each frame and
 * far ones every fourth. A car's id is both its index in the fleet and its key in the pool and
 * road lists.
 */
#include "game/world/traffic/VehicleManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "game/data/CarrierInfo.h"
#include "game/data/Config.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/IVehicleControlInterface.h"
#include "game/interfaces/RaceClock.h"
#include "game/shell/utils/ZQVUtils.h"
#include "game/world/road/ObviousRandomVehicleID.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/TrafficCatalogue.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{

// Held inside a function so that it is built on first use, whatever the order in which other
// statics start up. An empty function means no query is set.
std::function<bool()>& CrashedQuery()
{
    static std::function<bool()> sQuery;
    return sQuery;
}

// Prefers the box on the transform the car names and searches the children only when that
// transform or its box is missing. The result can still be null, and the car then gets no entry in
// the collider map.
BoxCollider* BodyCollider(AIVehicle& aCar)
{
    if (Transform* transform = aCar.ColliderTransform.Get())
        if (BoxCollider* box = transform->GetComponent<BoxCollider>())
            return box;
    return aCar.GetComponentInChildren<BoxCollider>(true);
}

} // namespace

// Keyed by collider instance id, with up to three entries per car: its body and its two overtake
// boxes. The map outlives the manager, so Awake and OnDestroy both empty it.
std::unordered_map<std::uint64_t, Ref<AIVehicle>>& VehicleManager::AIVehiclesByColliders()
{
    static std::unordered_map<std::uint64_t, Ref<AIVehicle>> sVehicles;
    return sVehicles;
}

void VehicleManager::SetPlayerVehicleCrashedQuery(std::function<bool()> aQuery)
{
    CrashedQuery() = std::move(aQuery);
}

void VehicleManager::Awake()
{
    mPoolPosition = Vector3(0.0f, 100000.0f, 0.0f);
    mAIVehcilesInPool.clear();
    mAIVehcilesOnRoad.clear();
    mSpareNodes.clear();
    AIVehiclesByColliders().clear();
    VehiclesLayerMask = Config::Layers::AIVehicleLayerMask() | Config::Layers::PlayerVehicleLayerMask() |
                        Config::Layers::OpponentVehicleLayerMask();
    VehiclesAndBarrierrsLayerMask = Config::Layers::AIVehicleLayerMask() |
                                    Config::Layers::PlayerVehicleLayerMask() |
                                    Config::Layers::RoadBarrierLayerMask();
}

// Acts only before Init: resetting the tile count later would give the next two offline tiles the
// lighter start-up traffic again.
void VehicleManager::OnEnable()
{
    if (mInitiated)
        return;
    mCreatedRoadCount = 0;
    mDTTimes4 = 4.0f * Time::DeltaTime();
}

void VehicleManager::OnDestroy()
{
    // Nothing of this scene's traffic may be reached once the scene has ended.
    AIVehiclesByColliders().clear();
    // The player references are static and outlive this object, so they are dropped by hand, as is
    // whatever the query has captured.
    msPlayerVehicleOwner.Reset();
    msPlayerVehicleInterface = nullptr;
    msPlayerVehicleControl = nullptr;
    msOpponent.Reset();
    CrashedQuery() = nullptr;
}

// Takes effect once. The mode flags must be read before RetreiveDependicies, which uses
// mIsMultiplayer to choose how many copies to load.
void VehicleManager::Init(Transform* aPlayerVehicle, IVehicleInterface* aPlayerVehicleInterface,
                          Transform* aOpponent)
{
    if (mInitiated)
        return;
    mPlayerVehicle = aPlayerVehicle;
    GameScenario& scenario = GameScenario::Instance();
    mIsMultiplayer = scenario.ModeType() == GameScenario::EModeType::eMULTIPLAYER;
    mIsTwoWay = scenario.WayType() == GameScenario::EWayType::eTWO_WAY;
    mOvertakeMission = false;
    if (scenario.ModeType() == GameScenario::EModeType::eCARRIER)
        if (const PlayerData::CarrierInfo* stage =
                PlayerData::CarrierInfo::GetCarrierInfoByName(PlayerData::Instance().SelectedCarrierStage()))
            mOvertakeMission = stage->Type == PlayerData::CarrierInfo::ECarrierInfoType::eOvertake;
    // A bare interface pointer cannot tell when its object is gone, so the component behind it is
    // kept as a reference and the getters check that first. If the object is not a Component, the
    // cast gives null and no interface is kept.
    msPlayerVehicleOwner = dynamic_cast<Component*>(aPlayerVehicleInterface);
    msPlayerVehicleInterface = msPlayerVehicleOwner ? aPlayerVehicleInterface : nullptr;
    msPlayerVehicleControl = nullptr;
    msOpponent = aOpponent;
    RetreiveDependicies();
    mCreatedRoadCount = 0;
    mInitiated = true;
}

// The other overload clears msPlayerVehicleControl, so the pointer is set after that call. The
// guard is repeated because a second call would otherwise return early inside and still replace
// the pointer.
void VehicleManager::Init(Transform* aPlayerVehicle, IVehicleControlInterface* aPlayerVehicleControl,
                          Transform* aOpponent)
{
    if (mInitiated)
        return;
    Init(aPlayerVehicle, dynamic_cast<IVehicleInterface*>(aPlayerVehicleControl), aOpponent);
    msPlayerVehicleControl = msPlayerVehicleOwner ? aPlayerVehicleControl : nullptr;
}

IVehicleControlInterface* VehicleManager::PlayerVehicleControl()
{
    return msPlayerVehicleOwner ? msPlayerVehicleControl : nullptr;
}

// Init reads both flags from the scenario, so only values set after it hold; they steer placement
// but do not resize the pool. The new density applies from the next tile created.
void VehicleManager::SetRaceSettings(bool aMultiplayer, bool aTwoWay, float aTrafficDensity)
{
    mIsMultiplayer = aMultiplayer;
    mIsTwoWay = aTwoWay;
    GameScenario::Instance().SetTrafficDensity(aTrafficDensity);
}

IVehicleInterface* VehicleManager::PlayerVehicleInterface()
{
    return msPlayerVehicleOwner ? msPlayerVehicleInterface : nullptr;
}

// Falls back to the player vehicle while there is no camera; null if neither exists.
Transform* VehicleManager::CameraTransform() const
{
    if (Transform* camera = mCameraTransform.Get())
        return camera;
    return mPlayerVehicle.Get();
}

// Loads the fleet in catalogue order and pools each car. mNumOfVehicles serves as the next id and
// goes up only when a car is stored, so a failed template leaves no gap and ids stay equal to
// indexes in mAllVehicles. VehicleById and the wrap-around in PeekFromPool rely on that.
void VehicleManager::RetreiveDependicies()
{
    mNumOfVehicles = 0;
    mAllVehicles.clear();
    for (const TrafficCatalogue::Model& model : TrafficCatalogue::MODELS)
    {
        const int copies = mIsMultiplayer ? model.OnlineCopies : model.Copies;
        for (int c = 0; c < copies; ++c)
        {
            GameObject* object =
                ZQVUtils::Instance().LoadItem(model.Template, mPoolPosition, Vector3::Zero());
            AIVehicle* car = object ? object->GetComponent<AIVehicle>() : nullptr;
            if (car == nullptr)
            {
                LogError("Error template without a traffic car");
                if (object != nullptr)
                    Object::DestroyImmediate(object);
                continue;
            }
            car->SetManager(this);
            car->SetID(mNumOfVehicles);
            BoxCollider* body = BodyCollider(*car);
            if (body != nullptr)
            {
                AIVehiclesByColliders()[body->InstanceId()] = Ref<AIVehicle>(car);
                const Vector3 size = body->Size();
                // Sizes an overtake box from the body box: wider by aExtraWidth, equally high and
                // 1 deep. A body 1.8 wide gives 3.3 in front and 3.8 at the back. A hit on either
                // box leads to the same car.
                auto overtake = [&](Transform* aTransform, float aExtraWidth)
                {
                    BoxCollider* box = aTransform ? aTransform->GetComponent<BoxCollider>() : nullptr;
                    if (box == nullptr)
                        return;
                    box->SetSize(Vector3(size.x + aExtraWidth, size.y, 1.0f));
                    AIVehiclesByColliders()[box->InstanceId()] = Ref<AIVehicle>(car);
                };
                overtake(car->FrontOvertakeColliderTransform.Get(), 1.5f);
                overtake(car->BackOvertakeColliderTransform.Get(), 2.0f);
            }
            mAllVehicles.emplace_back(car);
            PushToPool(car);
            ++mNumOfVehicles;
        }
    }
    // None of these lists can hold more than the fleet, so with this space set aside they do not
    // grow during the race.
    mSnapshot.reserve(mAllVehicles.size());
    mPoolIds.reserve(mAllVehicles.size());
    mToDelete.reserve(mAllVehicles.size());
}

void VehicleManager::LogError(const char* aError) const
{
    Log::Warning(std::string("VehicleManager: ") + aError);
}

AIVehicle* VehicleManager::VehicleById(int aId) const
{
    if (aId < 0 || aId >= static_cast<int>(mAllVehicles.size()))
        return nullptr;
    return mAllVehicles[static_cast<std::size_t>(aId)].Get();
}

// Serves both freshly loaded cars and those coming off the road. A null car or one already pooled
// is logged and otherwise left alone.
void VehicleManager::PushToPool(AIVehicle* aAIVehicle)
{
    if (aAIVehicle == nullptr || mAIVehcilesInPool.contains(aAIVehicle->mID))
    {
        LogError("Error PushToPool");
        return;
    }
    Store(mAIVehcilesInPool, aAIVehicle->mID, aAIVehicle);
    Transform* transform = aAIVehicle->GetTransform();
    transform->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    aAIVehicle->GetGameObject()->SetActive(false);
}

// Chooses a car without taking it out, so CreateVehicle can measure it and leave it pooled if the
// spot is blocked. The early return also keeps the modulo below from dividing by zero.
AIVehicle* VehicleManager::PeekFromPool()
{
    if (mAIVehcilesInPool.empty() || mNumOfVehicles <= 0)
        return nullptr;
    if (mIsMultiplayer)
    {
        // Starts at a drawn id and walks upwards, wrapping round, to the first car still pooled.
        // With 92 cars, key 90 and cars 90 and 91 on the road, step 2 gives (90 + 2) % 92 = 0.
        const int key = ObviousRandomVehicleID::Range(0, mNumOfVehicles);
        for (int step = 0; step <= mNumOfVehicles; ++step)
        {
            const auto found = mAIVehcilesInPool.find((key + step) % mNumOfVehicles);
            if (found != mAIVehcilesInPool.end())
                return found->second.Get();
        }
        return nullptr;
    }
    // Offline the draw is made over the pooled ids alone, so it hits a pooled entry at once and
    // needs no walk.
    mPoolIds.clear();
    for (const auto& [id, car] : mAIVehcilesInPool)
        mPoolIds.push_back(id);
    const int pick = Random::Shared().Range(0, static_cast<int>(mPoolIds.size()));
    return mAIVehcilesInPool[mPoolIds[static_cast<std::size_t>(pick)]].Get();
}

// Takes the car out and switches it on. Its map node goes to mSpareNodes, where Store can pick it
// up for the road list.
AIVehicle* VehicleManager::PopFromPool(int aIndex)
{
    if (aIndex < 0)
        return nullptr;
    const auto found = mAIVehcilesInPool.find(aIndex);
    if (found == mAIVehcilesInPool.end())
        return nullptr;
    AIVehicle* car = found->second.Get();
    mSpareNodes.push_back(mAIVehcilesInPool.extract(found));
    if (car != nullptr)
        car->GetGameObject()->SetActive(true);
    return car;
}

void VehicleManager::Store(std::map<int, Ref<AIVehicle>>& aList, int aId, AIVehicle* aCar)
{
    // Cars move between the pool and the road every few frames: their list entries move with
    // them (a spare entry is reused), so the traffic allocates nothing once warm.
    if (const auto found = aList.find(aId); found != aList.end())
    {
        found->second = Ref<AIVehicle>(aCar);
        return;
    }
    if (mSpareNodes.empty())
    {
        aList.emplace(aId, Ref<AIVehicle>(aCar));
        return;
    }
    // Both lists have the same map type, so a node from one fits the other, and its key may be
    // changed while it is outside a map.
    auto node = std::move(mSpareNodes.back());
    mSpareNodes.pop_back();
    node.key() = aId;
    node.mapped() = Ref<AIVehicle>(aCar);
    aList.insert(std::move(node));
}

// The road entry is freed before PushToPool so that Store can reuse it at once. A car that is not
// on the road list goes straight to the pool.
void VehicleManager::DeleteVehicle(AIVehicle& aAIVehicle)
{
    if (const auto found = mAIVehcilesOnRoad.find(aAIVehicle.mID); found != mAIVehcilesOnRoad.end())
        mSpareNodes.push_back(mAIVehcilesOnRoad.extract(found));
    PushToPool(&aAIVehicle);
}

// Turns the density setting into a car count for the tile. A setting of 5 on a tile 200 long gives
// 5 * 0.5 * 200 / 200 = 2.5.
void VehicleManager::OnRoadCreated(RoadInfo& aInfo)
{
    float minFront = PlaceDistance;
    ++mCreatedRoadCount;
    // Read per tile: the endless race's bursts change the density while it runs.
    const float density = GameScenario::Instance().TrafficDensity() * 0.5f * aInfo.Length / 200.0f;
    int count = 0;
    // Fractions are rounded up and down by turns, so 2.5 gives 3 and 2 alternately; whole counts
    // leave mRemind as it is. The tolerance lets a value a hair above a whole number pass as
    // whole.
    if (std::fabs(density - std::trunc(density)) > 0.00001f)
    {
        count = static_cast<int>(mRemind ? std::ceil(density) : std::floor(density));
        mRemind = !mRemind;
    }
    else
        count = static_cast<int>(std::trunc(density));
    mVehicleCreationCount = count;
    float minBack = minFront / 2.5f;
    // The first two offline tiles get half the cars, rounded up (3 becomes 2), and the minimum
    // distance to the player is 50 both ways.
    if (!mIsMultiplayer && mCreatedRoadCount <= 2)
    {
        count = static_cast<int>(std::ceil(static_cast<float>(count) * 0.5f));
        mVehicleCreationCount = count;
        minFront = minBack = 50.0f;
    }
    Transform* player = mPlayerVehicle.Get();
    const float playerZ = player ? player->Position().z : 0.0f;
    const float tileZ = aInfo.GetTransform()->Position().z;
    // Distance along z from the player to the near edge of a tile ahead, or to the far edge of one
    // behind, taking the tile's position as its centre. Offline, the first line is used only when
    // this exceeds 100.
    const float gap =
        tileZ > playerZ ? tileZ - playerZ - aInfo.Length / 2.0f : playerZ - tileZ + aInfo.Length / 2.0f;
    // CreateVehicle multiplies the front distance by 8 for online positions at negative x, so a
    // quarter here means twice PlaceDistance there and a quarter of it elsewhere.
    if (mIsMultiplayer)
        CreateVehicle(aInfo, count, false, minFront * 0.25f, minBack, 0, 0.0f);
    else
        CreateVehicle(aInfo, count, !(gap > 100.0f), minFront, minBack, 0, 0.0f);
}

void VehicleManager::OnRoadWillDelete(RoadInfo& /*aInfo*/) {}

void VehicleManager::CreateVehicle(RoadInfo& aInfo, int aCount, bool aIgnoreFirstLine, int aLineType,
                                   float aAdvanceDeltaTime)
{
    CreateVehicle(aInfo, aCount, aIgnoreFirstLine, PlaceDistance, PlaceDistance / 2.5f, aLineType,
                  aAdvanceDeltaTime);
}

// Walks the tile's positions in order until enough cars are placed or the positions run out. One
// that is too close, blocked or without a free car is passed over and the next is tried, so fewer
// than aCount may appear.
void VehicleManager::CreateVehicle(RoadInfo& aInfo, int aCount, bool aIgnoreFirstLine,
                                   float aMinPlaceDistanceToPlayerVehicleFront,
                                   float aMinPlaceDistanceToPlayerVehicleBack, int aLineType,
                                   float aAdvanceDeltaTime)
{
    const std::vector<Vector3>& positions = aInfo.GetVehicleCreationPosition(aIgnoreFirstLine, aLineType);
    int created = 0;
    int target = aCount;
    const int onlineFarLimit = Config::Game::Multiplayer::RaceDistance * 65 / 100;
    const int trafficMask = Config::Layers::AIVehicleLayerMask();
    for (int j = 0; created < target && j < static_cast<int>(positions.size());)
    {
        const Vector3 p = positions[static_cast<std::size_t>(j)];
        const int index = j;
        ++j;
        Transform* player = mPlayerVehicle.Get();
        const float carZ = player ? player->Position().z : 0.0f;
        if (p.z > carZ)
        {
            const float limit = mIsMultiplayer && p.x < 0.0f ? 8.0f * aMinPlaceDistanceToPlayerVehicleFront
                                                             : aMinPlaceDistanceToPlayerVehicleFront;
            if (!(p.z - carZ >= limit))
                continue;
        }
        else if (!(carZ - p.z >= aMinPlaceDistanceToPlayerVehicleBack))
            continue;
        // Past 65 percent of the online race distance (1300 of 2000), positions at positive x stay
        // empty. Each still counts as created, so its share is not moved to another position.
        if (mIsMultiplayer && p.z > static_cast<float>(onlineFarLimit) && p.x > 0.0f)
        {
            ++created;
            continue;
        }
        // With two-way traffic, the side at negative x gets no cars behind the player and,
        // offline, none at indexes 0, 3, 6 and so on. Lowering the target thins the tile instead
        // of shifting the car elsewhere: with 3 asked, one such skip makes 2 enough.
        if (mIsTwoWay && p.x < 0.0f && (p.z < carZ || (index % 3 == 0 && !mIsMultiplayer)))
        {
            --target;
            continue;
        }
        AIVehicle* car = PeekFromPool();
        if (car == nullptr)
            continue;
        if (!mIsMultiplayer)
        {
            // Downward rays look for traffic every 3 units, from one car length ahead of the spot
            // to well behind it. An mLength of 4.5 gives 6 probes at 4.5, 1.5 and so on to -10.5,
            // before scaling.
            const int probes = static_cast<int>(std::floor(car->mLength * 4.0f / 3.0f));
            const float scaleZ = car->GetTransform()->LocalScale().z;
            bool blocked = false;
            for (int k = 0; k < probes && !blocked; ++k)
            {
                const Vector3 origin =
                    p + Vector3(0.0f, 6.0f, (car->mLength - 3.0f * static_cast<float>(k)) * scaleZ);
                blocked = Physics::Raycast(origin, Vector3::Down(), 20.0f, trafficMask);
            }
            if (blocked)
                continue;
        }
        // The car leaves the pool only once the position is accepted, so the skips above have
        // nothing to undo.
        car = PopFromPool(car->mID);
        if (car == nullptr)
            continue;
        const auto& lines = Config::Game::Lines;
        // Lanes run from 0 to 3 with rising x, and an x exactly on a border belongs to the higher
        // lane. Lanes 0 and 1 share major index 0, lanes 2 and 3 share 1, which also selects the
        // tile's id list.
        const int lane = p.x < lines[1] ? 0 : p.x < lines[2] ? 1 : p.x < lines[3] ? 2 : 3;
        car->SetLineIndex(lane);
        car->mMajorLineIndex = lane <= 1 ? 0 : 1;
        aInfo.mVehiclesOnThisByID[static_cast<std::size_t>(car->mMajorLineIndex)].Add(car->mID);
        car->mCurrentRoad = &aInfo;
        const bool inverse = mIsTwoWay && p.x < 0.0f;
        car->GetTransform()->SetRotation(inverse ? Quaternion::Euler(0.0f, 180.0f, 0.0f)
                                                 : Quaternion::Identity());
        car->SetIsInverse(inverse);
        Store(mAIVehcilesOnRoad, car->mID, car);
        car->GetTransform()->SetPosition(p);
        car->GetGameObject()->SetActive(true);
        car->Advance(aAdvanceDeltaTime);
        ++created;
    }
}

void VehicleManager::Update()
{
    const float dt = RaceClock::DeltaTime();
    // A far car waits four frames between ticks, so its step has to cover them all. For the first
    // four frames the current time is multiplied by 4; after that the last four are summed, as in
    // 0.016 + 0.016 + 0.020 + 0.016 = 0.068.
    if (m4ThTick < 4)
    {
        mDTTimes4 = 4.0f * dt;
        if (mDTIndex < 4)
            mDTs[static_cast<std::size_t>(mDTIndex)] = dt;
        ++mDTIndex;
    }
    else
    {
        mDTs[0] = mDTs[1];
        mDTs[1] = mDTs[2];
        mDTs[2] = mDTs[3];
        mDTs[3] = dt;
        mDTTimes4 = mDTs[0] + mDTs[1] + mDTs[2] + mDTs[3];
    }
    ++m4ThTick;

    // Looping over a copy stays valid even if a tick takes a car off the road list.
    mSnapshot.clear();
    for (const auto& [id, car] : mAIVehcilesOnRoad)
        mSnapshot.push_back(car);
    if (!mInitiated)
        return;

    // Paused cars get real time instead of race time, and the lane turn and ray index stay where
    // they are until play resumes.
    if (mPaused)
    {
        for (const Ref<AIVehicle>& ref : mSnapshot)
            if (AIVehicle* car = ref.Get(); car && car->IsActiveAndEnabled())
                car->PauseTick(Time::UnscaledDeltaTime());
        return;
    }

    // Tells whether a car is due this frame and which step it gets. Far cars are due when their
    // lane has its turn. A close oncoming car whose horn is playing runs on the engine clock
    // instead of the race clock.
    auto stepOf = [&](AIVehicle& aCar, float& oDt)
    {
        if (aCar.mCloseToPlayerVehicle)
        {
            AudioSource* horn = aCar.HornaSound.Get();
            oDt = horn && aCar.mIsInverse && horn->IsPlaying() ? Time::DeltaTime() : dt;
            return true;
        }
        oDt = mDTTimes4;
        return aCar.mLineIndex == mVehicleFarTickIndex;
    };
    // The moves are done in a pass of their own, so that a car's Tick finds its neighbours already
    // at this frame's positions.
    for (const Ref<AIVehicle>& ref : mSnapshot)
    {
        float step = 0.0f;
        if (AIVehicle* car = ref.Get(); car && car->IsActiveAndEnabled() && stepOf(*car, step))
            car->TickMove(step);
    }
    for (const Ref<AIVehicle>& ref : mSnapshot)
    {
        float step = 0.0f;
        if (AIVehicle* car = ref.Get(); car && car->IsActiveAndEnabled() && stepOf(*car, step))
            car->Tick(step);
    }
    // Advanced after both passes so that they serve the same lane.
    mVehicleFarTickIndex = (mVehicleFarTickIndex + 1) % 4;

    // Spreads the ray checks over frames, at most two cars in each. With 5 cars the index goes 0,
    // 2, 4, 5; at 5 nothing is checked and it starts over. A list that has shrunk below the index
    // ends in the same reset, so no access runs past the end.
    const int n = static_cast<int>(mSnapshot.size());
    const int i = mVehicleRaycastIndex;
    auto check = [&](int aIndex)
    {
        if (AIVehicle* car = mSnapshot[static_cast<std::size_t>(aIndex)].Get();
            car && car->IsActiveAndEnabled())
            car->RaycastOperations();
    };
    if (i < n - 1)
    {
        check(i);
        check(i + 1);
        mVehicleRaycastIndex += 2;
    }
    else if (i < n)
    {
        check(i);
        mVehicleRaycastIndex += 1;
    }
    else
        mVehicleRaycastIndex = 0;
}

// The transform and mCurrentPosition hold the same place twice, so both must move. Pooled cars
// need no shift, as CreateVehicle sets their position.
void VehicleManager::ShiftVehicles(float aDistance)
{
    const Vector3 offset(0.0f, 0.0f, aDistance);
    for (const auto& [id, ref] : mAIVehcilesOnRoad)
        if (AIVehicle* car = ref.Get())
        {
            car->GetTransform()->SetPosition(car->GetTransform()->Position() + offset);
            car->mCurrentPosition = car->mCurrentPosition + offset;
        }
}

// Pools the road cars of the given lanes inside a window along z, ends excluded: a reference z of
// 500 with 200 forward and 50 backward covers 450 to 700. They are collected first because
// DeleteVehicle removes entries from the map being walked.
void VehicleManager::DeleteVehicles(const Vector3& aRefereancePos, const std::vector<int>& aLinesToDelete,
                                    int aForwardDistance, int aBackwardDistance)
{
    mToDelete.clear();
    const float low = aRefereancePos.z - static_cast<float>(aBackwardDistance);
    const float high = aRefereancePos.z + static_cast<float>(aForwardDistance);
    for (const auto& [id, ref] : mAIVehcilesOnRoad)
    {
        AIVehicle* car = ref.Get();
        if (car == nullptr)
            continue;
        const float z = car->GetTransform()->Position().z;
        const bool lane =
            std::find(aLinesToDelete.begin(), aLinesToDelete.end(), car->mLineIndex) != aLinesToDelete.end();
        if (lane && z > low && z < high)
            mToDelete.push_back(ref);
    }
    for (const Ref<AIVehicle>& ref : mToDelete)
        if (AIVehicle* car = ref.Get())
            DeleteVehicle(*car);
}

// A higher top speed or a shorter acceleration time raises the result. The defaults give (230 + 15
// - 7) / 3.4 = 70, or about 62.6 in an overtake mission, which has a larger divisor and a lower
// cap.
float VehicleManager::AverageSpeedKmh() const
{
    // A car not measured yet stands for a middling one.
    float topSpeed = 230.0f;
    float accTime = 7.0f;
    if (const auto& data = Config::Game::PlayerVehiclePerformancedata)
    {
        topSpeed = data->TopSpeed;
        accTime = data->AccTime;
    }
    if (mOvertakeMission)
        return Mathf::Clamp((topSpeed + 15.0f - accTime) / 3.8f, 57.0f, 90.0f);
    return Mathf::Clamp((topSpeed + 15.0f - accTime) / 3.4f, 57.0f, 110.0f);
}

float VehicleManager::ClosePlayerVehicleFront_() const
{
    switch (mCameraMode)
    {
    case 1:
        return ClosePlayerVehicleFrontOverheadCam;
    case 3:
    case 4:
        return ClosePlayerVehicleFrontInCam;
    default:
        return ClosePlayerVehicleFront;
    }
}

// Mode 4 takes the default here, although it shares the front distance of mode 3.
float VehicleManager::ClosePlayerVehicleBack_() const
{
    switch (mCameraMode)
    {
    case 1:
        return ClosePlayerVehicleBackOverheadCam;
    case 3:
        return ClosePlayerVehicleBackInCam;
    default:
        return ClosePlayerVehicleBack;
    }
}

// A query that has been set decides alone; the control interface is asked only without one. With
// neither, the answer is false.
bool VehicleManager::PlayerVehicleCrahsed() const
{
    if (CrashedQuery())
        return CrashedQuery()();
    IVehicleControlInterface* control = PlayerVehicleControl();
    return control != nullptr && control->Crashed();
}

// Accepts a car's body or either of its overtake boxes. Null for a null or unknown collider, or
// when the car no longer exists.
AIVehicle* VehicleManager::GetAIVehicleByCollider(const Collider* aCollider)
{
    if (aCollider == nullptr)
        return nullptr;
    const auto found = AIVehiclesByColliders().find(aCollider->InstanceId());
    return found == AIVehiclesByColliders().end() ? nullptr : found->second.Get();
}

// Traffic is looked up first, then the player by layer. Anything else, such as a barrier, counts
// as standing still.
float VehicleManager::GetVehicleSpeedByCollider(const Collider* aCollider)
{
    if (AIVehicle* car = GetAIVehicleByCollider(aCollider))
        return car->mCurrentSpeed;
    if (aCollider != nullptr && aCollider->GetGameObject() &&
        aCollider->GetGameObject()->Layer() == Config::Layers::PlayerVehicleLayer())
        if (IVehicleInterface* player = PlayerVehicleInterface())
            return player->CurrentSpeedMs();
    return 0.0f;
}

// Knows traffic only: the player's collider gives zero here, unlike in the speed lookup.
Vector3 VehicleManager::GetVehicleVelocityByCollider(const Collider* aCollider)
{
    if (AIVehicle* car = GetAIVehicleByCollider(aCollider))
        return car->mCurrentVelocity;
    return Vector3::Zero();
}

} // namespace vel
