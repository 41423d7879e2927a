#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/controls/IMenuSoundInterface.h"

namespace vel
{

class Transform;

// The interface-sound component found on a scene object, held weakly across frames.
class MenuSoundRef
{
public:
    MenuSoundRef() = default;
    // The first component on aObject's object that plays interface sounds; empty without one.
    explicit MenuSoundRef(const Transform* aObject);

    IMenuSoundInterface* Get() const;
    void PlayButtonSound() const
    {
        if (IMenuSoundInterface* sound = Get())
            sound->PlayButtonSound();
    }

private:
    Ref<Component> mComponent;
};

} // namespace vel
