#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

namespace vel
{

class AIVehicle;
class Collider;
class IVehicleControlInterface;
class IVehicleInterface;
class RoadInfo;

// Owns the scene's traffic: a fixed pool of traffic cars made at Init, spawned on every laid
// road tile by density, driven every frame (far cars every fourth frame, one lane per frame),
// checked on the road two per frame, moved with the world and cleared around the player car.
class VehicleManager : public Behaviour
{
public:
    // Horn sound settings read by the traffic cars.
    float HornDopplerLevel = 0.5f;
    float HornSpread = 0.0f;
    float HornMaxDistance = 500.0f;
    float HornMinDistance = 1.0f;
    float HornPitch = 1.0f;
    float HornSpitialBlend = 0.7f;

    int PoolCountPerVehicle = 2;
    int mVehicleCreationCount = 7;
    float PlaceDistance = 400.0f;
    float VehicleInitialSpeed = 16.0f;
    float ClosePlayerVehicleFront = 100.0f;
    float ClosePlayerVehicleBack = 2.0f;
    float ClosePlayerVehicleFrontOverheadCam = 130.0f;
    float ClosePlayerVehicleBackOverheadCam = 2.0f;
    float ClosePlayerVehicleFrontInCam = 100.0f;
    float ClosePlayerVehicleBackInCam = 30.0f;
    int VehiclesLayerMask = 0;
    int VehiclesAndBarrierrsLayerMask = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // The player car's transform and the speed and mass it shows traffic (its component must
    // derive from Component so its lifetime can be checked); aOpponent is the opponent puppet
    // of an online race, else null.
    void Init(Transform* aPlayerVehicle, IVehicleInterface* aPlayerVehicleInterface,
              Transform* aOpponent = nullptr);
    // The race's form: the player car's control interface gives its crash state and, as the
    // same component, the speed and mass of push chains.
    void Init(Transform* aPlayerVehicle, IVehicleControlInterface* aPlayerVehicleControl,
              Transform* aOpponent = nullptr);
    // The player car's crash state, over the control interface's; unset reads the control
    // interface (not crashed without one).
    static void SetPlayerVehicleCrashedQuery(std::function<bool()> aQuery);
    // The camera the closeness window is measured from; unset falls back to the player car.
    void SetCameraTransform(Transform* aCamera) { mCameraTransform = aCamera; }
    Transform* CameraTransform() const;

    void OnRoadCreated(RoadInfo& aInfo);
    void OnRoadWillDelete(RoadInfo& aInfo);
    void ShiftVehicles(float aDistance);
    void DeleteVehicles(const Vector3& aRefereancePos, const std::vector<int>& aLinesToDelete,
                        int aForwardDistance, int aBackwardDistance);
    void SetCameraMode(int aCameraMode) { mCameraMode = aCameraMode; }
    void SetPausedState(bool aPaused) { mPaused = aPaused; }

    void CreateVehicle(RoadInfo& aInfo, int aCount, bool aIgnoreFirstLine, int aLineType,
                       float aAdvanceDeltaTime);
    void CreateVehicle(RoadInfo& aInfo, int aCount, bool aIgnoreFirstLine,
                       float aMinPlaceDistanceToPlayerVehicleFront,
                       float aMinPlaceDistanceToPlayerVehicleBack, int aLineType, float aAdvanceDeltaTime);
    void DeleteVehicle(AIVehicle& aAIVehicle);

    float AverageSpeedKmh() const;
    float ClosePlayerVehicleFront_() const;
    float ClosePlayerVehicleBack_() const;
    bool PlayerVehicleCrahsed() const;

    static AIVehicle* GetAIVehicleByCollider(const Collider* aCollider);
    static float GetVehicleSpeedByCollider(const Collider* aCollider);
    static Vector3 GetVehicleVelocityByCollider(const Collider* aCollider);
    static std::size_t AIVehiclesByCollidersCount() { return AIVehiclesByColliders().size(); }
    // The player car's speed and mass, while the car lives.
    static IVehicleInterface* PlayerVehicleInterface();
    static IVehicleControlInterface* PlayerVehicleControl();
    static Transform* OpponontVehicleController() { return msOpponent.Get(); }

    Transform* PlayerVehicle() const { return mPlayerVehicle.Get(); }
    int VehicleCreationCount() const { return mVehicleCreationCount; }
    bool IsMultiplayer() const { return mIsMultiplayer; }
    bool IsTwoWay() const { return mIsTwoWay; }
    bool Initiated() const { return mInitiated; }
    int NumOfVehicles() const { return mNumOfVehicles; }
    int OnRoadCount() const { return static_cast<int>(mAIVehcilesOnRoad.size()); }
    int InPoolCount() const { return static_cast<int>(mAIVehcilesInPool.size()); }
    const std::map<int, Ref<AIVehicle>>& OnRoad() const { return mAIVehcilesOnRoad; }
    AIVehicle* VehicleById(int aId) const;
    int CreatedRoadCount() const { return mCreatedRoadCount; }
    float DTTimes4() const { return mDTTimes4; }
    int FarTickIndex() const { return mVehicleFarTickIndex; }
    int RaycastIndex() const { return mVehicleRaycastIndex; }
    // Race settings read at Init (the density is the scenario's, read per tile); tests may
    // override them.
    void SetRaceSettings(bool aMultiplayer, bool aTwoWay, float aTrafficDensity);

private:
    static std::unordered_map<std::uint64_t, Ref<AIVehicle>>& AIVehiclesByColliders();

    void RetreiveDependicies();
    AIVehicle* PeekFromPool();
    AIVehicle* PopFromPool(int aIndex);
    void PushToPool(AIVehicle* aAIVehicle);
    void LogError(const char* aError) const;
    void Store(std::map<int, Ref<AIVehicle>>& aList, int aId, AIVehicle* aCar);

    Ref<Transform> mPlayerVehicle;
    Ref<Transform> mCameraTransform;
    std::map<int, Ref<AIVehicle>> mAIVehcilesInPool;
    std::map<int, Ref<AIVehicle>> mAIVehcilesOnRoad;
    std::vector<Ref<AIVehicle>> mAllVehicles;
    std::vector<Ref<AIVehicle>> mSnapshot;
    std::vector<int> mPoolIds;
    std::vector<Ref<AIVehicle>> mToDelete;
    // List entries of cars between the pool and the road, reused rather than freed.
    std::vector<std::map<int, Ref<AIVehicle>>::node_type> mSpareNodes;
    Vector3 mPoolPosition{0.0f, 100000.0f, 0.0f};
    bool mInitiated = false;
    int mCreatedRoadCount = 0;
    bool mPaused = false;
    bool mIsMultiplayer = false;
    bool mIsTwoWay = false;
    bool mOvertakeMission = false;
    int mCameraMode = 2;
    int mVehicleRaycastIndex = 0;
    int mVehicleFarTickIndex = 0;
    float mDTTimes4 = 0.0f;
    std::array<float, 4> mDTs{};
    int mDTIndex = 0;
    std::int64_t m4ThTick = 0;
    int mNumOfVehicles = 0;
    bool mRemind = false;

    static inline Ref<Component> msPlayerVehicleOwner;
    static inline IVehicleInterface* msPlayerVehicleInterface = nullptr;
    static inline IVehicleControlInterface* msPlayerVehicleControl = nullptr;
    static inline Ref<Transform> msOpponent;
};

} // namespace vel
