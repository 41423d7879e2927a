/*
 * Turns a name looked up in the atlas into textured quads for the widget's rectangle, stretched,
 * tiled, nine-sliced or partly filled as the type asks. The setters store a value and call
 * MarkChanged; the quads themselves are made in Fill, which looks the name up again each time it
 * runs. Without an atlas, or with a name the atlas lacks, Fill adds nothing.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace vel
{

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> aAtlas)
{
    mAtlas = std::move(aAtlas);
    MarkChanged();
}

void UISprite::SetSpriteName(const std::string& aName)
{
    if (aName == mSpriteName)
        return;
    mSpriteName = aName;
    if (mAtlas && !aName.empty() && !mAtlas->Find(aName))
        Log::Warning("UISprite: no sprite named '" + aName + "' in the atlas");
    MarkChanged();
}

void UISprite::SetType(EUISpriteType aType)
{
    mType = aType;
    MarkChanged();
}

void UISprite::SetFillDirection(EUIFillDirection aDirection)
{
    mFillDirection = aDirection;
    MarkChanged();
}

void UISprite::SetFillAmount(float aAmount)
{
    // The clamped value is compared, so going from 1.0 to 1.5 changes nothing and marks nothing.
    const float amount = std::clamp(aAmount, 0.0f, 1.0f);
    if (amount != mFillAmount)
    {
        mFillAmount = amount;
        MarkChanged();
    }
}

void UISprite::SetInvert(bool aInvert)
{
    mInvert = aInvert;
    MarkChanged();
}

void UISprite::SetFillCenter(bool aFill)
{
    mFillCenter = aFill;
    MarkChanged();
}

void UISprite::MakePixelPerfect()
{
    if (const UISpriteData* sprite = mAtlas ? mAtlas->Find(mSpriteName) : nullptr)
        SetDimensions(sprite->mWidth, sprite->mHeight);
}

UITextureSource UISprite::Texture() const
{
    if (!mAtlas)
        return {};
    return {
        mAtlas->TextureKey(), mAtlas->Width(), mAtlas->Height(), mAtlas->HeldPixels().data(), false, nullptr,
        mAtlas.get()};
}

void UISprite::Fill(UIGeometry& aOut, const UIFillContext& aContext)
{
    const UISpriteData* sprite = mAtlas ? mAtlas->Find(mSpriteName) : nullptr;
    if (!sprite)
        return;
    float color[4];
    VertexColor(color);
    const float aw = static_cast<float>(mAtlas->Width()), ah = static_cast<float>(mAtlas->Height());
    // Rect y grows upward while v grows downward from the picture's top row, so the lower edge
    // takes the larger v. A sprite at mY 10, 20 high, in a 100 high atlas gets v 0.3 below and 0.1
    // above.
    const UIRectF uv{sprite->mX / aw, (sprite->mY + sprite->mHeight) / ah, (sprite->mX + sprite->mWidth) / aw,
                     sprite->mY / ah};
    const Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const UIRectF rect{r.x, r.y, r.x + r.width, r.y + r.height};
    switch (mType)
    {
    case EUISpriteType::eSimple:
        aOut.AddQuad(rect, uv, color);
        break;
    case EUISpriteType::eFilled:
        aOut.AddFilled(rect, uv, color, mFillDirection, mFillAmount, mInvert);
        break;
    case EUISpriteType::eTiled:
    {
        // Tiles keep their pixel size on screen.
        const float k = 1.0f / aContext.mPixelsPerUnit;
        aOut.AddTiled(rect, sprite->mWidth * k, sprite->mHeight * k, uv, color);
        break;
    }
    case EUISpriteType::eSliced:
    {
        const float k = 1.0f / aContext.mPixelsPerUnit;
        // Borders are in atlas pixels and k turns them into units: at 2 pixels per unit a 12 pixel
        // border takes 6 units.
        const UIRectF inner{rect.mX0 + sprite->mBorderLeft * k, rect.mY0 + sprite->mBorderBottom * k,
                            rect.mX1 - sprite->mBorderRight * k, rect.mY1 - sprite->mBorderTop * k};
        // These are texture coordinates, so the borders are divided by the atlas size and k plays
        // no part.
        const UIRectF innerUv{(sprite->mX + sprite->mBorderLeft) / aw,
                              (sprite->mY + sprite->mHeight - sprite->mBorderBottom) / ah,
                              (sprite->mX + sprite->mWidth - sprite->mBorderRight) / aw,
                              (sprite->mY + sprite->mBorderTop) / ah};
        aOut.AddSliced(rect, inner, uv, innerUv, color, mFillCenter);
        break;
    }
    }
}

} // namespace vel
