#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vel
{

// The game-services facade as the race uses it: leaderboard posts. Until the platform
// services are built the default keeps each board's best score in the local store.
class GameServiceInterface
{
public:
    virtual ~GameServiceInterface() = default;

    static GameServiceInterface& Instance();
    // Replaces the facade (the services subsystem, or a test); null restores the default.
    static void SetInstance(std::shared_ptr<GameServiceInterface> aInstance);

    // Fire and forget.
    virtual void ReportScore(std::string_view aLeaderboard, std::int64_t aScore);
    // The best score kept locally for a board; -1 when none.
    virtual std::int64_t LocalBestScore(std::string_view aLeaderboard) const;

    static std::string LocalKey(std::string_view aLeaderboard);
};

} // namespace vel
