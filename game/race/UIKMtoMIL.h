#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "game/data/EUnitSystem.h"

namespace vel
{

// Writes the distance or speed unit caption of the player's unit setting.
class UIKMtoMIL : public Behaviour
{
public:
    // Set by the scene.
    Ref<UILabel> label;
    bool isSpeed = false;
    bool changeOnEnable = false;

    void Start() override;
    void OnEnable() override;
    void Change();
    static const char* Caption(EUnitSystem aUnits, bool aIsSpeed);

private:
    bool mStarted = false;
};

} // namespace vel
