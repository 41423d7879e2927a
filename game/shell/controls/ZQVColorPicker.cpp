/*
 * Turns the thumb's place over a spectrum picture into a colour and reports it to listeners. A
 * press or drag moves the thumb through UpdateThumbPosition, GetColor samples the picture below
 * it, and SetValue stores and publishes the result. Awake has to run first, because it caches the
 * transform, widget and picture that the other steps read. The thumb's local position is the only
 * record of the choice, so the colour is recomputed from it after each move.
 */
#include "game/shell/controls/ZQVColorPicker.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace vel
{
namespace
{
// Rows of the picture are stored top first; (0, 0) is its bottom-left corner.
Color Texel(const UIImage& aImage, int aX, int aY)
{
    const int x = std::clamp(aX, 0, aImage.mWidth - 1);
    const int y = std::clamp(aY, 0, aImage.mHeight - 1);
    // The flip maps bottom-up y to top-first storage: in a picture 4 rows high, y 0 reads stored
    // row 3. The factor 4 is the bytes per RGBA texel.
    const std::size_t at = (static_cast<std::size_t>(aImage.mHeight - 1 - y) * aImage.mWidth + x) * 4;
    return {aImage.mRgba[at] / 255.0f, aImage.mRgba[at + 1] / 255.0f, aImage.mRgba[at + 2] / 255.0f,
            aImage.mRgba[at + 3] / 255.0f};
}

Color Lerp(const Color& aA, const Color& aB, float aT)
{
    return {aA.r + (aB.r - aA.r) * aT, aA.g + (aB.g - aA.g) * aT, aA.b + (aB.b - aA.b) * aT,
            aA.a + (aB.a - aA.a) * aT};
}

Color SampleBilinear(const UIImage& aImage, float aU, float aV)
{
    // Subtracting half a texel puts sample points on texel centres: at width 4, aU 0.5 gives x
    // 1.5, an equal mix of columns 1 and 2.
    const float x = std::clamp(aU, 0.0f, 1.0f) * aImage.mWidth - 0.5f;
    const float y = std::clamp(aV, 0.0f, 1.0f) * aImage.mHeight - 0.5f;
    // A plain cast would round -0.5 to 0 and make the fraction negative; floor gives -1, which
    // Texel clamps to the edge column.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const Color bottom = Lerp(Texel(aImage, x0, y0), Texel(aImage, x0 + 1, y0), fx);
    const Color top = Lerp(Texel(aImage, x0, y0 + 1), Texel(aImage, x0 + 1, y0 + 1), fx);
    return Lerp(bottom, top, fy);
}
} // namespace

void ZQVColorPicker::Awake()
{
    if (UIWidget* thumbWidget = thumb.Get())
        thumbTrans = thumbWidget->GetTransform();
    uiWidget = GetComponent<UIWidget>();
    if (UITexture* spectrum = colorSpectrum.Get())
        texture = spectrum->Image();
    // Publishes the starting colour, so listeners already attached get an unpressed event here.
    SetValue(GetColor());
    mPressed = false;
}

// Clears mPressed after the event, so the drags that follow a touch-down report false.
void ZQVColorPicker::SetValue(const Color& aColor)
{
    mValue = aColor;
    OnColorChangeEvent.Invoke(mPressed, aColor);
    mPressed = false;
}

Vector2 ZQVColorPicker::ThumbPosition() const
{
    const Transform* transform = thumbTrans.Get();
    if (!transform)
        return {};
    const Vector3 local = transform->LocalPosition();
    return {local.x, local.y};
}

void ZQVColorPicker::SetThumbPosition(const Vector2& aPosition)
{
    if (Transform* transform = thumbTrans.Get())
        transform->SetLocalPosition(Vector3(aPosition.x, aPosition.y, 0.0f));
    SetValue(GetColor());
}

Color ZQVColorPicker::GetColor() const
{
    const UIWidget* widget = uiWidget.Get();
    // Also keeps the divisions below away from a zero width or height.
    if (!texture || texture->mRgba.empty() || !widget || widget->Width() <= 0 || widget->Height() <= 0)
        return Color::White();
    const Vector2 position = ThumbPosition();
    const float width = static_cast<float>(widget->Width());
    const float height = static_cast<float>(widget->Height());
    // Local (0, 0) counts as the widget's centre: at width 200, x -100 gives 0 and x 100 gives 1.
    return SampleBilinear(*texture, (position.x + width * 0.5f) / width,
                          (position.y + height * 0.5f) / height);
}

void ZQVColorPicker::UpdateThumbPosition()
{
    Transform* transform = thumbTrans.Get();
    const UIWidget* widget = uiWidget.Get();
    const UIRoot* root = UIRoot::Find(*GetTransform());
    if (!transform || !widget || !root || !transform->Parent())
        return;
    const UISystem& system = UISystem::Instance();
    const Vector2 touch = system.LastTouchPosition();
    const Vector2 pixel(std::clamp(touch.x, 0.0f, static_cast<float>(system.ScreenWidth())),
                        std::clamp(touch.y, 0.0f, static_cast<float>(system.ScreenHeight())));
    // The thumb's local position is relative to its parent, so the touch is converted into that
    // space before it is limited to the widget's half size.
    Vector3 local = root->ScreenToLocal(pixel, *transform->Parent());
    const float halfWidth = static_cast<float>(widget->Width()) / 2.0f;
    const float halfHeight = static_cast<float>(widget->Height()) / 2.0f;
    local.x = std::clamp(local.x, -halfWidth, halfWidth);
    local.y = std::clamp(local.y, -halfHeight, halfHeight);
    local.z = 0.0f;
    transform->SetLocalPosition(local);
}

void ZQVColorPicker::OnPress(bool aPressed)
{
    if (!aPressed)
        return;
    // Has to be set before SetValue, which passes it on and resets it.
    mPressed = true;
    UpdateThumbPosition();
    SetValue(GetColor());
}

void ZQVColorPicker::OnDrag(const Vector2&)
{
    UpdateThumbPosition();
    SetValue(GetColor());
}

} // namespace vel
