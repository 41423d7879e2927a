#pragma once

// The racing driver of the race benchmarks and the frame-budget tests: full throttle, and the
// lane with the most room ahead, steered with the turn buttons as a player would. After a
// crash it takes the offer to go on once the car has stood a second. A test of the crash
// frames makes it seek the traffic instead, and leave the offers to run out.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/race/GameManager.h"
#include "game/services/GameServiceInterface.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/controls/IOManager.h"
#include "game/world/road/RoadInfo.h"
#include "game/world/road/RoadManager.h"
#include "game/world/traffic/AIVehicle.h"
#include "game/world/traffic/VehicleManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vel
{

// A returning player's store: every value a race's end adds to was written by an earlier race.
// (The first race end on a fresh store adds those keys, allocating for them that once.)
inline void WriteEarlierRace()
{
    PlayerData& player = PlayerData::Instance();
    player.GameStat().Reset();
    player.SetCash(player.Cash());
    player.SetGold(player.Gold());
    player.SetMaxInfiniteScoreOneWay(player.MaxInfiniteScoreOneWay());
    player.SetMaxInfiniteScoreTwoWay(player.MaxInfiniteScoreTwoWay());
    player.SetMaxTimeScoreOneWay(player.MaxTimeScoreOneWay());
    player.SetMaxTimeScoreTwoWay(player.MaxTimeScoreTwoWay());
    for (const char* board :
         {"DRIVER", "DISTANCE", "COMBO", "TIME_ONE", "TIME_TWO", "INFINITE_ONE", "INFINITE_TWO"})
        PlayerPrefsCryp::SetLong(GameServiceInterface::LocalKey(board), 0, PlayerData::Password());
}

class RaceAutopilot
{
public:
    void Drive()
    {
        auto* car = Object::FindObjectOfType<PlayerVehicleController>();
        auto* road = Object::FindObjectOfType<RoadManager>();
        VehicleManager* traffic = GameManager::Instance().GetVehicleManager();
        IOManager& input = IOManager::Instance();
        input.OnThrottlePressed();
        // After a crash the race offers to go on; the autopilot takes it once the car has stopped.
        GameManager& race = GameManager::Instance();
        if (race.GameState() == GameManager::EGameState::eNothing && mRaced)
        {
            if (!mTakeOffers)
                return;
            if (++mCrashFrames == CRASH_PAUSE_FRAMES)
            {
                ++mCrashes;
                race.ContinueGame(true);
                mCrashFrames = 0;
            }
            return;
        }
        mRaced = mRaced || race.GameState() == GameManager::EGameState::eRacing;
        if (!car || !road || !traffic || !road->Rearmost())
            return;
        const Vector3 position = car->GetTransform()->Position();
        const RoadInfo& tile = *road->Rearmost();
        const float tileX = tile.GetTransform()->Position().x;
        std::array<float, RoadInfo::LANE_COUNT> room{};
        room.fill(LOOK_AHEAD);
        for (const auto& [id, ref] : traffic->OnRoad())
        {
            const AIVehicle* other = ref.Get();
            if (!other)
                continue;
            const Vector3 p = other->GetTransform()->Position();
            const float ahead = p.z - position.z;
            if (ahead < -6.0f || ahead > LOOK_AHEAD)
                continue;
            for (int lane = 0; lane < RoadInfo::LANE_COUNT; ++lane)
                if (std::abs(p.x - (tileX + tile.Lines()[static_cast<std::size_t>(lane)])) < 2.2f)
                    room[static_cast<std::size_t>(lane)] =
                        std::min(room[static_cast<std::size_t>(lane)], std::max(0.0f, ahead));
        }
        // Stay unless another lane has clearly more room; prefer the nearer lanes.
        int best = mLane;
        for (int lane = 0; lane < RoadInfo::LANE_COUNT && mSeekTraffic; ++lane)
            if (room[static_cast<std::size_t>(lane)] < room[static_cast<std::size_t>(best)])
                best = lane;
        for (int lane = 0; lane < RoadInfo::LANE_COUNT && !mSeekTraffic; ++lane)
        {
            const float score = room[static_cast<std::size_t>(lane)] - 4.0f * std::abs(lane - mLane);
            const float bestScore = room[static_cast<std::size_t>(best)] - 4.0f * std::abs(best - mLane);
            if (score > bestScore + 8.0f)
                best = lane;
        }
        mLane = best;
        const float target = tileX + tile.Lines()[static_cast<std::size_t>(mLane)];
        const float error = target - position.x;
        input.OnTurnLeftReleased();
        input.OnTurnRightReleased();
        if (error > 0.4f)
            input.OnTurnRightPressed();
        else if (error < -0.4f)
            input.OnTurnLeftPressed();
        ++mLaneFrames[static_cast<std::size_t>(mLane)];
    }
    int Crashes() const { return mCrashes; }
    // Steers into the lane with the nearest car ahead.
    void SetSeekTraffic(bool aSeek) { mSeekTraffic = aSeek; }
    // Whether a crash's offer to go on is taken (else it runs out).
    void SetTakeOffers(bool aTake) { mTakeOffers = aTake; }
    int LanesUsed() const
    {
        return static_cast<int>(
            std::count_if(mLaneFrames.begin(), mLaneFrames.end(), [](long n) { return n > 0; }));
    }

private:
    static constexpr float LOOK_AHEAD = 90.0f;
    static constexpr int CRASH_PAUSE_FRAMES = 60;
    int mLane = 1;
    int mCrashFrames = 0;
    int mCrashes = 0;
    bool mRaced = false;
    bool mSeekTraffic = false;
    bool mTakeOffers = true;
    std::array<long, RoadInfo::LANE_COUNT> mLaneFrames{};
};

} // namespace vel
