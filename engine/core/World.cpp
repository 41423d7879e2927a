/*
 * Holds the game objects and drives their components from Awake and OnEnable through Start and the
 * updates to OnDisable and OnDestroy, and runs the behaviours' routines. New components queue in a
 * pending list until RunStartAndUpdate merges them into a list sorted by priority. Destruction has
 * two stages: teardown runs the hooks, marks things destroyed and nulls their update slots, while
 * FlushDestroyed later releases the memory. Loops that call hooks lean on this, since pointers to
 * things destroyed midway stay valid until the flush.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace vel
{
namespace
{
// Sorting, merging and the search in TearDownComponent all rely on this order, so a component's
// priority must not change while it sits in the update list.
bool RunsBefore(const Component* aLeft, const Component* aRight)
{
    if (aLeft->UpdatePriority() != aRight->UpdatePriority())
        return aLeft->UpdatePriority() < aRight->UpdatePriority();
    return aLeft->InstanceId() < aRight->InstanceId();
}
} // namespace

World& World::Instance()
{
    static World sWorld;
    return sWorld;
}

void World::Reset()
{
    // By index, as a hook may create objects and grow the list. Starting from roots is enough
    // because TearDown descends into children.
    for (std::size_t i = 0; i < mObjects.size(); ++i)
    {
        GameObject* object = mObjects[i].get();
        if (object && !object->IsDestroyed() && object->GetTransform()->Parent() == nullptr)
            TearDown(*object);
    }
    // Everything is torn down by now, so outstanding requests have nothing left to do and the
    // flush just releases the objects.
    mPendingDestroys.clear();
    FlushDestroyed();
    // A coroutine handle does not free its frame when it goes away, so remaining frames are
    // destroyed before their states are dropped.
    for (auto& state : mRoutines)
        if (state->Root)
            state->Root.destroy();
    mRoutines.clear();
    mObjects.clear();
    mUpdateList.clear();
    mPendingUpdates.clear();
    mDeferredAwake.clear();
    mGraveyard.clear();
    mConstructionDepth = 0;
}

// A visitor that returns false ends the whole walk, not just the current object. Index loops let
// it add objects or components on the way.
void World::ForEachComponent(bool aIncludeInactive, const std::function<bool(Component&)>& aVisit)
{
    for (std::size_t i = 0; i < mObjects.size(); ++i)
    {
        GameObject* object = mObjects[i].get();
        if (object == nullptr || object->IsDestroyed())
            continue;
        if (!aIncludeInactive && !object->ActiveInHierarchy())
            continue;
        const auto& components = object->mComponents;
        for (std::size_t c = 0; c < components.size(); ++c)
        {
            Component* component = components[c].get();
            if (!component->IsDestroyed() && !aVisit(*component))
                return;
        }
    }
}

void World::ForEachGameObject(const std::function<bool(GameObject&)>& aVisit)
{
    for (std::size_t i = 0; i < mObjects.size(); ++i)
    {
        GameObject* object = mObjects[i].get();
        if (object && !object->IsDestroyed() && !aVisit(*object))
            return;
    }
}

std::size_t World::GameObjectCount() const
{
    // Objects torn down but not yet flushed are still in the list and are left out of the count.
    return static_cast<std::size_t>(std::count_if(mObjects.begin(), mObjects.end(),
                                                  [](const auto& aObject)
                                                  { return aObject && !aObject->IsDestroyed(); }));
}

GameObject* World::NewGameObject(std::shared_ptr<GameObject> aObject)
{
    // The pointer outlives growth of the list, because the list holds shared pointers and not the
    // objects themselves.
    GameObject* raw = aObject.get();
    mObjects.push_back(std::move(aObject));
    return raw;
}

void World::AttachComponent(GameObject& aOwner, std::shared_ptr<Component> aComponent)
{
    Component& component = *aComponent;
    component.mGameObject = &aOwner;
    component.mSequence = ++mNextSequence;
    aOwner.mComponents.push_back(std::move(aComponent));
    // Transforms get no Awake call and stay out of the update list.
    if (dynamic_cast<Transform*>(&component) != nullptr)
    {
        component.mAwoken = true;
        return;
    }
    // Queued even when inactive; the update loops skip whatever is not live.
    mPendingUpdates.push_back(&component);
    // While a tree is being built, Awake waits until EndConstruction so that it can see the
    // finished tree.
    if (Constructing())
    {
        mDeferredAwake.push_back(&component);
        return;
    }
    // On an inactive owner nothing runs yet; RefreshActivation calls Awake when the object is
    // first activated.
    if (aOwner.ActiveInHierarchy())
    {
        Awaken(component);
        RefreshComponent(component);
    }
}

void World::Awaken(Component& aComponent)
{
    if (aComponent.mAwoken || aComponent.IsDestroyed())
        return;
    // Set before the call, so an Awake that causes another activation pass is not entered twice.
    aComponent.mAwoken = true;
    aComponent.Awake();
}

// Works out whether the component should be live and calls a hook only if that differs from the
// current state, so repeated calls do nothing. A component that has not had Awake cannot become
// live, which keeps OnEnable after Awake.
void World::RefreshComponent(Component& aComponent)
{
    GameObject* owner = aComponent.mGameObject;
    const bool live = aComponent.mAwoken && !aComponent.IsDestroyed() && owner != nullptr &&
                      owner->ActiveInHierarchy() && aComponent.SelfEnabled();
    if (live == aComponent.mLive)
        return;
    // Stored before the hook, so a nested refresh from inside it compares against the new state.
    aComponent.mLive = live;
    if (live)
    {
        aComponent.OnEnable();
        return;
    }
    // Losing live status ends the behaviour's routines for good; enabling it again does not resume
    // them.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&aComponent))
        StopRoutines(*behaviour);
    aComponent.OnDisable();
}

void World::RefreshActivation(GameObject& aRoot)
{
    const Transform* parent = aRoot.GetTransform()->Parent();
    const bool parentActive = parent == nullptr || parent->GetGameObject()->ActiveInHierarchy();

    // Depth first, parents before children, as the objects are switched.
    static constexpr std::size_t COPY_RESERVE = 64;
    struct Local
    {
        static void Propagate(World& aWorld, GameObject& aObject, bool aParentActive)
        {
            const bool active = aParentActive && aObject.mActiveSelf;
            // If this object's state is unchanged, its descendants' states are too, so the subtree
            // is skipped. Switching off a parent, for example, does not revisit a child that was
            // already off by itself.
            if (active == aObject.mActiveInHierarchy)
                return;
            aObject.mActiveInHierarchy = active;
            for (std::size_t c = 0; c < aObject.mComponents.size(); ++c)
            {
                Component& component = *aObject.mComponents[c];
                // During construction Awake is held back; the refresh below then finds the
                // component not awoken and leaves OnEnable for EndConstruction as well.
                if (active && !aWorld.Constructing())
                    aWorld.Awaken(component);
                aWorld.RefreshComponent(component);
                // A hook may have destroyed the object, in which case its remaining components and
                // children need no switching.
                if (aObject.IsDestroyed())
                    return;
            }
            // Over a copy (a hook may reparent), taken from lists kept per depth of the walk.
            thread_local std::vector<std::unique_ptr<std::vector<Transform*>>> tCopies;
            // Each level of recursion takes the next list. The lists sit behind unique_ptr, so the
            // reference held at this level survives when a deeper level grows tCopies.
            thread_local std::size_t tDepth = 0;
            if (tDepth == tCopies.size())
            {
                // Room for a wide level from the start: a group switched off mid-race for the
                // first time then takes no memory.
                tCopies.push_back(std::make_unique<std::vector<Transform*>>());
                tCopies.back()->reserve(COPY_RESERVE);
            }
            std::vector<Transform*>& children = *tCopies[tDepth++];
            children.assign(aObject.GetTransform()->Children().begin(),
                            aObject.GetTransform()->Children().end());
            // Passes the flag as it stands now, since a hook may have switched the object again
            // after active was worked out.
            for (Transform* child : children)
                Propagate(aWorld, *child->GetGameObject(), aObject.mActiveInHierarchy);
            children.clear();
            --tDepth;
        }
    };
    Local::Propagate(*this, aRoot, parentActive);
}

void World::BeginConstruction()
{
    ++mConstructionDepth;
}

void World::EndConstruction()
{
    // Scopes nest: going from 2 to 1 returns here, and just the outermost end runs the deferred
    // calls. An end without a begin is ignored.
    if (mConstructionDepth == 0 || --mConstructionDepth > 0)
        return;
    std::vector<Component*> deferred;
    // Swapped out first, because an Awake may build another template and fill the member list
    // again during the loop.
    deferred.swap(mDeferredAwake);
    for (Component* component : deferred)
    {
        // An earlier Awake may have destroyed or switched off this one. If merely inactive, it
        // gets its Awake on first activation.
        if (component->IsDestroyed() || component->mGameObject == nullptr ||
            !component->mGameObject->ActiveInHierarchy())
            continue;
        // Each component gets OnEnable right after its own Awake, before the next component's
        // Awake.
        Awaken(*component);
        RefreshComponent(*component);
    }
}

void World::RequestDestroy(Object& aObject, float aDelay)
{
    aObject.mDestroyPending = true;
    // The due time is in game time, so a delayed destroy waits while the time scale is 0. The weak
    // reference lets the request lapse if the object goes sooner.
    mPendingDestroys.push_back({aObject.WeakSelf(), Time::TimeSinceStartup() + std::max(0.0f, aDelay)});
}

void World::DestroyNow(Object& aObject)
{
    if (aObject.IsDestroyed())
        return;
    if (auto* object = dynamic_cast<GameObject*>(&aObject))
    {
        // Only the top of the destroyed subtree is unlinked; the links below it stay, as TearDown
        // follows them.
        if (Transform* parent = object->GetTransform()->Parent())
        {
            auto& siblings = parent->mChildren;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), object->GetTransform()),
                           siblings.end());
            object->GetTransform()->mParent = nullptr;
        }
        TearDown(*object);
        return;
    }
    auto* component = dynamic_cast<Component*>(&aObject);
    if (component == nullptr)
        return;
    if (dynamic_cast<Transform*>(component) != nullptr)
    {
        Log::Warning("World: a transform cannot be destroyed on its own; destroy '" + component->Name() +
                     "' instead");
        return;
    }
    TearDownComponent(*component);
    if (GameObject* owner = component->mGameObject)
    {
        auto& list = owner->mComponents;
        auto it = std::find_if(list.begin(), list.end(),
                               [component](const auto& aEntry) { return aEntry.get() == component; });
        if (it != list.end())
        {
            // Moved rather than freed, since the component may be the one whose hook is running
            // now. FlushDestroyed releases it.
            mGraveyard.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void World::TearDown(GameObject& aObject)
{
    if (aObject.IsDestroyed())
        return;
    // An object's own components go before those of its children, and their hooks run while the
    // object is not yet marked destroyed.
    for (std::size_t c = 0; c < aObject.mComponents.size(); ++c)
        TearDownComponent(*aObject.mComponents[c]);
    aObject.mDestroyed = true;
    // A copy, because hooks in the subtree may change the child list during the loop.
    const std::vector<Transform*> children = aObject.GetTransform()->Children();
    for (Transform* child : children)
        TearDown(*child->GetGameObject());
}

void World::TearDownComponent(Component& aComponent)
{
    if (aComponent.IsDestroyed())
        return;
    if (aComponent.mLive)
    {
        aComponent.mLive = false;
        if (auto* behaviour = dynamic_cast<Behaviour*>(&aComponent))
            StopRoutines(*behaviour);
        aComponent.OnDisable();
    }
    // OnDestroy pairs with Awake: a component that was never awoken gets neither.
    if (aComponent.mAwoken && dynamic_cast<Transform*>(&aComponent) == nullptr)
        aComponent.OnDestroy();
    aComponent.mDestroyed = true;
    if (aComponent.mInUpdateList)
    {
        auto it = std::lower_bound(mUpdateList.begin(), mUpdateList.end(), &aComponent,
                                   [](const Component* aLeft, const Component* aRight)
                                   {
                                       // Nulled slots count as not less than the target, so the
                                       // comparison never dereferences them.
                                       if (aLeft == nullptr)
                                           return false;
                                       return RunsBefore(aLeft, aRight);
                                   });
        // Nulled slots break the ordering, so fall back to a scan when the search misses.
        if (it == mUpdateList.end() || *it != &aComponent)
            it = std::find(mUpdateList.begin(), mUpdateList.end(), &aComponent);
        // Nulling instead of erasing keeps the indices steady for an update loop that may be
        // running; a later merge or flush closes the gaps.
        if (it != mUpdateList.end())
            *it = nullptr;
        aComponent.mInUpdateList = false;
        mUpdateListDirty = true;
    }
    else
    {
        // A component outside the update list may still be queued for it, and a pointer left there
        // would dangle after the flush.
        mPendingUpdates.erase(std::remove(mPendingUpdates.begin(), mPendingUpdates.end(), &aComponent),
                              mPendingUpdates.end());
    }
    mDeferredAwake.erase(std::remove(mDeferredAwake.begin(), mDeferredAwake.end(), &aComponent),
                         mDeferredAwake.end());
}

void World::DestroyScene(Scene& aScene)
{
    // Objects that hooks create in this scene during the loop are appended and reached too, if
    // they are roots.
    for (std::size_t i = 0; i < mObjects.size(); ++i)
    {
        GameObject* object = mObjects[i].get();
        if (object && !object->IsDestroyed() && object->GetScene() == &aScene &&
            object->GetTransform()->Parent() == nullptr)
            TearDown(*object);
    }
}

// Moves the whole subtree, which keeps children in the same scene as their parent.
void World::MoveToScene(GameObject& aRoot, Scene* aScene)
{
    aRoot.mScene = aScene;
    for (Transform* child : aRoot.GetTransform()->Children())
        MoveToScene(*child->GetGameObject(), aScene);
}

void World::MergePendingUpdates()
{
    // Gaps must go before the merge, as RunsBefore dereferences both sides.
    if (mUpdateListDirty)
    {
        mUpdateList.erase(std::remove(mUpdateList.begin(), mUpdateList.end(), nullptr), mUpdateList.end());
        mUpdateListDirty = false;
    }
    if (mPendingUpdates.empty())
        return;
    std::vector<Component*> pending;
    pending.swap(mPendingUpdates);
    for (Component* component : pending)
        component->mInUpdateList = true;
    // Sorts just the newcomers and merges them into the sorted list, which avoids sorting
    // everything whenever something is added. Both halves must be in order for the merge:
    // priorities 0, 10 joined by 5 become 0, 5, 10.
    std::sort(pending.begin(), pending.end(), RunsBefore);
    const auto middle = static_cast<std::ptrdiff_t>(mUpdateList.size());
    mUpdateList.insert(mUpdateList.end(), pending.begin(), pending.end());
    std::inplace_merge(mUpdateList.begin(), mUpdateList.begin() + middle, mUpdateList.end(), RunsBefore);
}

// The list must not shrink while this runs, or the fixed count would reach past its end. The
// started check means no step comes before Start.
void World::RunOnStarted(std::size_t aCount, void (Component::*aStep)())
{
    // By index: a step may add to the list, and those added wait for the next frame.
    for (std::size_t i = 0; i < aCount; ++i)
    {
        Component* component = mUpdateList[i];
        if (component && component->mLive && component->mStarted)
            (component->*aStep)();
    }
}

void World::RunFixedUpdate()
{
    // Nothing is merged here, so components attached since the last RunStartAndUpdate wait for the
    // next one.
    RunOnStarted(mUpdateList.size(), &Component::FixedUpdate);
}

void World::RunStartAndUpdate()
{
    MergePendingUpdates();
    const std::size_t count = mUpdateList.size();
    // All the Start calls come before the first Update. One that is not live at its turn is tried
    // again next frame, and until then its updates are skipped too.
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* component = mUpdateList[i];
        if (component && component->mLive && !component->mStarted)
        {
            component->mStarted = true;
            component->Start();
        }
    }
    RunOnStarted(count, &Component::Update);
}

void World::RunLateUpdate()
{
    RunOnStarted(mUpdateList.size(), &Component::LateUpdate);
}

void World::FlushDestroyed()
{
    const double now = Time::TimeSinceStartup();
    // Due targets are collected first because destroying them runs hooks that may add requests.
    // Those wait for the next flush, even with no delay.
    std::vector<std::weak_ptr<Object>> due;
    for (auto it = mPendingDestroys.begin(); it != mPendingDestroys.end();)
    {
        if (it->At <= now)
        {
            due.push_back(it->Target);
            it = mPendingDestroys.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (const auto& weak : due)
        if (auto target = weak.lock())
            DestroyNow(*target);

    // Includes objects torn down by other routes, such as DestroyScene or as children of a
    // destroyed object.
    for (auto& object : mObjects)
        if (object && object->IsDestroyed())
            mGraveyard.push_back(std::move(object));
    mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), nullptr), mObjects.end());
    if (mUpdateListDirty)
    {
        mUpdateList.erase(std::remove(mUpdateList.begin(), mUpdateList.end(), nullptr), mUpdateList.end());
        mUpdateListDirty = false;
    }
    // A state still marked running is kept, because ResumeRoutine reads it after the coroutine
    // returns.
    mRoutines.erase(std::remove_if(mRoutines.begin(), mRoutines.end(),
                                   [](const auto& aState)
                                   { return aState->Root == nullptr && !aState->Running; }),
                    mRoutines.end());
    // Last, once the object, update and routine lists have been cleaned of what is about to be
    // freed.
    mGraveyard.clear();
}

void World::BroadcastApplicationPause(bool aPaused)
{
    ForEachComponent(false,
                     [aPaused](Component& aComponent)
                     {
                         // The walk filters by active object alone, so disabled components are
                         // still weeded out here.
                         if (aComponent.IsLive())
                             aComponent.OnApplicationPause(aPaused);
                         return true;
                     });
}

void World::BroadcastApplicationQuit()
{
    ForEachComponent(false,
                     [](Component& aComponent)
                     {
                         if (aComponent.IsLive())
                             aComponent.OnApplicationQuit();
                         return true;
                     });
}

RoutineHandle World::StartRoutine(Behaviour& aOwner, Routine aRoutine)
{
    if (!aOwner.IsLive())
    {
        Log::Warning("Behaviour: cannot start a routine on '" + aOwner.Name() +
                     "': it is inactive or disabled");
        return {};
    }
    // Takes the frame over from the Routine; from here on the state must see to its destruction.
    Routine::Handle handle = aRoutine.Release();
    if (!handle)
        return {};
    auto state = std::make_unique<RoutineState>();
    state->Id = ++mNextRoutineId;
    state->Owner = &aOwner;
    state->Root = handle;
    state->Current = handle;
    handle.promise().State = state.get();
    // The state lives on the heap, so this reference holds even if the routine starts others and
    // mRoutines grows.
    RoutineState& started = *state;
    mRoutines.push_back(std::move(state));
    // The body runs at once up to its first wait, so the returned handle may name a routine that
    // has already finished.
    ResumeRoutine(started);
    return RoutineHandle{started.Id};
}

void World::ResumeRoutine(RoutineState& aState)
{
    if (aState.Done || aState.Stopped || !aState.Current)
        return;
    // Tells HaltRoutine not to destroy the frame while it executes, which would be undefined
    // behaviour. A stop from inside is just flagged, and the frame is destroyed below once control
    // is back.
    aState.Running = true;
    aState.Current.resume();
    aState.Running = false;
    if ((aState.Done || aState.Stopped) && aState.Root)
    {
        aState.Root.destroy();
        aState.Root = {};
        aState.Current = {};
        aState.Done = true;
    }
}

void World::Suspend(RoutineState* aState, std::coroutine_handle<> aHandle, RoutineWait aWait)
{
    // Current is where to resume; Root is left alone as the frame to destroy.
    aState->Current = aHandle;
    aState->Wait = std::move(aWait);
    // Stamped after the move, which would otherwise overwrite it; RoutineReady uses it to hold the
    // routine for at least a frame.
    aState->Wait.Frame = Time::FrameCount();
}

bool World::RoutineReady(const RoutineState& aState) const
{
    const RoutineWait& wait = aState.Wait;
    // A wait made on frame 10 is ready on frame 11 at the earliest, even if its time has already
    // passed.
    if (Time::FrameCount() <= wait.Frame)
        return false;
    switch (wait.Kind)
    {
    case RoutineWait::EKind::eNextFrame:
        return true;
    case RoutineWait::EKind::eGameTime:
        // Game time stands still at time scale 0, and so does this wait; the real-time kind
        // carries on.
        return Time::TimeSinceStartup() >= wait.Until;
    case RoutineWait::EKind::eRealTime:
        return Time::RealtimeSinceStartup() >= wait.Until;
    case RoutineWait::EKind::ePredicate:
        return !wait.Predicate || wait.Predicate();
    }
    return true;
}

void World::RunRoutines()
{
    // Routines started during the loop have already run their first stretch, so they are left for
    // the next pass.
    const std::size_t count = mRoutines.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        RoutineState& state = *mRoutines[i];
        if (state.Done || state.Stopped || !state.Owner->IsLive())
            continue;
        if (RoutineReady(state))
            ResumeRoutine(state);
    }
}

double World::NextRealTimeWake() const
{
    // Negative means that no live routine is waiting on real time; with waits until 5.0 and 3.2
    // the result is 3.2.
    double earliest = -1.0;
    for (const auto& state : mRoutines)
        if (!state->Done && !state->Stopped && state->Owner->IsLive() &&
            state->Wait.Kind == RoutineWait::EKind::eRealTime &&
            (earliest < 0.0 || state->Wait.Until < earliest))
            earliest = state->Wait.Until;
    return earliest;
}

void World::HaltRoutine(RoutineState& aState)
{
    // The flag alone is enough for a running routine, such as one that disables its own behaviour:
    // ResumeRoutine destroys the frame when it returns. A waiting one is destroyed here.
    aState.Stopped = true;
    if (!aState.Running && aState.Root)
    {
        aState.Root.destroy();
        aState.Root = {};
        aState.Current = {};
    }
}

void World::StopRoutine(Behaviour& aOwner, RoutineHandle aHandle)
{
    for (auto& state : mRoutines)
    {
        // The owner must match as well, so a handle from another behaviour stops nothing.
        if (state->Id != aHandle.Id || state->Owner != &aOwner)
            continue;
        HaltRoutine(*state);
    }
}

void World::StopRoutines(Behaviour& aOwner)
{
    for (auto& state : mRoutines)
    {
        if (state->Owner != &aOwner || state->Done || state->Stopped)
            continue;
        HaltRoutine(*state);
    }
}

int World::RoutineCount(const Behaviour& aOwner) const
{
    int count = 0;
    // Stopped and finished states can linger until the next flush, so they are filtered out.
    for (const auto& state : mRoutines)
        if (state->Owner == &aOwner && !state->Done && !state->Stopped)
            ++count;
    return count;
}

} // namespace vel
