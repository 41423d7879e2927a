#include "game/services/ZQVRewardedVideoManager.h"

namespace vel
{

namespace
{
std::shared_ptr<ZQVRewardedVideoManager>& Storage()
{
    static std::shared_ptr<ZQVRewardedVideoManager> sInstance;
    return sInstance;
}
} // namespace

ZQVRewardedVideoManager& ZQVRewardedVideoManager::Instance()
{
    if (!Storage())
        Storage() = std::make_shared<ZQVRewardedVideoManager>();
    return *Storage();
}

void ZQVRewardedVideoManager::SetInstance(std::shared_ptr<ZQVRewardedVideoManager> aInstance)
{
    Storage() = std::move(aInstance);
}

} // namespace vel
