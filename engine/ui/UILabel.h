#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>
#include <string_view>

namespace vel
{

enum class EUILabelOverflow
{
    eShrinkContent, // smaller type until the text fits the rect
    eClampContent,  // wraps; lines that do not fit are dropped
    eResizeFreely,  // one line per paragraph; the rect follows the text
    eResizeHeight   // wraps at the width; the height follows the text
};

enum class EUILabelEffect
{
    eNone,
    eShadow,
    eOutline
};

// Text in a rect: a font and size in root units, alignment, overflow, a shadow or outline, the
// "[rrggbb]...[-]" colour markup, and a count of visible characters for typewriter reveals.
class UILabel : public UIWidget
{
public:
    const std::string& Text() const { return mText; }
    // Copied into the label's own storage, which it keeps.
    void SetText(std::string_view aText);

    // The default face unless set.
    const std::shared_ptr<UIFont>& Font() const;
    void SetFont(std::shared_ptr<UIFont> aFont);
    int FontSize() const { return mFontSize; }
    void SetFontSize(int aSize);

    EUITextAlignment Alignment() const { return mAlignment; }
    void SetAlignment(EUITextAlignment aAlignment);
    EUILabelOverflow Overflow() const { return mOverflow; }
    void SetOverflow(EUILabelOverflow aOverflow);
    int MaxLineCount() const { return mMaxLines; }
    void SetMaxLineCount(int aLines);
    int SpacingX() const { return mSpacingX; }
    int SpacingY() const { return mSpacingY; }
    void SetSpacing(int aX, int aY);

    EUILabelEffect Effect() const { return mEffect; }
    void SetEffect(EUILabelEffect aEffect);
    const Color& EffectColor() const { return mEffectColor; }
    void SetEffectColor(const Color& aColor);
    // Offset of the shadow or width of the outline, in pixels.
    const Vector2& EffectDistance() const { return mEffectDistance; }
    void SetEffectDistance(const Vector2& aDistance);

    // Markup on: "[rrggbb]" and "[-]" colour the text, "[[" shows "[". Off: shown as typed.
    bool SupportEncoding() const { return mSupportEncoding; }
    void SetSupportEncoding(bool aSupport);

    // -1 shows everything.
    int VisibleCharacters() const { return mVisibleCharacters; }
    void SetVisibleCharacters(int aCount);
    // Characters of the text without markup, spaces included, line breaks not.
    int CharacterCount();

    // The size of the printed text in root units, and the pixel size it was printed at.
    Vector2 PrintedSize();
    int PrintedPixelSize();
    // Whether the last layout printed all of the text inside the rect: no line dropped, no word
    // split, nothing past the rect's edges.
    bool PrintedWhole() const;
    // Recomputes layout (and the rect for the resizing overflows) now.
    void ProcessText();
    // Room for a text of up to aCharacters (its runs, glyphs and quads), so a text shown later
    // (a toast mid-race) goes into storage the label has.
    void ReserveText(std::size_t aCharacters);
    // The pixel size the label's own font size prints at on a scale (before any shrinking).
    int PixelSizeAt(float aPixelsPerUnit) const;

    void MakePixelPerfect() override;
    UITextureSource Texture() const override;

protected:
    void Fill(UIGeometry& aOut, const UIFillContext& aContext) override;

private:
    // Lays the text out into mLayout (its storage kept) and answers it.
    const UITextLayout& Layout(float aPixelsPerUnit, const UIFontPage*& aPage);

    std::size_t EffectCopies() const;

    std::string mText;
    mutable std::shared_ptr<UIFont> mFont;
    int mFontSize = 24;
    EUITextAlignment mAlignment = EUITextAlignment::eCenter;
    EUILabelOverflow mOverflow = EUILabelOverflow::eShrinkContent;
    int mMaxLines = 0;
    int mSpacingX = 0;
    int mSpacingY = 0;
    EUILabelEffect mEffect = EUILabelEffect::eNone;
    Color mEffectColor = Color::Black();
    Vector2 mEffectDistance{1, 1};
    bool mSupportEncoding = true;
    int mVisibleCharacters = -1;

    float mLastPixelsPerUnit = 1.0f;
    const UIFontPage* mPage = nullptr;
    Vector2 mPrintedSize;
    std::vector<UIMarkupRun> mRuns;
    UITextLayout mLayout;
};

} // namespace vel
