#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/animation/ScaleAnimatedEnable.h"
#include "game/shell/controls/MenuSoundRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace vel
{

// Up to four pages behind a row of tab buttons: a page pops open under a fading highlight;
// pressing the open tab closes it, another tab closes the open page first.
class UITabControl : public Behaviour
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
    std::vector<Ref<Transform>> ButtonTransforms;
    Ref<UIRect> CurrentActiveSprite;

    void Start() override;

    void OnButton1Clicked() { Handle(0); }
    void OnButton2Clicked() { Handle(1); }
    void OnButton3Clicked() { Handle(2); }
    void OnButton4Clicked() { Handle(3); }
    void Handle(int aIndex);
    void Show(int aIndex, float aDuration, float aDelay, std::function<void()> aOnComplete);
    void Hide(int aIndex, float aDuration, float aDelay, std::function<void()> aOnComplete);
    void PlayButtonSound() const { mSound.PlayButtonSound(); }

    // Open: its pop-in has completed and its pop-out has not.
    bool IsOpen(int aIndex) const;

private:
    bool ValidIndex(int aIndex) const;

    std::vector<std::unique_ptr<ScaleAnimatedEnable>> mWidgetsAEs;
    std::unique_ptr<FadeAnimatedEnable> mCurrentActiveSpriteAE;
    std::vector<bool> mActiveWidgets;
    MenuSoundRef mSound;
};

} // namespace vel
