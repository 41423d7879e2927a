/*
 * Sets the object's active state from the IsAndroid flag.
 */
#include "game/shell/controls/UIGoogleAndroidSwithc.h"

#include "engine/core/GameObject.h"

namespace vel
{

void UIGoogleAndroidSwithc::Switch()
{
    GetGameObject()->SetActive(IsAndroid);
}

} // namespace vel
