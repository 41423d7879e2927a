/*
 * Finds the first component implementing the sound interface once, at construction, then casts the
 * weakly held component back to that interface on each use.
 */
#include "game/shell/controls/MenuSoundRef.h"

#include "engine/core/GameObject.h"

namespace vel
{

MenuSoundRef::MenuSoundRef(const Transform* aObject)
{
    if (!aObject)
        return;
    for (const auto& component : aObject->GetGameObject()->Components())
    {
        if (dynamic_cast<IMenuSoundInterface*>(component.get()))
        {
            mComponent = component.get();
            return;
        }
    }
}

IMenuSoundInterface* MenuSoundRef::Get() const
{
    return dynamic_cast<IMenuSoundInterface*>(mComponent.Get());
}

} // namespace vel
