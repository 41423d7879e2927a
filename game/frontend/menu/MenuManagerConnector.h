#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/time/DelayedInvoke.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vel
{

class Camera;
class IMenuManager;
class MenuCarrierManager;
class MenuRaceSetup;
class MenuShowroomCamera;
class Transform;
class UISaveLoad;
struct UIImage;

// The menu scene's controller: joins the view's events to the player data, the race settings
// and the scene loader, and pushes the stored values into the view at every visit. The race
// set-up and the showroom camera are parts of their own; the scene binds their handlers here.
class MenuManagerConnector : public Behaviour
{
public:
    // Set by the scene.
    Ref<Camera> MainCamera;
    Ref<Transform> SoundController;
    std::shared_ptr<UIImage> AvatarGuestTexture;
    float GarageCameraDistance = -4.0f;
    float MenuCameraDistance = -5.8f;
    float GarageCameraStrafe = -0.5f;
    float GarageCameraUp = 0.1f;
    float GarageCameraFOV = 30.0f;

    static constexpr float MENU_FOV = 63.0f;
    static constexpr float MENU_NEAR_CLIP = 1.1f;
    static constexpr float GARAGE_NEAR_CLIP = 3.2f;
    static constexpr float CAMERA_TWEEN_TIME = 0.1f;
    static constexpr float WHAT_IS_NEW_DELAY = 4.0f;

    MenuManagerConnector();
    ~MenuManagerConnector() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitMenuManager();
    // A sign-in answer (also a sign-out): the header and the statistics panel show the player's
    // name, or the guest's name and picture.
    void OnGameServiceAuthenticated(bool aOkkay);
    // After a cloud save was written into the player data: the view's figures, the high scores,
    // the settings, the labels (the language may have changed) and the showroom car again, then
    // home.
    void OnGameLoadedFromCloud();
    void SetMenuHighScores();
    void ZoomCamera(bool aGarageMode, std::function<void()> aOnComplete);
    void PlayButtonSound() { mSound.PlayButtonSound(); }
    // After an update: what is new, once, unless another box is showing.
    static void ShowWhatIsNew();

    // Scenario handlers bound to the choice buttons.
    void SelectCarrierMode();
    void SelectInfiniteMode();
    void SelectTimeMode();
    void SelectFreeMode();
    void SelectMultiplayerMode();
    void SelectOneWay();
    void SelectTwoWay();
    void SelectHiwghay();
    void SelectDesert();
    void SelectCity();
    void SelectWinter();
    void SelectMorning();
    void SelectEvening();
    void SelectMidnightg();
    void SelectRandomRace();
    void SelectFriendRace();
    void SetTraffic();
    void SetNitro();

    IMenuManager* MenuManagerInterface() const;

    // Career: the chosen mission's texts, and the mission list opened on the furthest mission.
    void SetCarrierRaceInfo();
    void OnCarrierRaceInfo(const std::string& aLevel, int aTimeOfDay, int aWay);
    void OnCarrierModeSelected();

private:
    friend class MenuRaceSetup;
    friend class MenuShowroomCamera;

    void RefreshScenarioLine();
    void OnTimeOfDayChanged(int aIndex);
    void OnLoadGame(const std::function<void(float)>& aProgress);
    void SwitchMainCamera(bool aOn);
    void ShowPlayerInfo();

    MenuCarrierManager* CarrierManager() const;

    // The cloud-save panel is made when first opened and outlives the menu: it is looked for
    // now and then until found, and let go with the menu.
    void WatchCloudSave();

    std::unique_ptr<MenuRaceSetup> mRaceSetup;
    std::unique_ptr<MenuShowroomCamera> mCamera;
    MenuSoundRef mSound;
    DelayedInvoke mDelayed;
    Ref<UISaveLoad> mCloudSave;
    std::uint64_t mCloudSaveHandler = 0;
    int mCloudSaveLookupFrames = 0;
    std::uint64_t mAuthenticatedHandler = 0;
    bool mAuthenticatedSubscribed = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vel
