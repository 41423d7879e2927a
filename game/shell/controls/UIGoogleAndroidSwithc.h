#pragma once

#include "engine/core/Behaviour.h"

namespace vel
{

// Shows its object only on Android builds (IsAndroid is scene data).
class UIGoogleAndroidSwithc : public Behaviour
{
public:
    bool IsAndroid = true;

    void Awake() override { Switch(); }
    void Switch();
};

} // namespace vel
