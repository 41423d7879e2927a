/*
 * Lays out a label's text on a font page and turns the glyphs into quads. Setters only store a
 * value and mark the label changed; the work happens in Layout, which splits the markup into runs,
 * picks the page and fits the text by the overflow mode. Fill calls it when geometry is built, and
 * the measuring methods call it with the last pixels-per-unit. Layout works in page pixels and the
 * widget in its own units, so sizes are converted at the border. The runs, the layout and the page
 * stay in members for reuse.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace vel
{

namespace
{

// Smallest size a label is laid out at, which is also where shrinking stops.
constexpr int MIN_PIXEL_SIZE = 6;

} // namespace

void UILabel::SetText(std::string_view aText)
{
    if (aText == mText)
        return;
    mText.assign(aText);
    MarkChanged();
}

// The default is looked up on first need and then kept, so a later change of the default path does
// not reach this label. While the lookup fails, each call tries again.
const std::shared_ptr<UIFont>& UILabel::Font() const
{
    if (!mFont)
        mFont = UIFont::Default();
    return mFont;
}

void UILabel::SetFont(std::shared_ptr<UIFont> aFont)
{
    // Null returns the label to the default font, which Font fetches on the next use.
    mFont = std::move(aFont);
    MarkChanged();
}

void UILabel::SetFontSize(int aSize)
{
    mFontSize = std::clamp(aSize, 4, 256);
    MarkChanged();
}

void UILabel::SetAlignment(EUITextAlignment aAlignment)
{
    mAlignment = aAlignment;
    MarkChanged();
}

void UILabel::SetOverflow(EUILabelOverflow aOverflow)
{
    mOverflow = aOverflow;
    MarkChanged();
}

void UILabel::SetMaxLineCount(int aLines)
{
    // Zero means no limit, and negative counts become zero.
    mMaxLines = std::max(0, aLines);
    MarkChanged();
}

void UILabel::SetSpacing(int aX, int aY)
{
    mSpacingX = aX;
    mSpacingY = aY;
    MarkChanged();
}

void UILabel::SetEffect(EUILabelEffect aEffect)
{
    mEffect = aEffect;
    MarkChanged();
}

void UILabel::SetEffectColor(const Color& aColor)
{
    mEffectColor = aColor;
    MarkChanged();
}

void UILabel::SetEffectDistance(const Vector2& aDistance)
{
    mEffectDistance = aDistance;
    MarkChanged();
}

void UILabel::SetSupportEncoding(bool aSupport)
{
    mSupportEncoding = aSupport;
    MarkChanged();
}

void UILabel::SetVisibleCharacters(int aCount)
{
    if (aCount != mVisibleCharacters)
    {
        mVisibleCharacters = aCount;
        MarkChanged();
    }
}

// Runs a full layout, which in the resizing modes also changes the label's width or height.
int UILabel::CharacterCount()
{
    const UIFontPage* page = nullptr;
    return Layout(mLastPixelsPerUnit, page).mCharacters;
}

Vector2 UILabel::PrintedSize()
{
    ProcessText();
    return mPrintedSize;
}

int UILabel::PrintedPixelSize()
{
    ProcessText();
    return mPage ? mPage->mPixelSize : 0;
}

// Reads the result of the last layout without running one, so after a change ProcessText or
// PrintedSize has to come first. Half a unit of slack absorbs rounding.
bool UILabel::PrintedWhole() const
{
    return !mLayout.mTruncated && !mLayout.mBrokeWord &&
           mPrintedSize.x <= static_cast<float>(mWidth) + 0.5f &&
           mPrintedSize.y <= static_cast<float>(mHeight) + 0.5f;
}

void UILabel::ProcessText()
{
    const UIFontPage* page = nullptr;
    Layout(mLastPixelsPerUnit, page);
}

std::size_t UILabel::EffectCopies() const
{
    // A shadow draws the text twice, an outline nine times.
    return mEffect == EUILabelEffect::eNone ? 1 : (mEffect == EUILabelEffect::eShadow ? 2 : 9);
}

void UILabel::ReserveText(std::size_t aCharacters)
{
    mText.reserve(aCharacters);
    // The first run must exist for its string to be given room; plain text without colours needs
    // only that one.
    if (mRuns.empty())
        mRuns.emplace_back();
    mRuns.reserve(8);
    mRuns[0].mText.reserve(aCharacters);
    std::size_t room = 16;
    while (room < aCharacters)
        room *= 2;
    if (mLayout.mGlyphs.capacity() < room)
        mLayout.mGlyphs.reserve(room);
    ReserveGeometry(aCharacters * EffectCopies());
}

int UILabel::PixelSizeAt(float aPixelsPerUnit) const
{
    // Size 20 at 1.5 pixels per unit gives 30; size 4 at 1 gives the minimum of 6.
    return std::max(MIN_PIXEL_SIZE, static_cast<int>(std::lround(mFontSize * aPixelsPerUnit)));
}

void UILabel::MakePixelPerfect()
{
    const EUILabelOverflow saved = mOverflow;
    // Borrowing this mode makes Layout write the text's size into mWidth and mHeight: a printed
    // size of 40.2 by 18 becomes 41 by 18. The size stays when the label's own mode is put back.
    mOverflow = EUILabelOverflow::eResizeFreely;
    ProcessText();
    mOverflow = saved;
    MarkChanged();
}

UITextureSource UILabel::Texture() const
{
    // No page has been chosen before the first layout, or when no font could be loaded.
    if (!mPage)
        return {};
    return {mPage->mTextureKey, mPage->mWidth, mPage->mHeight, mPage->mAlpha.data(), true, mPage};
}

const UITextLayout& UILabel::Layout(float aPixelsPerUnit, const UIFontPage*& aPage)
{
    mLastPixelsPerUnit = aPixelsPerUnit;
    aPage = nullptr;
    const std::shared_ptr<UIFont>& font = Font();
    if (!font)
    {
        mLayout = {};
        return mLayout;
    }
    // The runs and the layout keep their storage, so a text changing every frame (a score, a
    // speed) lays out without allocating.
    // Room for a few colour runs from the first layout (done at load), so a text that gains
    // colours mid-race does not grow the list then.
    constexpr std::size_t RUNS_RESERVED = 8;
    if (mRuns.capacity() < RUNS_RESERVED)
        mRuns.reserve(RUNS_RESERVED);
    if (mSupportEncoding)
        UIMarkup::Parse(mText, mRuns);
    else
    {
        // Without markup the whole text is one uncoloured run, and any tags show as typed.
        mRuns.resize(1);
        mRuns[0].mText = mText;
        mRuns[0].mColored = false;
        mRuns[0].mRgb = 0xffffff;
    }
    const std::vector<UIMarkupRun>& runs = mRuns;

    const float ppu = aPixelsPerUnit;
    int pixelSize = std::max(MIN_PIXEL_SIZE, static_cast<int>(std::lround(mFontSize * ppu)));
    UITextSettings settings;
    settings.mSpacingX = static_cast<float>(mSpacingX) * ppu;
    settings.mSpacingY = static_cast<float>(mSpacingY) * ppu;
    settings.mAlignment = mAlignment;
    settings.mMaxLines = mMaxLines;
    settings.mVisibleCharacters = mVisibleCharacters;
    const float boxWidth = static_cast<float>(mWidth) * ppu;
    const float boxHeight = static_cast<float>(mHeight) * ppu;
    // Free resizing leaves the width at its default, since the box follows the text and not the
    // other way round.
    if (mOverflow != EUILabelOverflow::eResizeFreely)
        settings.mMaxWidth = boxWidth;

    UITextLayout& layout = mLayout;
    for (;;)
    {
        // Bakes the page if it is missing, so shrinking from 20 to 17 can bake four pages.
        const UIFontPage& page = font->Page(pixelSize);
        aPage = &page;
        if (mOverflow == EUILabelOverflow::eClampContent)
        {
            // The last line needs no spacing after it, hence the spacing added to the box height.
            // With a line height of 20, a spacing of 4 and a box of 68, the step is 24 and 72 / 24
            // gives 3 lines. At least one line is kept, and the step is held at 1 or more to avoid
            // dividing by zero.
            const float step = std::round(page.mLineHeight + settings.mSpacingY);
            const int fit =
                std::max(1, static_cast<int>((boxHeight + settings.mSpacingY) / std::max(step, 1.0f)));
            settings.mMaxLines = mMaxLines > 0 ? std::min(mMaxLines, fit) : fit;
        }
        UIText::Layout(page, runs, settings, layout);
        // A shrinking label shrinks before it splits a word; at the smallest size it splits.
        const bool fits = layout.mHeight <= boxHeight + 0.5f && layout.mWidth <= boxWidth + 0.5f &&
                          !layout.mTruncated && !layout.mBrokeWord;
        // Only the shrinking mode goes round again; the others accept the first layout, fitting or
        // not.
        if (mOverflow != EUILabelOverflow::eShrinkContent || fits || pixelSize <= MIN_PIXEL_SIZE)
            break;
        --pixelSize;
    }

    mPage = aPage;
    mPrintedSize = {layout.mWidth / ppu, layout.mHeight / ppu};
    // The resizing overflows change the rect without asking for another rebuild.
    if (mOverflow == EUILabelOverflow::eResizeFreely)
    {
        // Rounded up so that the text is not wider or taller than its rect, and never below 2.
        mWidth = std::max(2, static_cast<int>(std::ceil(mPrintedSize.x)));
        mHeight = std::max(2, static_cast<int>(std::ceil(mPrintedSize.y)));
    }
    else if (mOverflow == EUILabelOverflow::eResizeHeight)
        mHeight = std::max(2, static_cast<int>(std::ceil(mPrintedSize.y)));
    return layout;
}

void UILabel::Fill(UIGeometry& aOut, const UIFillContext& aContext)
{
    const UIFontPage* page = nullptr;
    const UITextLayout& layout = Layout(aContext.mPixelsPerUnit, page);
    if (!page || layout.mGlyphs.empty())
        return;
    const float ppu = aContext.mPixelsPerUnit;
    const float k = 1.0f / ppu;
    const Rect r = LocalRect();

    // The text block sits in the rect by alignment horizontally and by pivot vertically, on
    // whole pixels.
    float x = r.x;
    if (mAlignment == EUITextAlignment::eCenter)
        x = r.x + (r.width - layout.mWidth * k) * 0.5f;
    else if (mAlignment == EUITextAlignment::eRight)
        x = r.x + r.width - layout.mWidth * k;
    const float pivotY = PivotOffset().y;
    // A vertical pivot of 1 puts the block at the top of the rect and 0 at the bottom. In a rect
    // from 0 to 100 with text 20 high, 0.5 gives a top of 60, so the block spans 40 to 60.
    float top = r.y + r.height - (r.height - layout.mHeight * k) * (1.0f - pivotY);
    // At 2 pixels per unit, 10.3 becomes 20.6 pixels, rounds to 21 and returns as 10.5. Off the
    // pixel grid the baked glyphs would be sampled between texels and blur.
    x = std::round(x * ppu) * k;
    top = std::round(top * ppu) * k;

    const std::size_t copies = EffectCopies();
    // ReserveQuads expects a total, so the quads already in aOut are counted in.
    aOut.ReserveQuads(aOut.mVertices.size() / 4 + layout.mGlyphs.size() * copies);
    float base[4];
    VertexColor(base);
    auto emit = [&](float aDx, float aDy, const float* aFixed)
    {
        for (const UITextGlyph& g : layout.mGlyphs)
        {
            float color[4];
            // Effect copies take one flat colour; otherwise a coloured run would tint its own
            // shadow.
            if (aFixed)
                std::copy(aFixed, aFixed + 4, color);
            else
            {
                std::copy(base, base + 4, color);
                if (g.mColored)
                {
                    // The run's colour multiplies the widget's, so 0xff8000 keeps red, halves
                    // green and removes blue. Alpha stays the widget's.
                    color[0] *= ((g.mRgb >> 16) & 0xff) / 255.0f;
                    color[1] *= ((g.mRgb >> 8) & 0xff) / 255.0f;
                    color[2] *= (g.mRgb & 0xff) / 255.0f;
                }
            }
            // Glyph y runs down and the widget's runs up, so the glyph's lower edge mY1 becomes
            // the quad's bottom, and the v coordinates are swapped to match. Offsets are added
            // before scaling by k, so they are in page pixels, with positive aDy moving up.
            const UIRectF quad{x + (g.mX0 + aDx) * k, top - (g.mY1 - aDy) * k, x + (g.mX1 + aDx) * k,
                               top - (g.mY0 - aDy) * k};
            aOut.AddQuad(quad, {g.mU0, g.mV1, g.mU1, g.mV0}, color);
        }
    };
    if (mEffect != EUILabelEffect::eNone)
    {
        const float effect[4] = {mEffectColor.r, mEffectColor.g, mEffectColor.b, mEffectColor.a};
        const float dx = mEffectDistance.x, dy = mEffectDistance.y;
        // Negated so that a positive vertical distance drops the shadow below the text.
        if (mEffect == EUILabelEffect::eShadow)
            emit(dx, -dy, effect);
        else
        {
            const float offsets[8][2] = {{dx, 0},  {-dx, 0},  {0, dy},   {0, -dy},
                                         {dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
            for (const auto& o : offsets)
                emit(o[0], o[1], effect);
        }
    }
    // Comes last so that its triangles follow the effect's in the list and are drawn over them.
    emit(0, 0, nullptr);
}

} // namespace vel
