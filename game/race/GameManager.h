#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/CarrierInfo.h"
#include "game/data/ECameraMode.h"
#include "game/interfaces/IGameManagerInterface.h"
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/shell/time/ZQVLongTimer.h"
#include "game/shell/time/ZQVTimer.h"

namespace vel
{

class Scene;
class CarrierModeManager;
class GameOverFlow;
class StartTimer;
class UIManager;
class CameraController;
class RoadManager;
class VehicleManager;
class IVehicleControlInterface;
class OpponentVehicleController;

// The race controller of every track scene: places the car, wires road, traffic, car, camera
// and input, runs the countdown and the race states, keeps the race frame time, the adaptive
// quality and the world shift, and scores speed, the oncoming lane and overtake combos.
class GameManager : public ZQVSingleManager<GameManager>, public IGameManagerInterface
{
public:
    enum class EGameState
    {
        eNothing = 0,
        eCountingForStart = 1,
        eRacing = 2,
        ePaused = 3,
        eGameOver = 4
    };

    static constexpr float PAUSED_TIME_SCALE = 0.00001f;
    static constexpr float WORLD_SHIFT_Z = 200.0f;
    static constexpr float WORLD_SHIFT = -400.0f;
    static constexpr float BUTTON_DELAY = 0.1f;
    static constexpr int FPS_CHECK_START = -60;
    static constexpr int FPS_CHECK_FRAMES = 11;

    // The race frame time, written first in every race frame.
    static inline float DeltaTime = 0.0f;

    // Set by the scene.
    Ref<GameObject> PlayerVehicle;
    Ref<GameObject> OpponentVehicle;
    Ref<GameObject> PlayCamera;
    bool AdjustTrafficDensity = false;
    int TrafficDensity = 16;
    // The quality check runs on phones only; tests switch it on.
    bool AdaptiveQualityEnabled = false;

    GameManager();

    int UpdatePriority() const override { return -1000; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool aPaused) override;
    void OnApplicationQuit() override;

    // IGameManagerInterface.
    Event<int>& OnScoreMultiplied() override { return mOnScoreMultiplied; }
    void ChangeCamera() override;
    float RemainingRaceTime() const override
    {
        return mRemainingRaceTimer ? mRemainingRaceTimer->Value() : 0.0f;
    }
    float RaceTime() const override;
    int RaceMode() const override { return 0; }
    int Score() const override { return static_cast<int>(mScore); }
    int OvertakeCombo() const override { return mOvertakeCombo; }

    void OnSceneLoaded(Scene& aScene);
    // Turns the opponent's car of an online race into its puppet.
    void OpponentVehicleSetup(GameObject* aVehcielObject);
    OpponentVehicleController* OpponentVehicleControl() const;
    void Init();
    void StartGame();
    void SetCameraMode(int aCameraMode);
    void SetCameraMode(ECameraMode aCameraMode);

    void StartRace();
    // Online, once both players are ready: the world runs and both cars start rolling while
    // the pre-race panel counts down; its end calls OnRaceStarted.
    void StartMultiplayerRace();
    void OnRaceStarted();
    void PauseRace(bool aMultiplayerModePause);
    void PauseTimers();
    void SetPausedState(bool aPaused);
    void ReloadGame();
    void LoadMainMenu() { LoadMainMenu(false); }
    void LoadMainMenu(bool aLoadCarrierMenu);

    // Scoring.
    void UpdateScore();
    void OnOvertake(bool aIsRight);

    // Wires a car and a camera by hand (scenes without the full race set-up); the race's own
    // set-up finds them itself.
    void Bind(IVehicleControlInterface* aVehicle, CameraController* aCamera);

    // Crash, continue and game over: the entries the crash and results work completes.
    // A heavy crash starts the camera's game-over flight and then, once per game over however
    // many crash frames follow, the continuation: CrashContinuation when set (extra life,
    // continue offer), else the end of the race.
    void OnPlayerVehicleCrashed(const Vector3& aImpact, bool aHeavyCrash);
    Function<void()> CrashContinuation;
    bool GameOverRunning() const { return mGameOverRunning; }
    // Hooks of the crash, continue and game-over flow (GameOverFlow beside this controller).
    void SetGameState(EGameState aState) { mGameState = aState; }
    void SetGameOver() { mGameOver = true; }
    void ResetFPSCheck() { mFPSCheckTimer = FPS_CHECK_START; }
    void ResetOvertakeCombo();
    void UnsubscribeVehicleCrash();
    void OnRaceTimerTicked();
    void ContinueGame(bool aResetVehicle);
    void GameOver();
    void OnGameOverWatchVideoButtonClicked();
    // Writes this race's figures into the results record.
    void FillGameOverInfo();

    // Read by the interface, the crash work and tests.
    EGameState GameState() const { return mGameState; }
    float ScoreValue() const { return mScore; }
    float ScoreMultiplier() const { return mScoreMultiplier; }
    int MaxOvertakeCombo() const { return mMaxOvertakeCombo; }
    int NumOfCrash() const { return mNumOfCrash; }
    bool IsGameOver() const { return mGameOver; }
    bool CancelGamePause() const { return mCancelGamePause; }
    void SetCancelGamePause(bool aCancel) { mCancelGamePause = aCancel; }
    bool PlayerVehicleCrashedNonInfiniteMode() const { return mPlayerVehicleCrashedNonInfiniteMode; }
    int FPSCheckTimer() const { return mFPSCheckTimer; }
    ZQVTimer* RemainingRaceTimer() const { return mRemainingRaceTimer.get(); }
    ZQVLongTimer* RaceTimerClock() const { return mRaceTimer.get(); }
    ZQVTimer* OvertakeComboTimer() const { return mOvertakeComboTimer.get(); }
    PlayerData::CarrierInfo* SelectedCarrierInfo() const { return mSelectedCarrierInfo; }
    IVehicleControlInterface* VehicleControl() const;
    UIManager* GetUIManager() const;
    StartTimer* GetStartTimer() const;
    CameraController* GetCameraController() const;
    RoadManager* GetRoadManager() const;
    VehicleManager* GetVehicleManager() const;

    // The level a scene races on: night scenes race on their day level.
    static std::string LevelNameOfScene(std::string_view aSceneName);
    // The distance of a distance mission in whole tenths of a mile (when racing in miles).
    static int MilesRoundedDistance(int aMeters);

private:
    void RetreiveDependicies();
    // The loading overlay's progress for the scene loader, none without the overlay.
    std::function<void(float)> LoadingProgress() const;
    // Every way out of an online race leaves its room.
    void LeaveOnlineRoom();
    void SetRaceTimeScale(float aScale);
    void UpdateDeltaTime();
    void UpdateAdaptiveQuality();
    void UpdateWorldShift();
    void UpdateModeTick();
    void UpdateFloatingDashboard();
    void HandleBackKey();
    void ClickThen(Function<void()> aAction);
    void ApplicationPaused();
    void SubscribeStartTimer();
    void UnsubscribeStartTimer();
    void PlaceFinishMarkers();
    void PlaceOnlineCars(const Vector3& aOwnStart, const Vector3& aOpponentStart, bool aLeader);

    EGameState mGameState = EGameState::eNothing;
    Ref<StartTimer> mStartTimer;
    Ref<CameraController> mCameraControl;
    IVehicleControlInterface* mVehicleControlInterface = nullptr;
    Ref<Component> mVehicleHost;
    Ref<RoadManager> mRoadManager;
    Ref<VehicleManager> mVehicleManager;
    Ref<UIManager> mUIManager;
    std::unique_ptr<ZQVTimer> mRemainingRaceTimer;
    // On double seconds: a float clock counting down from 43200 s loses about 2% of every
    // 0.02 s frame to rounding.
    std::unique_ptr<ZQVLongTimer> mRaceTimer;
    float mScore = 0.0f;
    float mScoreMultiplier = 1.0f;
    std::unique_ptr<ZQVTimer> mOvertakeComboTimer;
    int mOvertakeCombo = 0;
    int mMaxOvertakeCombo = 0;
    int mNumOfCrash = 0;
    bool mCancelGamePause = false;
    Event<int> mOnScoreMultiplied;
    int mFPSCheckTimer = FPS_CHECK_START;
    PlayerData::CarrierInfo* mSelectedCarrierInfo = nullptr;
    bool mPlayerVehicleCrashedNonInfiniteMode = false;
    bool mExtraLifeUsed = false;
    int mGameOverContinueCount = 1;
    bool mIwin = false;
    bool mGameOver = false;

    Event<Scene&>::HandlerId mSceneLoadedId = 0;
    Event<>::HandlerId mStartTimerCompleteId = 0;
    Event<Vector3, bool>::HandlerId mCrashId = 0;
    Event<bool>::HandlerId mOvertakeId = 0;
    bool mInitiated = false;
    bool mSceneLoaded = false;
    bool mGameOverRunning = false;
    DelayedInvoke mCrashContinuation;
    Ref<GameOverFlow> mGameOverFlow;
    Ref<CarrierModeManager> mCarrierModeManager;
    Ref<OpponentVehicleController> mOpponentVehicleController;
    // A delayed button action is waiting: a second press or key acts not again.
    bool mActionPending = false;
    bool mLeaving = false;
};

} // namespace vel
