#pragma once

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace vel
{

enum class EUISpriteType
{
    eSimple,
    eSliced, // borders kept, middle stretched
    eTiled,  // repeated at its own size
    eFilled  // a part shown by the fill amount
};

// A named picture from an atlas.
class UISprite : public UIWidget
{
public:
    const std::shared_ptr<UIAtlas>& Atlas() const { return mAtlas; }
    void SetAtlas(std::shared_ptr<UIAtlas> aAtlas);
    const std::string& SpriteName() const { return mSpriteName; }
    // An unknown name draws nothing and logs one line.
    void SetSpriteName(const std::string& aName);

    EUISpriteType Type() const { return mType; }
    void SetType(EUISpriteType aType);
    EUIFillDirection FillDirection() const { return mFillDirection; }
    void SetFillDirection(EUIFillDirection aDirection);
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float aAmount);
    bool Invert() const { return mInvert; }
    void SetInvert(bool aInvert);
    bool FillCenter() const { return mFillCenter; }
    void SetFillCenter(bool aFill);

    // Sizes the widget to the sprite's pixels.
    void MakePixelPerfect() override;
    UITextureSource Texture() const override;

protected:
    void Fill(UIGeometry& aOut, const UIFillContext& aContext) override;

private:
    std::shared_ptr<UIAtlas> mAtlas;
    std::string mSpriteName;
    EUISpriteType mType = EUISpriteType::eSimple;
    EUIFillDirection mFillDirection = EUIFillDirection::eRadial360;
    float mFillAmount = 1.0f;
    bool mInvert = false;
    bool mFillCenter = true;
};

} // namespace vel
