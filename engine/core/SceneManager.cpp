/*
 * Keeps the table of registered scenes, the active scene and the persistent one, and replaces the
 * active scene on request. LoadScene does so at once, while LoadSceneAsync queues an operation
 * that Tick advances step by step. Both end in Activate, which tears down the old scene, builds
 * the new one and raises the events. All state sits in one State reached through S() with no lock,
 * so the calls belong on one thread.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <deque>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
struct Registration
{
    std::string Name;
    int BuildIndex = 0;
    SceneManager::Builder Build;
};

struct PendingLoad
{
    std::shared_ptr<AsyncOperation> Operation;
    std::string Name;
};

// Progress a load gains each frame; a load takes a few frames so overlays can show it.
constexpr float LOAD_STEP = 0.3f;
// Progress waits here until activation is allowed. From 0 it goes 0.3, 0.6, 0.9 in three ticks,
// and the fourth can activate.
constexpr float LOAD_READY = 0.9f;

struct State
{
    std::vector<Registration> Registrations;
    std::unique_ptr<Scene> Active;
    std::unique_ptr<Scene> Persistent;
    // Unloaded scenes are kept until Reset, so a Scene pointer taken earlier stays valid and reads
    // IsLoaded as false.
    std::vector<std::unique_ptr<Scene>> Unloaded;
    // Only the front entry advances, so loads finish in the order they were asked for.
    std::deque<PendingLoad> Loads;
    Event<Scene&> Loaded;
    Event<Scene&> UnloadedEvent;
};

State& S()
{
    // Built on first use, so scenes can be registered from static initialisers in any order.
    static State sState;
    return sState;
}

// The result points into the registration list and is stale once a scene is registered or the list
// is cleared.
const Registration* FindByName(std::string_view aName)
{
    for (const auto& registration : S().Registrations)
        if (registration.Name == aName)
            return &registration;
    return nullptr;
}

const Registration* FindByIndex(int aIndex)
{
    for (const auto& registration : S().Registrations)
        if (registration.BuildIndex == aIndex)
            return &registration;
    return nullptr;
}

// Needs a registration that outlives the call, so callers pass a copy: a builder or event handler
// may register scenes and move the list's storage.
void Activate(const Registration& aRegistration)
{
    State& state = S();
    if (state.Active)
    {
        Scene& old = *state.Active;
        // The old scene is still the active one, and marked loaded, while its objects are
        // destroyed. During the unloaded event it is still what ActiveScene returns, but no longer
        // marked loaded.
        World::Instance().DestroyScene(old);
        old.MarkLoaded(false);
        state.UnloadedEvent.Invoke(old);
        state.Unloaded.push_back(std::move(state.Active));
    }
    // Installed before the builder runs, so objects the builder creates in the active scene land
    // in the new one.
    state.Active = std::make_unique<Scene>(aRegistration.Name, aRegistration.BuildIndex);
    Scene& scene = *state.Active;
    scene.MarkLoaded(true);
    Time::MarkLevelLoaded();
    {
        // The scope closes as soon as the builder returns, so handlers of the loaded event run
        // outside it.
        ConstructionScope scope;
        if (aRegistration.Build)
            aRegistration.Build(scene);
    }
    Log::Info("SceneManager: loaded '" + scene.Name() + "'");
    state.Loaded.Invoke(scene);
}
} // namespace

void SceneManager::RegisterScene(std::string aName, int aBuildIndex, Builder aBuilder)
{
    auto& registrations = S().Registrations;
    // Either match replaces an entry, which keeps both names and indices unique. With A at 1 and B
    // at 2, registering B at 1 removes both.
    auto same = [&](const Registration& aEntry)
    { return aEntry.Name == aName || aEntry.BuildIndex == aBuildIndex; };
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(), same),
                        registrations.end());
    // aName may be moved only now, because the test above reads it by reference.
    registrations.push_back({std::move(aName), aBuildIndex, std::move(aBuilder)});
    // SceneNames relies on this order to list scenes by build index.
    std::sort(registrations.begin(), registrations.end(),
              [](const Registration& aLeft, const Registration& aRight)
              { return aLeft.BuildIndex < aRight.BuildIndex; });
}

bool SceneManager::IsRegistered(std::string_view aName)
{
    return FindByName(aName) != nullptr;
}

int SceneManager::SceneCountInBuildSettings()
{
    return static_cast<int>(S().Registrations.size());
}

std::string SceneManager::SceneNameByBuildIndex(int aBuildIndex)
{
    const Registration* registration = FindByIndex(aBuildIndex);
    return registration ? registration->Name : std::string{};
}

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    for (const Registration& registration : S().Registrations)
        names.push_back(registration.Name);
    return names;
}

int SceneManager::BuildIndexOf(std::string_view aName)
{
    const Registration* registration = FindByName(aName);
    // An unknown name gives -1.
    return registration ? registration->BuildIndex : -1;
}

bool SceneManager::LoadScene(std::string_view aName)
{
    const Registration* registration = FindByName(aName);
    if (registration == nullptr)
    {
        Log::Error("SceneManager: no scene named '" + std::string(aName) + "'");
        return false;
    }
    const Registration copy = *registration;
    Activate(copy);
    return true;
}

bool SceneManager::LoadScene(int aBuildIndex)
{
    const Registration* registration = FindByIndex(aBuildIndex);
    if (registration == nullptr)
    {
        Log::Error("SceneManager: no scene with build index " + std::to_string(aBuildIndex));
        return false;
    }
    // Names are unique in the table, so going through the name reaches the same entry.
    return LoadScene(registration->Name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view aName)
{
    if (FindByName(aName) == nullptr)
    {
        Log::Error("SceneManager: no scene named '" + std::string(aName) + "'");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->mSceneName = std::string(aName);
    // The queue and the caller share the operation. Nothing is loaded until Tick gets to it.
    S().Loads.push_back({operation, std::string(aName)});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int aBuildIndex)
{
    const Registration* registration = FindByIndex(aBuildIndex);
    if (registration == nullptr)
    {
        Log::Error("SceneManager: no scene with build index " + std::to_string(aBuildIndex));
        return nullptr;
    }
    return LoadSceneAsync(registration->Name);
}

// Moves the front load one step per call: either its progress rises or it activates, not both.
void SceneManager::Tick()
{
    State& state = S();
    if (state.Loads.empty())
        return;
    PendingLoad& load = state.Loads.front();
    AsyncOperation& operation = *load.Operation;
    if (operation.mProgress < LOAD_READY)
    {
        operation.mProgress = std::min(LOAD_READY, operation.mProgress + LOAD_STEP);
        return;
    }
    // A load held back here also holds back those queued behind it.
    if (!operation.mAllowActivation)
        return;
    // pop_front destroys the entry that load refers to, so the operation and name are taken out
    // first. Popping before activation means a load queued by a builder or handler joins a queue
    // this one has already left.
    const std::shared_ptr<AsyncOperation> keep = load.Operation;
    const std::string name = load.Name;
    state.Loads.pop_front();
    // Looked up afresh, since the table may have changed since the request. If the name is gone
    // the active scene stays, and the operation still completes.
    if (const Registration* registration = FindByName(name))
    {
        const Registration copy = *registration;
        Activate(copy);
    }
    // Set after activation, so OnCompleted handlers find the new scene active.
    keep->mProgress = 1.0f;
    keep->mDone = true;
    keep->OnCompleted.Invoke(*keep);
}

// Repeats Tick's own tests without changing anything: true when the next Tick would activate the
// front load.
bool SceneManager::ActivationDue()
{
    const State& state = S();
    if (state.Loads.empty())
        return false;
    const AsyncOperation& operation = *state.Loads.front().Operation;
    return operation.mProgress >= LOAD_READY && operation.mAllowActivation;
}

Scene* SceneManager::ActiveScene()
{
    State& state = S();
    if (!state.Active)
    {
        // There is always a scene to create objects in, as before any load.
        state.Active = std::make_unique<Scene>("Untitled", -1);
        state.Active->MarkLoaded(true);
    }
    return state.Active.get();
}

Scene* SceneManager::PersistentScene()
{
    // Created on first request. Activate leaves it alone, which is how objects moved here outlive
    // a scene load.
    State& state = S();
    if (!state.Persistent)
    {
        state.Persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        state.Persistent->MarkLoaded(true);
    }
    return state.Persistent.get();
}

Scene* SceneManager::GetSceneByName(std::string_view aName)
{
    // No list of the loaded scenes: a lookup of one not loaded, asked mid-race, allocates nothing.
    State& state = S();
    // Reads the members directly, since ActiveScene and PersistentScene would create a missing
    // scene. Either may be null.
    for (Scene* scene : {state.Active.get(), state.Persistent.get()})
        if (scene && scene->Name() == aName)
            return scene;
    return nullptr;
}

// The active scene comes first; a scene not yet created is left out.
std::vector<Scene*> SceneManager::LoadedScenes()
{
    std::vector<Scene*> scenes;
    State& state = S();
    if (state.Active)
        scenes.push_back(state.Active.get());
    if (state.Persistent)
        scenes.push_back(state.Persistent.get());
    return scenes;
}

double SceneManager::TimeSinceLevelLoad()
{
    return Time::TimeSinceLevelLoad();
}

Event<Scene&>& SceneManager::OnSceneLoaded()
{
    return S().Loaded;
}

Event<Scene&>& SceneManager::OnSceneUnloaded()
{
    return S().UnloadedEvent;
}

void SceneManager::Reset()
{
    State& state = S();
    // Queued loads go first, then the World's objects, then the scenes, because objects hold raw
    // pointers to their scene. Registrations and event subscriptions are kept.
    state.Loads.clear();
    World::Instance().Reset();
    state.Active.reset();
    state.Persistent.reset();
    state.Unloaded.clear();
}

void SceneManager::ClearRegistrations()
{
    // Scenes already loaded stay as they are; only later lookups by name or index find nothing.
    S().Registrations.clear();
}

} // namespace vel
