#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace vel
{

class Object;
class GameObject;
class Component;
class Behaviour;
class Scene;

// Everything alive: game objects in creation order, the per-frame component list, the
// destroy queue and the running routines. The engine loop drives it phase by phase.
class World
{
public:
    static World& Instance();

    // Tears every object down and clears all state (tests, shutdown).
    void Reset();

    // Visits components of live objects in creation order until aVisit answers false.
    void ForEachComponent(bool aIncludeInactive, const std::function<bool(Component&)>& aVisit);
    void ForEachGameObject(const std::function<bool(GameObject&)>& aVisit);
    std::size_t GameObjectCount() const;

    // Phases, in frame order.
    void RunFixedUpdate();
    void RunStartAndUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastApplicationPause(bool aPaused);
    void BroadcastApplicationQuit();
    // The earliest real time (RealtimeSinceStartup) a live routine waits for, or a negative
    // value when none does: a paced loop may run a frame then instead of at its next period.
    double NextRealTimeWake() const;

    // While a construction scope is open (scene builders, templates), Awake and OnEnable of
    // new components wait until it closes, so fields set after AddComponent are seen.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return mConstructionDepth > 0; }

    // Object bookkeeping used by GameObject, Component and Object.
    GameObject* NewGameObject(std::shared_ptr<GameObject> aObject);
    void AttachComponent(GameObject& aOwner, std::shared_ptr<Component> aComponent);
    void RefreshActivation(GameObject& aRoot);
    void RefreshComponent(Component& aComponent);
    void RequestDestroy(Object& aObject, float aDelay);
    void DestroyNow(Object& aObject);
    void DestroyScene(Scene& aScene);
    void MoveToScene(GameObject& aRoot, Scene* aScene);

    // Routines.
    RoutineHandle StartRoutine(Behaviour& aOwner, Routine aRoutine);
    void StopRoutine(Behaviour& aOwner, RoutineHandle aHandle);
    void StopRoutines(Behaviour& aOwner);
    int RoutineCount(const Behaviour& aOwner) const;
    void Suspend(RoutineState* aState, std::coroutine_handle<> aHandle, RoutineWait aWait);

private:
    struct PendingDestroy
    {
        std::weak_ptr<Object> Target;
        double At = 0.0;
    };

    void Awaken(Component& aComponent);
    void TearDown(GameObject& aObject);
    void TearDownComponent(Component& aComponent);
    void AddToUpdateList(Component& aComponent);
    void MergePendingUpdates();
    // Calls aStep on the live, started ones among the first aCount of the update list.
    void RunOnStarted(std::size_t aCount, void (Component::*aStep)());
    void ResumeRoutine(RoutineState& aState);
    // Marks it stopped; an idle one is freed now, a running one when it next suspends.
    void HaltRoutine(RoutineState& aState);
    bool RoutineReady(const RoutineState& aState) const;

    std::vector<std::shared_ptr<GameObject>> mObjects;
    std::vector<Component*> mUpdateList;
    std::vector<Component*> mPendingUpdates;
    std::vector<std::shared_ptr<Object>> mGraveyard;
    std::vector<PendingDestroy> mPendingDestroys;
    std::vector<Component*> mDeferredAwake;
    std::vector<std::unique_ptr<RoutineState>> mRoutines;
    std::uint64_t mNextSequence = 0;
    std::uint64_t mNextRoutineId = 0;
    int mConstructionDepth = 0;
    bool mUpdateListDirty = false;
};

// Opens a construction scope for its lifetime.
class ConstructionScope
{
public:
    ConstructionScope() { World::Instance().BeginConstruction(); }
    ~ConstructionScope() { World::Instance().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

} // namespace vel
