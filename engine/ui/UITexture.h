#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace vel
{

// A whole picture (an avatar, a spectrum) drawn over the widget's rect.
class UITexture : public UIWidget
{
public:
    const std::shared_ptr<UIImage>& Image() const { return mImage; }
    void SetImage(std::shared_ptr<UIImage> aImage);
    // The part of the picture shown, in 0..1 with (0, 0) at the bottom-left.
    const Rect& UVRect() const { return mUVRect; }
    void SetUVRect(const Rect& aRect);

    void MakePixelPerfect() override;
    UITextureSource Texture() const override;

protected:
    void Fill(UIGeometry& aOut, const UIFillContext& aContext) override;

private:
    std::shared_ptr<UIImage> mImage;
    Rect mUVRect{0, 0, 1, 1};
};

} // namespace vel
