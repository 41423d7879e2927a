#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/data/GameScenario.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/multiplayer/MultiplayerManager.h"
#include "game/multiplayer/MultiplayerResult.h"
#include "game/multiplayer/NetworkUtils.h"
#include "game/multiplayer/RtmImplRooms.h"
#include "game/multiplayer/RtmStateFollower.h"
#include "game/multiplayer/RtmView.h"
#include "support/MemoryStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace vel::test
{

// One headless online player in its own process: it searches a quick race through the
// match manager, gets ready, races a scripted car 3000 m while it sends its car states and
// follows the opponent's, decides the result with the shared rule and prints what happened
// on standard output ("SEED", "ROLE", "STARTED", "CUT", "RESULT", "PAID", "SEED2").
// VEL_CUT=ROLE:POINT cuts the link of the faster or slower car ("fast", "slow") at one point
// of its race: "mid" (10 s in), "near-finish" (50 m before the line), "at-finish" (on the
// line, before its time goes out), "delivered" (once the server has its time) or
// "opponent-finished" (once the other's time came).
class OnlineRacer
{
public:
    static constexpr float DT = 1.0f / 60.0f;
    // Game time runs four times faster than the wall clock, so a race takes about 15 s.
    static constexpr double FRAMES_PER_WALL_SECOND = 240.0;

    int Run()
    {
        const char* rooms = std::getenv("VEL_ROOMS");
        mRematch = std::getenv("VEL_REMATCH") != nullptr;
        if (const char* cut = std::getenv("VEL_CUT"))
        {
            const std::string text(cut);
            mCutRole = text.substr(0, text.find(':'));
            mCutPoint = text.find(':') == std::string::npos ? "" : text.substr(text.find(':') + 1);
        }
        const std::string name = std::getenv("VEL_NAME") ? std::getenv("VEL_NAME") : "racer";
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
        auto store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        GameScenario::Instance();
        RtmImplRooms::SetServerAddress(rooms ? rooms : "");
        RtmImplRooms::SetTimeoutMs(1500);
        NetworkUtils::SetRtm(nullptr);
        MultiplayerManager& manager = MultiplayerManager::Instance();
        if (std::getenv("VEL_IMPAIR") != nullptr)
            if (auto* rtm = dynamic_cast<RtmImplRooms*>(NetworkUtils::Rtm()))
                rtm->Client().SetUnreliableImpairment(0.2f, 60, 7);
        manager.OnLoadGameEvent.Add([this, &manager] { OnLoad(manager); });
        Watch(manager);
        manager.CreateRoom(0, "", name, "");

        // Both racers number their frames from one shared moment, so frame N is due at the
        // same instant in both processes, however late either of them started.
        auto start = std::chrono::steady_clock::now();
        if (const char* epoch = std::getenv("VEL_EPOCH_NS"))
            start = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(std::atoll(epoch)));
        int code = 3;
        for (long frame = 0; frame < static_cast<long>(45 * FRAMES_PER_WALL_SECOND); ++frame)
        {
            const auto due = start + std::chrono::duration<double>(frame / FRAMES_PER_WALL_SECOND);
            // A frame that begins more than a frame late is one this process catches up on.
            const bool late = std::chrono::steady_clock::now() >
                              due + std::chrono::duration<double>(1.0 / FRAMES_PER_WALL_SECOND);
            mOnTimeFrames = late ? 0 : mOnTimeFrames + 1;
            std::this_thread::sleep_until(due);
            mFrame = frame;
            Engine::Instance().Step(DT);
            if (Tick(manager, code))
                break;
        }
        if (code == 3)
            Say("RESULT timeout");
        Engine::Instance().Shutdown();
        NetworkUtils::SetRtm(nullptr);
        PreferenceStore::SetInstance(nullptr);
        return code;
    }

private:
    static void Say(const std::string& aLine)
    {
        std::printf("%s\n", aLine.c_str());
        std::fflush(stdout);
    }

    // The scripted car: the same for both processes, so each can tell where the other is.
    static float Speed(float aTime, const std::string& aId, int aSeed)
    {
        const float offset = aId == "1" ? 0.0f : 1.5f;
        return 48.0f + offset +
               6.0f * std::sin(0.3f * aTime + static_cast<float>(aSeed) + (aId == "1" ? 0.0f : 1.7f));
    }

    void Watch(MultiplayerManager& aManager)
    {
        aManager.OnLeftRoomEvent.Add([this] { mLinkLost = true; });
        aManager.OnPeerDisconntectedEvent.Add([this] { mPeerGone = true; });
    }

    void OnLoad(MultiplayerManager& aManager)
    {
        // The manager drops these subscribers before a load, as a scene change would.
        Watch(aManager);
        ++mLoads;
        if (mLoads == 2)
        {
            Say("SEED2 " + std::to_string(aManager.ObviousRandomSeed));
            mDone = true;
            return;
        }
        mSeed = aManager.ObviousRandomSeed;
        Say("SEED " + std::to_string(mSeed));
        // Actor 1 drives the slower profile of Speed.
        mRole = aManager.Player()->Id == "1" ? "slow" : "fast";
        Say("ROLE " + mRole);
        const bool leader = NetworkUtils::Rtm()->ParticipantLeader() == aManager.Player();
        GameObject* own = GameObject::Create("PlayerVehicle");
        mOwnView = own->AddComponent<RtmView>();
        mOwnView->SetViewId(leader ? 1 : 2);
        GameObject* other = GameObject::Create("OpponentVehicle");
        RtmView* view = other->AddComponent<RtmView>();
        view->SetViewId(leader ? 2 : 1);
        mFollower.Initialise(Vector3());
        // The opponent's whole drive, frame by frame, as its own process integrates it.
        mOpponentTrack.clear();
        float time = 0.0f;
        float z = 0.0f;
        for (int frame = 0; frame < TRACK_FRAMES; ++frame)
        {
            time += DT;
            z += Speed(time, aManager.Opponent()->Id, mSeed) * DT;
            mOpponentTrack.push_back(z);
        }
        view->MessageIncomeEvent.Add(
            [this](bool, const std::string&, RtmMessages::MessagePtr aMessage)
            {
                if (!aMessage || aMessage->MessageId() != RtmMessages::PlayerState::MESSAGEID)
                    return;
                const auto& state = static_cast<const RtmMessages::PlayerState&>(*aMessage);
                mFollower.Apply(state, mRacing, mFollower.SmoothetPosition());
                mOpponentSpeed = state.SpeedMs;
                // A state's position names the opponent frame that sent it; the earliest
                // arrival of any state bounds the frame the opponent started on.
                const auto sent =
                    std::lower_bound(mOpponentTrack.begin(), mOpponentTrack.end(), state.PositionZ);
                // Only a state that arrives on time bounds it: one read while this process
                // catches up may have been sent after its frame was due.
                if (state.PositionZ > 0.0f && sent != mOpponentTrack.end() && mOnTimeFrames > 0)
                {
                    const long sentFrame = static_cast<long>(sent - mOpponentTrack.begin()) + 1;
                    mOpponentStartFrame = std::min(mOpponentStartFrame, mFrame - sentFrame);
                    // A state that took longer than the link's usual few frames was held up by
                    // a busy machine (either process, or the server), not by the code.
                    if (mFrame - mOpponentStartFrame - sentFrame <= FRESH_DELAY_FRAMES)
                        mLastFreshFrame = mFrame;
                }
            });
        mPhaseTime = 0.0f;
    }

    bool Tick(MultiplayerManager& aManager, int& aCode)
    {
        // After the rematch set-up, stay a moment so our own delayed set-up still goes out.
        if (mDone && (mLinger += DT) > 2.0f)
        {
            aCode = 0;
            return true;
        }
        if (mDone)
            return false;
        const auto& self = aManager.Player();
        const auto& opponent = aManager.Opponent();
        if (mLoads == 0)
            return false;
        mPhaseTime += DT;
        if (!mRacing)
        {
            if (!self->IsReady && mPhaseTime > 0.5f)
                aManager.SendReady();
            if (self->IsReady && opponent->IsReady && mCountdown < 0.0f)
                mCountdown = 1.0f;
            if (mCountdown >= 0.0f && (mCountdown -= DT) < 0.0f)
            {
                aManager.SendStartInfo();
                mRacing = true;
                Say("STARTED");
            }
            if (mLinkLost || mPeerGone)
                return Finish(aManager, aCode);
            return false;
        }
        mRaceTime += DT;
        mOwnZ += Speed(mRaceTime, self->Id, mSeed) * DT;
        mFollower.Step(DT, mOpponentSpeed, 0.0f, Vector3());
        // Where the opponent is in this frame by its own clock: its drive at the frame that is
        // due now, counted from its start. Neither racer's start skew nor a late frame of
        // either process enters the measure: frames this process catches up on, and the
        // half second after them while the shown car settles, are not measured.
        // Only frames fed by states that came on time are measured, from half a second after
        // such a run of states begins: the measure is the follower's, not the machine's load.
        mFreshFrames = mFrame - mLastFreshFrame <= FRESH_GAP_FRAMES ? mFreshFrames + 1 : 0;
        const long opponentFrames = mFrame - mOpponentStartFrame;
        if (mRaceTime > 2.0f && opponent->FinishTime >= RtmParticipant::NOT_FINISHED && opponentFrames > 0 &&
            opponentFrames <= TRACK_FRAMES && mOnTimeFrames > SETTLE_FRAMES && mFreshFrames > SETTLE_FRAMES)
        {
            const float opponentZ = mOpponentTrack[static_cast<std::size_t>(opponentFrames - 1)];
            if (opponentZ < 3000.0f)
                mTrackErrors.push_back(std::fabs(mFollower.SmoothetPosition().z - opponentZ));
        }
        if ((mSendTimer += DT) >= 0.1f)
        {
            mSendTimer = 0.0f;
            RtmMessages::PlayerState state;
            state.PositionX = 2.0f;
            state.PositionZ = mOwnZ;
            state.SpeedMs = Speed(mRaceTime, self->Id, mSeed);
            if (!RtmStateFollower::SameState(state, mLastSent))
            {
                mOwnView->Serialize(state);
                mLastSent = state;
            }
        }
        const bool finished = self->FinishTime < RtmParticipant::NOT_FINISHED;
        CutAt("mid", mRaceTime >= 10.0f);
        CutAt("near-finish", mOwnZ > 2950.0f);
        CutAt("at-finish", mOwnZ > 3000.0f);
        if (mOwnZ > 3000.0f && !finished)
            aManager.SendFinishInfo(mRaceTime);
        CutAt("delivered", aManager.OwnFinishDelivered());
        CutAt("opponent-finished", opponent->FinishTime < RtmParticipant::NOT_FINISHED);
        if (mFirstFinish < 0.0f && (self->FinishTime < RtmParticipant::NOT_FINISHED ||
                                    opponent->FinishTime < RtmParticipant::NOT_FINISHED))
            mFirstFinish = mRaceTime;
        return Finish(aManager, aCode);
    }

    // A share of the measured frames whose gap is at most the value returned. The 95th
    // percentile is the tracking measure: on a shared machine either process may be held
    // off the processor for a moment, and the frames around that say nothing of the code.
    float TrackError(float aShare) const
    {
        if (mTrackErrors.empty())
            return 0.0f;
        std::vector<float> sorted = mTrackErrors;
        std::sort(sorted.begin(), sorted.end());
        const auto last = static_cast<float>(sorted.size() - 1);
        return sorted[static_cast<std::size_t>(std::lround(aShare * last))];
    }

    bool Finish(MultiplayerManager& aManager, int& aCode)
    {
        const auto& self = aManager.Player();
        const auto& opponent = aManager.Opponent();
        if (mOutcome == MultiplayerResult::EOutcome::ePending)
        {
            MultiplayerResult::Facts facts;
            facts.OwnTime = self->FinishTime;
            facts.OpponentTime = opponent->FinishTime;
            facts.OwnIsLeader = NetworkUtils::Rtm()->ParticipantLeader() == self;
            facts.OpponentInRoom = !mPeerGone && opponent->InRoom;
            facts.OwnLinkUp = !mLinkLost;
            facts.OwnFinishDelivered = aManager.OwnFinishDelivered();
            facts.SinceFirstFinish = mFirstFinish < 0.0f ? 0.0f : mRaceTime - mFirstFinish;
            mOutcome = MultiplayerResult::Decide(facts);
            if (mOutcome == MultiplayerResult::EOutcome::ePending)
                return false;
            const bool won = mOutcome == MultiplayerResult::EOutcome::eWon;
            Say(std::string("RESULT ") +
                (won         ? "won"
                 : mLinkLost ? "link-lost"
                             : "lost") +
                " own=" + std::to_string(self->FinishTime) + " opp=" + std::to_string(opponent->FinishTime) +
                " track=" + std::to_string(TrackError(0.95f)) + " trackmax=" +
                std::to_string(TrackError(1.0f)) + " measured=" + std::to_string(mTrackErrors.size()));
            if (won)
                PlayerData::Instance().SetMultiplayerRaceWins(PlayerData::Instance().MultiplayerRaceWins() +
                                                              1);
            Say("PAID wins=" + std::to_string(PlayerData::Instance().MultiplayerRaceWins()));
            if (!mRematch || mLinkLost || mPeerGone)
            {
                aCode = 0;
                return true;
            }
            aManager.SendRaceAgain();
        }
        if (mRematch && !mRematchAsked && self->RaceAgain && opponent->RaceAgain)
        {
            mRematchAsked = true;
            aManager.SendRoomSetup();
        }
        return false;
    }

    // The link goes silent both ways the first time this racer reaches the point.
    void CutAt(const std::string& aPoint, bool aReached)
    {
        if (mCut || !aReached || aPoint != mCutPoint || mRole != mCutRole)
            return;
        mCut = true;
        if (auto* rtm = dynamic_cast<RtmImplRooms*>(NetworkUtils::Rtm()))
            rtm->Client().CutLink();
        Say("CUT " + aPoint + " at " + std::to_string(mRaceTime));
    }

    bool mRematch = false;
    bool mCut = false;
    std::string mCutRole;
    std::string mCutPoint;
    std::string mRole;
    bool mRematchAsked = false;
    bool mLinkLost = false;
    bool mPeerGone = false;
    bool mRacing = false;
    bool mDone = false;
    int mLoads = 0;
    int mSeed = 0;
    float mPhaseTime = 0.0f;
    float mLinger = 0.0f;
    float mCountdown = -1.0f;
    float mRaceTime = 0.0f;
    float mOwnZ = 0.0f;
    static constexpr int TRACK_FRAMES = 90 * 60;
    static constexpr long SETTLE_FRAMES = static_cast<long>(FRAMES_PER_WALL_SECOND / 2);
    // A state sent every 0.1 s of game time is 6 frames apart; the link adds a frame or two.
    static constexpr long FRESH_DELAY_FRAMES = 4;
    static constexpr long FRESH_GAP_FRAMES = 12;
    long mOnTimeFrames = 0;
    long mLastFreshFrame = std::numeric_limits<long>::min() / 2;
    long mFreshFrames = 0;
    std::vector<float> mOpponentTrack;
    long mFrame = 0;
    long mOpponentStartFrame = std::numeric_limits<long>::max();
    float mOpponentSpeed = 0.0f;
    float mSendTimer = 0.0f;
    float mFirstFinish = -1.0f;
    // The gap between the shown car and the opponent's own drive, a value a measured frame.
    std::vector<float> mTrackErrors;
    Ref<RtmView> mOwnView;
    RtmStateFollower mFollower;
    RtmMessages::PlayerState mLastSent;
    MultiplayerResult::EOutcome mOutcome = MultiplayerResult::EOutcome::ePending;
};

} // namespace vel::test
