#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRect.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <vector>

namespace vel
{

// Pages switched at once: exactly one is active and the tab buttons are recoloured.
class UITabControlType2 : public Behaviour
{
public:
    struct Config
    {
        static constexpr float MenuTranstitionTime = 0.2f;
        static constexpr float MenuDelayTime = 0.0f;
    };

    // Set by the scene.
    Ref<Transform> SoundController;
    std::vector<Ref<UIRect>> Widgets;
    std::vector<Ref<UIButton>> Buttons;
    Color ActivatedColor = Color::White();
    Color DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Start() override;

    void OnButton1Clicked() { Handle(0); }
    void OnButton2Clicked() { Handle(1); }
    void OnButton3Clicked() { Handle(2); }
    void OnButton4Clicked() { Handle(3); }
    // A press on the current tab does nothing; any other plays the sound and switches. An
    // index past the pages switches nothing but still becomes the current tab.
    void Handle(int aIndex);
    void SwitchTab(int aIndex);
    void PlayButtonSound() const { mSound.PlayButtonSound(); }

    int CurrentTabIndex() const { return mCurrentTabIndex; }

private:
    int mCurrentTabIndex = 0;
    MenuSoundRef mSound;
};

} // namespace vel
