/*
 * Simulates an advert library: Advance runs the load timer, a random draw decides whether a video
 * is held, and Show spends that video on the overlay, which answers through OnVideoCompleted and
 * OnVideoClosed. Listener calls pass through Notify, which runs them in place or queues them for
 * the worker. The mutex covers only the queue and its flags, not the load and show state.
 */
#include "game/services/SimulatedAdNetwork.h"

#include "engine/core/Log.h"
#include "game/data/SettingsFile.h"
#include "game/services/UISimulatedVideo.h"

#include <algorithm>

namespace vel
{

SimulatedAdNetwork::SimulatedAdNetwork(std::string aName, std::string_view aSection, Settings aDefaults,
                                       bool aWorkerThread)
    : mName(std::move(aName)), mSettings(ReadSettings(aSection, aDefaults)),
      mRandom(static_cast<std::uint32_t>(std::hash<std::string>{}(mName))), mWorkerThread(aWorkerThread)
{
    if (mWorkerThread)
        mWorker = std::thread([this] { WorkerLoop(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork()
{
    if (!mWorker.joinable())
        return;
    {
        std::lock_guard lock(mMutex);
        // The worker leaves only when the queue is empty, so calls still queued are delivered
        // before the join returns.
        mStop = true;
    }
    mWake.notify_all();
    mWorker.join();
}

SimulatedAdNetwork::Settings SimulatedAdNetwork::ReadSettings(std::string_view aSection, Settings aDefaults)
{
    const IniFile& ini = SettingsFile::Get();
    Settings settings = aDefaults;
    settings.Enabled = ini.GetBool("services", "enabled", aDefaults.Enabled);
    settings.LoadDelay = std::max(0.0f, ini.GetFloat(aSection, "load_delay", aDefaults.LoadDelay));
    settings.FillRate = std::clamp(ini.GetFloat(aSection, "fill_rate", aDefaults.FillRate), 0.0f, 1.0f);
    settings.VideoSeconds = std::max(0.0f, ini.GetFloat(aSection, "video_seconds", aDefaults.VideoSeconds));
    return settings;
}

void SimulatedAdNetwork::Load()
{
    if (mLoading || mHasVideo || mShowing)
        return;
    mLoading = true;
    mLoadLeft = mSettings.LoadDelay;
}

void SimulatedAdNetwork::Advance(double aRealSeconds)
{
    if (!mLoading)
        return;
    // With a delay of 2 and steps of 0.5 the fourth call answers; a delay of 0 answers on the next
    // call, not inside Load.
    mLoadLeft -= aRealSeconds;
    if (mLoadLeft > 0.0)
        return;
    // Cleared before the listener is told, so a failure handler called in place can start the next
    // load.
    mLoading = false;
    ++mLoadsAnswered;
    // The draw is made every time, so a switched-off network keeps the same sequence.
    const bool filled = mRandom.Value() < mSettings.FillRate;
    mHasVideo = filled && mSettings.Enabled;
    Notify(mHasVideo ? mListener.OnLoaded : mListener.OnFailed);
}

bool SimulatedAdNetwork::Show()
{
    if (!mHasVideo || mShowing)
        return false;
    mHasVideo = false;
    mShowing = true;
    mCompleted = false;
    // The overlay may outlive this object, so its callbacks touch this only while the token is
    // alive.
    std::weak_ptr<int> life = mLife;
    UISimulatedVideo::Open(
        mName, mSettings.VideoSeconds,
        [this, life]
        {
            if (!life.expired())
                OnVideoCompleted();
        },
        [this, life](bool aCompleted)
        {
            if (!life.expired())
                OnVideoClosed(aCompleted);
        });
    return true;
}

void SimulatedAdNetwork::OnVideoCompleted()
{
    if (!mShowing || mCompleted)
        return;
    mCompleted = true;
    Notify(mListener.OnRewarded);
}

void SimulatedAdNetwork::OnVideoClosed(bool aCompleted)
{
    if (!mShowing)
        return;
    // Has to run while mShowing is still set, or the reward would be dropped; this also queues the
    // reward ahead of the close.
    if (aCompleted)
        OnVideoCompleted();
    mShowing = false;
    const bool completed = mCompleted;
    if (mListener.OnClosed)
    {
        // Copied because the call may run later on the worker, after SetListener has replaced
        // mListener.
        auto closed = mListener.OnClosed;
        Notify([closed, completed] { closed(completed); });
    }
}

void SimulatedAdNetwork::Notify(std::function<void()> aCall)
{
    if (!aCall)
        return;
    if (!mWorkerThread)
    {
        aCall();
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mQueue.push_back(std::move(aCall));
    }
    mWake.notify_one();
}

void SimulatedAdNetwork::WaitIdle()
{
    if (!mWorkerThread)
        return;
    std::unique_lock lock(mMutex);
    // An empty queue is not enough: the last call leaves it before running, and mBusy covers that
    // time.
    mIdle.wait(lock, [this] { return mQueue.empty() && !mBusy; });
}

void SimulatedAdNetwork::WorkerLoop()
{
    std::unique_lock lock(mMutex);
    for (;;)
    {
        mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
        if (mQueue.empty())
            return;
        std::function<void()> call = std::move(mQueue.front());
        mQueue.pop_front();
        mBusy = true;
        // Released during the call, so other threads can queue more and the call itself may reach
        // Notify.
        lock.unlock();
        call();
        lock.lock();
        mBusy = false;
        if (mQueue.empty())
            mIdle.notify_all();
    }
}

} // namespace vel
