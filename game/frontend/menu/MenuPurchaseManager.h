#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/controls/MenuSoundRef.h"

namespace vel
{

class IMenuManager;
class Transform;

// Unlocks the desert and city tracks and the evening and midnight light of each track for
// cash, stores the unlock and has the menu view redraw its locks.
class MenuPurchaseManager : public Behaviour
{
public:
    // Set by the scene.
    Ref<Transform> SoundController;

    void Start() override;

    void OnPurchaseDesertClicked();
    void OnPurchaseCityClicked();
    void OnPurchaseEvenningClicked();
    void OnPurchaseNightClicked();

    void CommonPurchaseProcess(int aCost);
    void CommonCantPurchaseProcess(int aCost);
    void PlayCashRegisterSound();

private:
    IMenuManager* MenuManagerInterface();
    // Charges aCost and stores the unlock through aUnlock; an unlock already owned is never
    // charged again, however fast its button is pressed.
    void Purchase(bool aOwned, int aCost, void (*aUnlock)());

    MenuSoundRef mSound;
};

} // namespace vel
