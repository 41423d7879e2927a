#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"
#include "game/shell/controls/IMenuSoundInterface.h"
#include "game/shell/time/CoroutineThread.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVTimer.h"

#include <memory>
#include <string>
#include <string_view>

namespace vel
{

// The pre-race panel of an online race: both players face each other with name, car, rating,
// online wins, driver score, nitro and ready state. The player is made ready after 6 s unless
// it pressed ready first; quitting is fined for the first 16 s. Once both are ready the race
// controller runs its short countdown, which starts the race.
class UIMultiplayerStartMenu : public Behaviour
{
public:
    using Action = Function<void()>;
    using QuitAction = Function<void(bool aFreeQuit)>;

    struct Conf
    {
        static constexpr float MenuTranstitionTime = 0.18f;
        static constexpr float MenuDelayTime = 0.0f;
        static constexpr float ReadyTimeOut = 6.0f;
        static constexpr float QuitTimeOut = 16.0f;
    };
    static constexpr float RING_START_DELAY = 0.33f;
    static constexpr float RING_OVERRUN = 2.3f;
    static constexpr float COUNTDOWN_SECONDS = 4.0f;
    static constexpr float COUNTDOWN_SPEED = 1.1f;
    // A name longer than this is cut: the panel has room for no more.
    static constexpr std::size_t NAME_CHARACTERS = 16;

    Ref<GameObject> MainWidget;
    Ref<UISprite> ReadyTimeOutSprite;
    Ref<UISprite> QuitTimeOutSprite;
    Ref<GameObject> FreeToQuitWidget;
    Ref<GameObject> PenaltyQuitWidget;
    Ref<GameObject> ReadyButton;
    Ref<GameObject> BuyNitroButton;
    Ref<GameObject> FreeNitroWidget;
    Ref<GameObject> NitroPriceWidget;
    Ref<UILabel> PlayerReadyLabel, OpponentReadyLabel;
    Ref<UISprite> PlayerNitroSprite, OpponentNitroSprite;
    Ref<UILabel> PlayerLabel, OpponentLabel;
    Ref<UILabel> PlayerPerformanceRating, OpponentPerformanceRating;
    Ref<UILabel> PlayerMultiplayerRaceWins, OpponentMultiplayerRaceWins;
    Ref<UILabel> PlayerDriverScore, OpponentDriverScore;
    // The cars' side views, painted for the race in their owners' colours, with their names
    // under them. The pictures' names in the cars' atlas:
    static constexpr std::string_view PLAYER_VEHICLE_PICTURE = "PlayerVehicle";
    static constexpr std::string_view OPPONENT_VEHICLE_PICTURE = "OpponentVehicle";
    Ref<UISprite> PlayerVehicleSprite, OpponentVehicleSprite;
    Ref<UILabel> PlayerVehicleLabel, OpponentVehicleLabel;
    Ref<UITexture> PlayerAvatar, OpponentAvatar;
    Ref<UILabel> StartingLabel;

    void Awake() override;
    void OnDestroy() override;

    void Show(Action aOnBuyNitro, Action aOnReady, QuitAction aOnQuit, Action aTick);
    void Hide() { Hide(Conf::MenuTranstitionTime, Conf::MenuDelayTime); }
    void Hide(float aDuration, float aDelay);
    void SetPlayerNitro(bool aEnabled, bool aButtonEnabled);
    void SetOpponentNitro(bool aEnabled);
    void SetPlayerState(bool aReady);
    void SetOpponentState(bool aReady);
    void SetFreeQuitState(bool aFreeQuit);
    void SetStartingRaceState(bool aEnabled, Action aOnStartRace);
    void SetSoundInterface(IMenuSoundInterface* aSound) { mSound.Set(aSound); }
    void ClearAllEvents();

    void OnReadyButtonClicked();
    void OnQuitButtonClicked();
    void OnBuyNitroButtonClicked();

    bool Showed() const { return mShowed; }
    bool QuitIsFree() const { return mQuitTimeOut; }
    bool IsOpen() const;
    bool CountingDown() const { return mStartTimer && mStartTimer->IsRunning(); }

    // A player's name as the panel shows it: plain text in capitals, at most
    // NAME_CHARACTERS long, the guest text when empty.
    static std::string DisplayName(std::string_view aName);
    // Puts a peer's text on a label as it is: colour markup in it is never read.
    static void SetPlainText(UILabel* aLabel, const std::string& aText);

    static inline const Color NITRO_ON{0.0f, 1.0f, 1.0f, 1.0f};
    static inline const Color NITRO_OFF{84.0f / 255.0f, 84.0f / 255.0f, 84.0f / 255.0f, 1.0f};

private:
    ScaleAnimatedEnable& Animator();
    void ClearCallbacks();
    void StopTimeOuts();
    void DrainRing(CoroutineThread& aThread, const Ref<UISprite>& aRing, float aSeconds);
    void OnCountdownEnded();
    void UnsubscribeCountdown();

    Action mOnBuyNitro;
    Action mOnReady;
    Action mOnStartRace;
    QuitAction mOnQuit;
    CoroutineThread mReadyTimeOutAnimation;
    CoroutineThread mQuitTimeOutAnimation;
    CoroutineThread mTickWhileOpen;
    DelayedInvoke mReadyTimeOutDelayedInvoke;
    DelayedInvoke mQuitTimeOutDelayedInvoke;
    DelayedInvoke mRingStart;
    std::unique_ptr<ZQVTimer> mStartTimer;
    Event<>::HandlerId mCountdownEndId = 0;
    Event<std::int32_t>::HandlerId mCountdownSecondId = 0;
    std::unique_ptr<ScaleAnimatedEnable> mMainWidgetAE;
    InterfaceRef<IMenuSoundInterface> mSound;
    bool mShowed = false;
    bool mQuitTimeOut = false;
};

} // namespace vel
