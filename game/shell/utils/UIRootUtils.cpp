/*
 * Works out the interface root's width and height in root units from the screen's proportions and
 * keeps them in static state. Width, Height and RootCoordinates run Calculate first, which does
 * its work once until Reset. Awake registers the root, so it has to come before the first
 * Calculate for the root's own height to be used.
 */
#include "game/shell/utils/UIRootUtils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace vel
{

void UIRootUtils::Awake()
{
    mUIRoot = GetComponent<UIRoot>();
    if (!mUIRoot.Get())
        Log::Warning("UIRootUtils: no interface root on '" + GetGameObject()->Name() + "'");
}

void UIRootUtils::Calculate()
{
    if (mCalculated)
        return;
    const UIRoot* root = mUIRoot.Get();
    if (!root)
        Log::Warning("UIRootUtils: no interface root registered; using a height of 720");
    const float height = static_cast<float>(root ? root->ManualHeight() : DEFAULT_HEIGHT);
    const float screenWidth = static_cast<float>(UISystem::Instance().ScreenWidth());
    const float screenHeight = static_cast<float>(UISystem::Instance().ScreenHeight());
    // Without a screen height there is no ratio to form, so both extents take the root height.
    if (!(screenHeight > 0.0f))
    {
        mWidth = height;
        mHeight = height;
    }
    else
    {
        // With a root height of 720 and a screen of 1125 by 1440, the ratio is 0.5, and the width
        // of 562.5 is rounded up to 563.
        const float unitsPerPixel = height / screenHeight;
        mWidth = std::ceil(unitsPerPixel * screenWidth);
        mHeight = std::ceil(unitsPerPixel * screenHeight);
    }
    mCalculated = true;
}

float UIRootUtils::Width()
{
    Calculate();
    return mWidth;
}

float UIRootUtils::Height()
{
    Calculate();
    return mHeight;
}

Vector3 UIRootUtils::RootCoordinates(const Vector3& aWorldCoordinates)
{
    Calculate();
    const UIRoot* root = mUIRoot.Get();
    return root ? root->GetTransform()->InverseTransformPoint(aWorldCoordinates) : aWorldCoordinates;
}

void UIRootUtils::Reset()
{
    mUIRoot.Reset();
    mWidth = 0.0f;
    mHeight = 0.0f;
    mCalculated = false;
}

} // namespace vel
