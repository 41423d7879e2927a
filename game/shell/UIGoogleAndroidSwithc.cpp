/*
 * Sets its own object active or inactive from IsAndroid.
 */
#include "game/shell/UIGoogleAndroidSwithc.h"

#include "engine/core/GameObject.h"

namespace vel
{

void UIGoogleAndroidSwithc::Switch()
{
    GetGameObject()->SetActive(IsAndroid);
}

} // namespace vel
