/*
 * Draws one image as a single tinted quad over the widget's rect, marking the widget changed
 * whenever the image or the part shown is replaced.
 */
#include "engine/ui/UITexture.h"

namespace vel
{

void UITexture::SetImage(std::shared_ptr<UIImage> aImage)
{
    mImage = std::move(aImage);
    MarkChanged();
}

void UITexture::SetUVRect(const Rect& aRect)
{
    mUVRect = aRect;
    MarkChanged();
}

void UITexture::MakePixelPerfect()
{
    if (mImage)
        SetDimensions(mImage->mWidth, mImage->mHeight);
}

UITextureSource UITexture::Texture() const
{
    if (!mImage)
        return {};
    // The pixel pointer refers to the image's own storage, so it must not outlive the image.
    return {mImage->mTextureKey, mImage->mWidth, mImage->mHeight, mImage->mRgba.data()};
}

void UITexture::Fill(UIGeometry& aOut, const UIFillContext& /*aContext*/)
{
    float color[4];
    VertexColor(color);
    const Rect r = DrawRect();
    // Texture rows run top-down; the uv rect is bottom-up.
    const UIRectF uv{mUVRect.x, 1.0f - mUVRect.y, mUVRect.x + mUVRect.width,
                     1.0f - (mUVRect.y + mUVRect.height)};
    // The default uv rect (0, 0, 1, 1) becomes (0, 1, 1, 0), which puts the last texture row at
    // the bottom.
    aOut.AddQuad({r.x, r.y, r.x + r.width, r.y + r.height}, uv, color);
}

} // namespace vel
