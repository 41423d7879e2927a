#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace vel
{

// An asynchronous scene load: progress climbs to 0.9 while loading, then the scene is
// activated (if allowed) and progress reads 1.
class AsyncOperation
{
public:
    float Progress() const { return mProgress; }
    bool IsDone() const { return mDone; }
    bool AllowSceneActivation() const { return mAllowActivation; }
    void SetAllowSceneActivation(bool aAllow) { mAllowActivation = aAllow; }
    const std::string& SceneName() const { return mSceneName; }
    Event<AsyncOperation&> OnCompleted;

private:
    friend class SceneManager;
    std::string mSceneName;
    float mProgress = 0.0f;
    bool mDone = false;
    bool mAllowActivation = true;
};

// Scenes are builder functions registered by name and build index. One scene is active at
// a time; objects kept across loads live in a scene of their own.
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(std::string aName, int aBuildIndex, Builder aBuilder);
    static bool IsRegistered(std::string_view aName);
    static int SceneCountInBuildSettings();
    static std::string SceneNameByBuildIndex(int aBuildIndex);
    static int BuildIndexOf(std::string_view aName);
    // Every registered scene's name, by build index.
    static std::vector<std::string> SceneNames();

    // Unloads the active scene and builds the named one at once.
    static bool LoadScene(std::string_view aName);
    static bool LoadScene(int aBuildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view aName);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int aBuildIndex);

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    static Scene* GetSceneByName(std::string_view aName);
    static std::vector<Scene*> LoadedScenes();
    // Seconds of game time since the active scene was loaded.
    static double TimeSinceLevelLoad();

    // Raised after a scene has been built and made active.
    static Event<Scene&>& OnSceneLoaded();
    static Event<Scene&>& OnSceneUnloaded();

    // Advances asynchronous loads; the engine calls it once a frame before Update.
    static void Tick();
    // True when the next Tick activates a load (ready and allowed): a paced loop need not
    // wait out the frame before it.
    static bool ActivationDue();
    // Unloads everything and forgets loads in flight (registrations stay).
    static void Reset();
    // Drops every registration too (tests).
    static void ClearRegistrations();
};

} // namespace vel
