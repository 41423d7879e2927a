#pragma once

namespace vel
{

class Camera;
class GameObject;
class Transform;
class UIButton;

// What the menu scene hands the builders of the garage and the career list: the menu object
// their components join, and the empty containers they fill (positions in root units).
struct MenuScenePanels
{
    GameObject* mMenuObject = nullptr;
    Transform* mRoot = nullptr;
    Transform* mSoundController = nullptr;
    Camera* mMainCamera = nullptr;
    Transform* mGarageDownMenu = nullptr;
    Transform* mGarageUpMenu = nullptr;
    Transform* mGarageLeftMenu = nullptr;
    Transform* mGaragePerformanceRating = nullptr;
    Transform* mGarageTuningMainMenu = nullptr;
    Transform* mGarageUnlockMenu = nullptr;
    Transform* mGarageChangeCarButtons = nullptr;
    UIButton* mGarageChangePrevButton = nullptr;
    UIButton* mGarageChangeNextButton = nullptr;
    Transform* mCarrierSelectionMenu = nullptr;
};

} // namespace vel
