#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/time/DelayedInvoke.h"

#include <cstdint>

namespace vel
{

class Transform;
class UILabel;

// The game-services panel: sign in or out, and the leaderboard and achievement screens, which
// start a sign-in first while nobody is signed in.
class MenuGameServices : public Behaviour
{
public:
    static constexpr float ACTION_DELAY = 0.3f;

    // Set by the scene.
    Ref<Transform> SoundController;
    Ref<UILabel> LogInLabel;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void OnLogInButtonClicked();
    void OnLeaderboardsButtonClicked();
    void OnAchievementsButtonClicked();
    void OnAuthenticated(bool aSuccess);

private:
    void PlayButtonSound() const { mSound.PlayButtonSound(); }

    MenuSoundRef mSound;
    std::uint64_t mAuthenticatedHandler = 0;
    bool mSubscribed = false;
    DelayedInvoke mDelayed;
};

} // namespace vel
