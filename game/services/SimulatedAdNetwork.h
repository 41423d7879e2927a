#pragma once

#include "engine/math/Random.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vel
{

// The advert library behind one network wrapper, simulated on this machine: a load answers
// after a delay with a video or without one (the fill rate), and a shown video is the
// full-screen overlay of UISimulatedVideo. Settings come from velocitra.ini:
//   [services] enabled = false      every load fails, nothing is ever ready
//   [ads.<name>] load_delay = 2     real seconds until a load answers
//                fill_rate = 0.8    chance 0..1 that a load finds a video
//                video_seconds = 8  length of a shown video
// A network made with worker-thread delivery calls its listener from its own thread, as a
// real library may; the listener must then only touch atomics.
class SimulatedAdNetwork
{
public:
    struct Settings
    {
        bool Enabled = true;
        float LoadDelay = 2.0f;
        float FillRate = 0.8f;
        float VideoSeconds = 8.0f;
    };

    struct Listener
    {
        std::function<void()> OnLoaded;
        std::function<void()> OnFailed;
        // The video ran to its end: the reward is due (before the close).
        std::function<void()> OnRewarded;
        // The overlay closed; aCompleted tells whether the video had run to its end.
        std::function<void(bool aCompleted)> OnClosed;
    };

    // aSection names the network's settings section ("ads.admob").
    SimulatedAdNetwork(std::string aName, std::string_view aSection, Settings aDefaults, bool aWorkerThread);
    ~SimulatedAdNetwork();
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    static Settings ReadSettings(std::string_view aSection, Settings aDefaults);

    const std::string& Name() const { return mName; }
    const Settings& CurrentSettings() const { return mSettings; }
    void SetSettings(const Settings& aSettings) { mSettings = aSettings; }
    void SetListener(Listener aListener) { mListener = std::move(aListener); }
    void SetSeed(std::uint32_t aSeed) { mRandom.SetSeed(aSeed); }

    // Starts a load unless one runs or a video is held; answers after the load delay.
    void Load();
    bool IsLoading() const { return mLoading; }
    bool HasVideo() const { return mHasVideo; }
    bool IsShowing() const { return mShowing; }
    // Opens the overlay with the held video (which is then spent); false without one.
    bool Show();
    // Runs the load timer by real seconds; the wrapper calls it every frame.
    void Advance(double aRealSeconds);

    // The overlay's answers.
    void OnVideoCompleted();
    void OnVideoClosed(bool aCompleted);

    // Waits until every notification handed to the worker thread has been delivered.
    void WaitIdle();
    // Loads answered so far (fills and no fills).
    int LoadsAnswered() const { return mLoadsAnswered; }

private:
    void Notify(std::function<void()> aCall);
    void WorkerLoop();

    std::string mName;
    Settings mSettings;
    Listener mListener;
    Random mRandom;
    bool mLoading = false;
    bool mHasVideo = false;
    bool mShowing = false;
    bool mCompleted = false;
    double mLoadLeft = 0.0;
    int mLoadsAnswered = 0;

    bool mWorkerThread = false;
    std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::function<void()>> mQueue;
    bool mBusy = false;
    bool mStop = false;
    std::thread mWorker;
    // Lets an overlay that outlives the network drop its answer.
    std::shared_ptr<int> mLife = std::make_shared<int>(0);
};

} // namespace vel
