#pragma once

#include <functional>
#include <memory>

namespace vel
{

// The rewarded-video facade the race reaches. Until the advert networks are built the
// default answers "not available" and reports every show as not watched.
class ZQVRewardedVideoManager
{
public:
    virtual ~ZQVRewardedVideoManager() = default;

    static ZQVRewardedVideoManager& Instance();
    // Replaces the facade (the advert subsystem, or a test); null restores the default.
    static void SetInstance(std::shared_ptr<ZQVRewardedVideoManager> aInstance);

    virtual bool IsVideoAvaliable() const { return false; }
    virtual void LoadVideo() {}
    // aOnDone(true) only when the video was watched to the end.
    virtual void ShowVideo(std::function<void(bool)> aOnDone)
    {
        if (aOnDone)
            aOnDone(false);
    }
};

} // namespace vel
