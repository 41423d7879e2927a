#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerData.h"
#include "game/interfaces/InterfaceRef.h"
#include "game/shell/controls/MenuSoundRef.h"
#include "game/shell/controls/UISliderMinMax.h"
#include "game/shell/controls/ZQVColorPicker.h"
#include "game/shell/time/DelayedInvoke.h"
#include "game/vehicle/look/ReflectionVehicleSetup.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vel
{

class IMenuManager;
class IVehicleControlInterface;
class IVehicleSetupInterface;
class ScaleAnimatedEnable;
class Transform;
class UIRect;

// The garage panel: the shown car's sheet, buying it, engine, brake and handling upgrades,
// free tuning, paid body and rim paint with a live preview, the plate and the performance
// run that rates the car. Every change is stored at once in the car's record and the cash.
class UIGarage : public Behaviour
{
public:
    static constexpr float FIRST_RUN_DELAY = 0.5f;
    static constexpr float RUN_DELAY = 0.3f;
    static constexpr float PAINT_BUTTONS_TIME = 0.05f;
    static constexpr float RUN_STEP = 0.01f;
    static constexpr float RUN_MAX_SECONDS = 150.0f;
    static constexpr float ENGINE_RANGE = 700.0f;
    static constexpr float BRAKE_RANGE = 250.0f;
    static constexpr float HANDLING_RANGE = 1.5f;

    // Set by the scene.
    Ref<Transform> SoundController;
    Ref<UISliderMinMax> EngineLevelSlider, BrakeLevelSlider, HandlingLevelSlider;
    Ref<UILabel> EngineCylinderLabel, EngineTypelabel, TransmissionLabel;
    Ref<UILabel> PowerLabel, PowerRPM, TorqueLabel, TorqueRPM, EngineSizeLabel, DriveTerrainLabel, MassLabel;
    Ref<UILabel> PlateLabel;
    Ref<UILabel> EngineUpgradeLevel, BrakeUpgradeLevel, HandlingUpgradeLevel;
    Ref<UILabel> EngineUpgradePrice, BrakeUpgradePrice, HandlingUpgradePrice;
    Ref<UIButton> EngineUpgradeButton, BrakeUpgradeButton, HandlingUpgradeButton;
    Ref<UISprite> EngineUpgratedSprite, BrakeUpgratedSprite, HandlingUpgratedSprite;
    Ref<UILabel> VehiclePriceLabel;
    Ref<UISprite> VehiclePriceLabelUnit;
    Ref<UIProgressBar> GearRatioTuneSlider;
    Ref<UILabel> RideHeightTuneLabel, FrontCamberTuneLabel, RearCamberTuneLabel;
    Ref<UILabel> BodyPaintPrice, RimPaintPrice;
    Ref<ZQVColorPicker> BodyColorPicker, RimColorPicker;
    Ref<UIRect> BodyColorChangeButtons, RimColorChangeButtons;
    Ref<UILabel> AccLabel, BrakingLabel, TopSpeedLabelPF, PerfAccTimeLabel, PerfBrakeTimeLabel,
        PerfHandlingLabel, PerfTopSpeedLabel, PerformanceRatingValueLabel;
    // The plate's input field: its value is what the plate button submits.
    Ref<UIInput> PlateInput;
    // The shown car's name.
    Ref<UILabel> VehicleNameLabel;
    // Labels whose text is a runtime message, set again on every language change.
    std::vector<std::pair<Ref<UILabel>, std::string (*)()>> MessageLabels;

    Event<const std::string&> OnVehiclePurchasedEvent;

    UIGarage();
    ~UIGarage() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetVehicle(IVehicleControlInterface* aVehicle, PlayerData::VehicleInfo* aVehicleInfo,
                    ReflectionVehicleSetup* aReflectionVehicleSetup, bool fistVehicleOnSceneLoad);
    void RefreshVehiclePropertiesUIData(bool fistVehicleOnSceneLoad);
    void RefreshVehicleTunningUIData();
    void RefreshUIData(bool fistVehicleOnSceneLoad);
    void RefreshLocalizedUIData();
    void OnGarageEnter();

    void OnPurchaseVehicleButtonClicked();
    void OnEngineUpgradeButtonClicked();
    void OnBrakeUpgradeButtonClicked();
    void OnHandlingUpgradeButtonClicked();
    void CommonCantPurchaseProcess(int aCost, bool aIsUpgrade);

    void OnDecreaseGearRatioButtonClicked();
    void OnIncreaseGearRatioButtonClicked();
    void OnDecreaseRideHeightButtonClicked();
    void OnIncreaseRideHeightButtonClicked();
    void OnDecreaseFrontCamberButtonClicked();
    void OnIncreaseFrontCamberButtonClicked();
    void OnDecreaseRearCamberButtonClicked();
    void OnIncreaseRearCamberButtonClicked();

    void OnBodyColorChanged(bool aChanged, const Color& aColor);
    void OnRimColorChanged(bool aChanged, const Color& aColor);
    void OnAcceptBodyColorButtonClicked();
    void OnRejectBodyColorButtonClicked();
    void OnAcceptRimColorButtonClicked();
    void OnRejectRimColorButtonClicked();
    void RejectBodyColor();
    void RejectRimColor();
    // Puts the stored plate back on the car and the field (a typed plate never submitted).
    void RejectPlate();
    // Every unpaid or unsubmitted preview goes: the stored paint and plate are back on the car.
    void RejectPreviews();

    void OnPlateButtonClicked();

    // Measures the bound car now when no performance record exists yet, so the career menu
    // and the rating always read one.
    void EnsurePerformanceData();

    void PlayButtonSound();
    void PlaySetupSound();
    void PlayCashRegisterSound();

    IMenuManager* MenuManagerInterface();
    IVehicleControlInterface* Vehicle() const;
    PlayerData::VehicleInfo* VehicleInfo() const { return mVehicleInfo; }
    bool BodyPreviewPending() const { return mBodyPreviewPending; }
    bool RimPreviewPending() const { return mRimPreviewPending; }

private:
    struct UpgradeRow;
    void RefreshUpgradeRow(const UpgradeRow& aRow);
    void BuyUpgrade(const UpgradeRow& aRow);
    UpgradeRow EngineRow() const;
    UpgradeRow BrakeRow() const;
    UpgradeRow HandlingRow() const;
    bool Spend(int aCost);
    void AfterSetupChange();
    // One free tuning step: nothing at the bound, else the step, the value read back stored,
    // and the floor reflection given the same.
    void Tune(const std::function<bool(const IVehicleSetupInterface&)>& aAtBound,
              const std::function<void(IVehicleSetupInterface&)>& aStep,
              const std::function<void(const IVehicleSetupInterface&, PlayerData::VehicleInfo&)>& aStore,
              const std::function<void(const IVehicleSetupInterface&, ReflectionVehicleSetup&)>& aMirror);
    void StepRideHeight(int aStep);
    void StepCamber(bool aFront, float aStep);
    void SchedulePerformanceRun(float aDelay);
    void RunPerformance(IVehicleControlInterface& aVehicle);
    void AcceptColor(bool aBody);
    void RejectColor(bool aBody);
    void ShowColorButtons(bool aBody, bool aShow, float aDuration, float aDelay);
    // The picker position to show for a stored one: inside the picture, or for a position
    // never set, the picture's point nearest the car's own colour.
    Vector2 PickerPositionFor(bool aBody, const Vector2& aStored) const;
    void SubscribePickers();
    IVehicleSetupInterface* Setup() const;
    ReflectionVehicleSetup* Reflection() const;

    InterfaceRef<IVehicleControlInterface> mVehicle;
    InterfaceRef<IVehicleSetupInterface> mVehicleSetup;
    PlayerData::VehicleInfo* mVehicleInfo = nullptr;
    Ref<ReflectionVehicleSetup> mReflectionVehicleSetup;
    std::unique_ptr<ScaleAnimatedEnable> mBodyColorChangeButtonsAE;
    std::unique_ptr<ScaleAnimatedEnable> mRimColorChangeButtonsAE;
    MenuSoundRef mSound;
    InterfaceRef<IMenuManager> mMenuManagerInterface;
    bool mMenuManagerLooked = false;
    // Runs of the car now bound; a new car cancels them.
    DelayedInvoke mPerformanceRuns;
    // Set by a touch on a picker, cleared by accept or reject: only a pending preview is paid.
    bool mBodyPreviewPending = false;
    bool mRimPreviewPending = false;
    Event<bool, Color>::HandlerId mBodyPickerHandler = 0;
    Event<bool, Color>::HandlerId mRimPickerHandler = 0;
};

} // namespace vel
