/*
 * Builds the objects of the game's menus and race interface: a typical builder makes a game object
 * under a parent, adds a sprite, label or button to it, sets it up and returns the component.
 * Larger widgets are stacked from the smaller builders, with Node as the common step that creates
 * and places an object, and the parts inside a widget take depths counted up from that of its
 * back. Menu sprites draw from the interface atlas, race sprites from HudAtlas or HudPictures, and
 * the Atlas builders from an atlas the caller passes. Captions given as a table row are built with
 * empty text and then handed to Localize, directly or through LocalizeAsleep.
 */
#include "game/uikit/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/renderer/RenderSystem.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/content/HudPictures.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/shell/utils/UIRootUtils.h"
#include "game/uikit/Theme.h"

#include <algorithm>
#include <cmath>

namespace vel::Widgets
{

namespace
{

// Keeps the text against the side the label is anchored on, so a short text in a wide box still
// starts or ends at the pivot. Only the plain left and right pivots are told apart; any other
// pivot centres the text.
EUITextAlignment AlignmentOf(EUIPivot aPivot)
{
    return aPivot == EUIPivot::eLeft    ? EUITextAlignment::eLeft
           : aPivot == EUIPivot::eRight ? EUITextAlignment::eRight
                                        : EUITextAlignment::eCenter;
}

// The menu's labels: a shadow, and a long translation shrinks rather than spills.
UILabel* MenuLook(UILabel* aLabel)
{
    aLabel->SetEffect(EUILabelEffect::eShadow);
    aLabel->SetOverflow(EUILabelOverflow::eShrinkContent);
    return aLabel;
}

// The element registers when it wakes: it sleeps until it knows its row and label, also on an
// object built outside a scene's construction (which wakes at once).
void LocalizeAsleep(UILabel* aLabel, int aRow)
{
    // The object ends up active whatever state it came in with, so a caller that wants the label
    // hidden must hide it after this call.
    GameObject* object = aLabel->GetGameObject();
    object->SetActive(false);
    Localize(aLabel, aRow);
    object->SetActive(true);
}

} // namespace

// The height set here is the same constant RootWidth measures with, so widths from RootWidth are
// in this root's units.
UIRoot* Root(const std::string& aName)
{
    GameObject* object = GameObject::Create(aName);
    auto* root = object->AddComponent<UIRoot>();
    root->SetManualHeight(UIRootUtils::DEFAULT_HEIGHT);
    object->AddComponent<UIRootUtils>();
    return root;
}

// Scales the screen's width by the ratio of root height to screen height. A 1024x768 screen gives
// 720 * 1024 / 768 = 960 units for a 720-unit root; 1366x768 gives 1280.625, rounded up to 1281 so
// that a full-width widget leaves no gap at the edge.
float ScreenRootWidth(float aHeight)
{
    UISystem& ui = UISystem::Instance();
    // The call also updates the UI system's stored size as a side effect. Without a render system
    // the stored size is left alone and used as it stands.
    if (RenderSystem::Instance())
        ui.SetScreenSize(Screen::Width(), Screen::Height());
    const float height = static_cast<float>(ui.ScreenHeight());
    // Guards the division below; RootWidth reads the 0 as "no size yet".
    if (!(height > 0.0f))
        return 0.0f;
    return std::ceil(aHeight * static_cast<float>(ui.ScreenWidth()) / height);
}

float RootWidth(float aLeastWidth)
{
    // Read from the screen: the root's own helper only wakes after the scene is built.
    const float width = ScreenRootWidth(static_cast<float>(UIRootUtils::DEFAULT_HEIGHT));
    // The least width only applies to a measured screen. With aLeastWidth 1280, a 960-unit screen
    // gives 1280 and a 1600-unit one gives 1600; with no size the answer is 1280 whatever was
    // asked for.
    return width > 0.0f ? std::max(aLeastWidth, width) : 1280.0f;
}

// Lays the lists between 226 units from the left edge and 14 from the right, the two margins that
// make up the 240 taken off the width. The root must be wider than 240 for the scale to stay
// positive.
ListFrame ListArea(float aRootWidth)
{
    constexpr float LEAST_WIDTH = 1040.0f;
    const float halfW = aRootWidth / 2.0f;
    const float room = aRootWidth - 240.0f;
    ListFrame frame;
    // Midpoint of the left edge (-halfW + 226) and the right edge (halfW - 14). The half widths
    // cancel, so the centre is 106 at every root width; changing either margin here means changing
    // the 240 above as well.
    frame.mX = (-halfW + 226.0f + halfW - 14.0f) / 2.0f;
    // Width times scale always comes back to the room there is. A 1280 root has 1040 of room:
    // width 1040, scale 1. A 1600 root gives width 1360, scale 1. A 960 root has 720: the width
    // stays 1040 and the scale drops to about 0.69, which fills 720 again.
    frame.mWidth = static_cast<int>(std::max(room, LEAST_WIDTH));
    frame.mScale = std::min(1.0f, room / LEAST_WIDTH);
    return frame;
}

// The position is local to aParent, so children of a widget are placed from that widget's own
// origin and move with it.
GameObject* Node(const std::string& aName, Transform* aParent, const Vector3& aPosition)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    return object;
}

UISprite* Group(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                const Vector3& aPosition)
{
    // No atlas: a rect that passes its alpha on and paints nothing.
    auto* group = Node(aName, aParent, aPosition)->AddComponent<UISprite>();
    group->SetDimensions(aWidth, aHeight);
    return group;
}

// aDepth goes to the panel component itself, not to a widget, so it is a different setting from
// the aDepth the sprite and label builders take.
GameObject* Panel(const std::string& aName, Transform* aParent, int aDepth, const Vector3& aPosition)
{
    GameObject* object = Node(aName, aParent, aPosition);
    object->AddComponent<UIPanel>()->SetDepth(aDepth);
    return object;
}

// Returns its argument so that it can be wrapped around a builder call in one expression.
GameObject* Hidden(GameObject* aObject)
{
    aObject->SetActive(false);
    return aObject;
}

UISprite* Sprite(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                 int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition)
{
    auto* sprite = Node(aName, aParent, aPosition)->AddComponent<UISprite>();
    sprite->SetAtlas(InterfaceAtlas::Get());
    sprite->SetSpriteName(std::string(aSprite));
    // Slicing keeps the rounded corners at their own size while the middle stretches. The test is
    // on the name passed in, so a sprite renamed later keeps the type chosen here; Picture depends
    // on that.
    if (aSprite == InterfaceAtlas::ROUNDED)
        sprite->SetType(EUISpriteType::eSliced);
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetColor(aColor);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* Solid(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                int aDepth, const Vector3& aPosition)
{
    return Sprite(aName, aParent, InterfaceAtlas::WHITE, aWidth, aHeight, aColor, aDepth, aPosition);
}

UISprite* Rounded(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                  int aDepth, const Vector3& aPosition)
{
    return Sprite(aName, aParent, InterfaceAtlas::ROUNDED, aWidth, aHeight, aColor, aDepth, aPosition);
}

UISprite* Picture(const std::string& aName, Transform* aParent, std::string_view aSprite, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition)
{
    // Simple even for the rounded sprite: a picture is never sliced.
    UISprite* sprite = Solid(aName, aParent, aWidth, aHeight, Color::White(), aDepth, aPosition);
    // Swapped in only after Solid has finished with the white sprite, so the slicing test in
    // Sprite never sees this name. The white tint passed above leaves the picture's colours
    // unchanged.
    sprite->SetSpriteName(std::string(aSprite));
    return sprite;
}

UILabel* Label(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
               int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    auto* label = Node(aName, aParent, aPosition)->AddComponent<UILabel>();
    label->SetDimensions(aWidth, aHeight);
    label->SetFontSize(aFontSize);
    label->SetColor(Theme::TEXT);
    label->SetDepth(aDepth);
    label->SetText(aText);
    return label;
}

UILabel* RowLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                  int aHeight, int aDepth, const Vector3& aPosition)
{
    UILabel* label = Label(aName, aParent, "", aFontSize, aWidth, aHeight, aDepth, aPosition);
    // Plain Localize, with the object left active: the element is added before its row and label
    // are set. RowFreeLabel takes the other way, through LocalizeAsleep.
    Localize(label, aRow);
    return label;
}

UILabel* Text(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
              int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    return MenuLook(Label(aName, aParent, aText, aFontSize, aWidth, aHeight, aDepth, aPosition));
}

UILabel* Row(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth, int aHeight,
             int aDepth, const Vector3& aPosition)
{
    return MenuLook(RowLabel(aName, aParent, aRow, aFontSize, aWidth, aHeight, aDepth, aPosition));
}

// Differs from Text in that it has no shadow, takes its own colour and is anchored by its pivot.
UILabel* Caption(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                 int aWidth, const Color& aColor, int aDepth, const Vector3& aPosition, EUIPivot aPivot)
{
    auto* label = Node(aName, aParent, aPosition)->AddComponent<UILabel>();
    label->SetPivot(aPivot);
    // Eight units over the font size leave room for one line: a 24-unit font gets a box 32 high.
    // Text that is too long for aWidth shrinks instead of taking a second line's space.
    label->SetDimensions(aWidth, aFontSize + 8);
    label->SetFontSize(aFontSize);
    label->SetOverflow(EUILabelOverflow::eShrinkContent);
    label->SetAlignment(AlignmentOf(aPivot));
    label->SetColor(aColor);
    label->SetDepth(aDepth);
    label->SetText(aText);
    return label;
}

UILabel* RowCaption(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                    const Color& aColor, int aDepth, const Vector3& aPosition, EUIPivot aPivot)
{
    UILabel* label = Caption(aName, aParent, "", aFontSize, aWidth, aColor, aDepth, aPosition, aPivot);
    Localize(label, aRow);
    return label;
}

UILabel* FreeLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                   int aDepth, const Vector3& aPosition)
{
    UILabel* label = Label(aName, aParent, aText, aFontSize, 400, aFontSize + 8, aDepth, aPosition);
    // From here the box follows the text, so the 400 by font-height box passed above is only its
    // starting size.
    label->SetOverflow(EUILabelOverflow::eResizeFreely);
    return label;
}

UILabel* RowFreeLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aDepth,
                      const Vector3& aPosition)
{
    UILabel* label = FreeLabel(aName, aParent, "", aFontSize, aDepth, aPosition);
    LocalizeAsleep(label, aRow);
    return label;
}

// Adds a new element on each call, so it is meant to be called once per label. The label must not
// be null, as its object is where the element goes.
void Localize(UILabel* aLabel, int aRow)
{
    auto* element = aLabel->GetGameObject()->AddComponent<UILocalizationElement>();
    element->SetID(aRow);
    element->SetLabel(aLabel);
}

namespace
{

// The shared start of LabelButton, RowButton and CaptionButton. The button component sits on the
// same object as its back sprite, and mLabel stays null until the caller fills it in.
Button ButtonBack(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                  int aDepth, const Vector3& aPosition, std::function<void()> aOnClick)
{
    Button button;
    button.mBack = Rounded(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
    button.mButton = button.mBack->GetGameObject()->AddComponent<UIButton>();
    // Calling an empty std::function throws, so an empty action is never registered; such a button
    // can have its action added later through OnClick.
    if (aOnClick)
        button.mButton->OnClick.Add(std::move(aOnClick));
    return button;
}

} // namespace

Button LabelButton(const std::string& aName, Transform* aParent, const std::string& aText, int aWidth,
                   int aHeight, int aDepth, const Vector3& aPosition, std::function<void()> aOnClick)
{
    Button button = ButtonBack(aName, aParent, aWidth, aHeight, Theme::DIALOG_BUTTON, aDepth, aPosition,
                               std::move(aOnClick));
    // The label is a child of the back and one depth above it, so it moves with the button and
    // draws over it. The 16 and 8 taken off leave margins of 8 at the sides and 4 above and below.
    button.mLabel = Label(aName + " Label", button.mBack->GetTransform(), aText, 26, aWidth - 16, aHeight - 8,
                          aDepth + 1);
    return button;
}

Button RowButton(const std::string& aName, Transform* aParent, int aRow, int aWidth, int aHeight, int aDepth,
                 const Vector3& aPosition, std::function<void()> aOnClick)
{
    Button button = ButtonBack(aName, aParent, aWidth, aHeight, Theme::DIALOG_BUTTON, aDepth, aPosition,
                               std::move(aOnClick));
    button.mLabel = RowLabel(aName + " Label", button.mBack->GetTransform(), aRow, 24, aWidth - 16,
                             aHeight - 8, aDepth + 1);
    return button;
}

Button CaptionButton(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     std::function<void()> aOnClick)
{
    Button button =
        ButtonBack(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition, std::move(aOnClick));
    // The centre pivot has to be given: Caption defaults to the left pivot, which at the zero
    // position would start the text in the middle of the button. Note that this label's name is
    // joined on without a space, unlike those of the two buttons above.
    button.mLabel = Caption(aName + "Label", button.mBack->GetTransform(), aText, aFontSize, aWidth - 12,
                            Theme::GARAGE_TEXT, aDepth + 2, Vector3::Zero(), EUIPivot::eCenter);
    return button;
}

UIButton* TextButton(const std::string& aName, Transform* aParent, int aRow, std::string_view aIcon,
                     int aWidth, int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition,
                     UILabel** aLabel)
{
    UISprite* back = Rounded(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    // Ten units of margin on either side while there is no icon; the icon branch narrows this and
    // shifts the text.
    int textWidth = aWidth - 20;
    float textX = 0.0f;
    if (!aIcon.empty())
    {
        // The icon is square, 13 units clear of the top and bottom, so a button with an icon must
        // be taller than 26. For a 300x60 button it is 34 wide and centred at -150 + 14 + 17 =
        // -119, which puts its left edge 14 in from the button's.
        const int icon = aHeight - 26;
        Picture(aName + " Icon", back->GetTransform(), aIcon, icon, icon, aDepth + 2,
                Vector3(-static_cast<float>(aWidth) / 2.0f + 14.0f + static_cast<float>(icon) / 2.0f, 0.0f,
                        0.0f));
        // Narrowing by icon + 8 and shifting by half of that keeps the text's right edge where it
        // was. At 300x60 the width goes from 280 to 238 and the centre to 21, so the text runs
        // from -98 to 140, just right of the icon's edge at -102.
        textWidth -= icon + 8;
        textX = static_cast<float>(icon + 8) / 2.0f;
    }
    // Tall buttons keep a caption size at which one long word (LEADERBOARDS) fits its line:
    // a label that may wrap breaks such a word before it shrinks.
    const int fontSize = std::min(aHeight * 2 / 5, 24);
    UILabel* label = Row(aName + " Label", back->GetTransform(), aRow, fontSize, textWidth, aHeight - 12,
                         aDepth + 2, Vector3(textX, 0.0f, 0.0f));
    // The out pointer is optional; pass it when the caption has to be changed after the button is
    // built.
    if (aLabel)
        *aLabel = label;
    return button;
}

UIButton* IconButton(const std::string& aName, Transform* aParent, std::string_view aIcon, int aCaptionRow,
                     int aSize, int aDepth, const Vector3& aPosition)
{
    UISprite* back = Rounded(aName, aParent, aSize, aSize, Theme::MENU_PANEL_LIGHT, aDepth, aPosition);
    auto* button = back->GetGameObject()->AddComponent<UIButton>();
    // A negative caption row means no caption: the icon then grows to three fifths of the button
    // and sits in the centre. With a caption, a button of 80 has a 40-unit icon raised by 10 (-10
    // to 30) and a caption 20 high at -24 (-34 to -14), so the two do not touch.
    const int icon = aCaptionRow >= 0 ? aSize / 2 : aSize * 3 / 5;
    const float iconY = aCaptionRow >= 0 ? static_cast<float>(aSize) / 8.0f : 0.0f;
    Picture(aName + " Icon", back->GetTransform(), aIcon, icon, icon, aDepth + 2, Vector3(0.0f, iconY, 0.0f));
    if (aCaptionRow >= 0)
        Row(aName + " Caption", back->GetTransform(), aCaptionRow, 15, aSize - 8, aSize / 4, aDepth + 2,
            Vector3(0.0f, -static_cast<float>(aSize) * 0.3f, 0.0f));
    return button;
}

// Stacks a 160:100 picture at the top and a caption in the strip left below it. The height must
// leave room for that strip: the picture's height follows from the width alone.
Tile OptionTile(const std::string& aName, Transform* aParent, std::string_view aKey, int aCaptionRow,
                int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    Tile tile;
    tile.mFrame = Rounded(aName, aParent, aWidth, aHeight, Theme::MENU_PANEL_LIGHT, aDepth, aPosition);
    tile.mButton = tile.mFrame->GetGameObject()->AddComponent<UIButton>();
    const int pictureWidth = aWidth - 16;
    const int pictureHeight = pictureWidth * 100 / 160;
    // Sets the picture 8 units below the top edge, matching its side margins. A 176x150 tile has a
    // 160x100 picture centred at 75 - 8 - 50 = 17, reaching from 67 down to -33.
    const float pictureY =
        static_cast<float>(aHeight) / 2.0f - 8.0f - static_cast<float>(pictureHeight) / 2.0f;
    tile.mPicture = Picture(aName + " Picture", tile.mFrame->GetTransform(), aKey, pictureWidth,
                            pictureHeight, aDepth + 2, Vector3(0.0f, pictureY, 0.0f));
    // Halfway between the picture's bottom and the tile's bottom: for the 176x150 tile, (-33 - 75)
    // / 2 = -54.
    const float captionY =
        (pictureY - static_cast<float>(pictureHeight) / 2.0f - static_cast<float>(aHeight) / 2.0f) / 2.0f;
    // The strip's height less 3 units above and below: from -33 to -75 is 42, so the caption is 36
    // high.
    const int captionHeight = static_cast<int>(pictureY - static_cast<float>(pictureHeight) / 2.0f +
                                               static_cast<float>(aHeight) / 2.0f) -
                              6;
    // With a negative row the tile has no caption and mCaption stays null, so callers must check
    // it before use.
    if (aCaptionRow >= 0)
        tile.mCaption = Row(aName + " Caption", tile.mFrame->GetTransform(), aCaptionRow, 22, aWidth - 12,
                            captionHeight, aDepth + 3, Vector3(0.0f, captionY, 0.0f));
    return tile;
}

// Covers the whole tile with a veil that is a child of its frame, so hiding the badge uncovers the
// tile again. The tile must already have its frame and picture, since all sizes are read from
// them. The veil carries its own button, separate from the tile's.
UISprite* LockBadge(const std::string& aName, const Tile& aTile, int aDepth, UILabel** aPriceLabel,
                    std::function<void()> aOnBuy)
{
    const UISprite* frame = aTile.mFrame;
    const int width = frame->Width();
    UISprite* badge =
        Rounded(aName, aTile.mFrame->GetTransform(), width, frame->Height(), Theme::MENU_LOCK_VEIL, aDepth);
    OnClick(badge->GetGameObject()->AddComponent<UIButton>(), std::move(aOnBuy));
    // Lock and price over the picture; the option's own caption stays readable under them.
    const Vector3 picture = aTile.mPicture->GetTransform()->LocalPosition();
    const float pictureHalf = static_cast<float>(aTile.mPicture->Height()) / 2.0f;
    // At most half the picture's height, so that the price fits below it. On a 176x150 tile the
    // lock is 50 units, centred at 17 + 50 - 25 - 6 = 36, and spans 11 to 61. The price, 38 high
    // at -8, spans -27 to 11 and so starts exactly where the lock ends.
    const int lock = std::min(54, aTile.mPicture->Height() / 2);
    Picture(aName + " Lock", badge->GetTransform(), MenuPictures::LOCK, lock, lock, aDepth + 1,
            picture + Vector3(0, pictureHalf - static_cast<float>(lock) / 2.0f - 6.0f, 0));
    UISprite* price = Rounded(aName + " Price", badge->GetTransform(), width - 28, 38, Theme::MENU_GREEN,
                              aDepth + 2, picture - Vector3(0, pictureHalf - 25.0f, 0));
    Picture(aName + " Cash", price->GetTransform(), MenuPictures::CASH_ICON, 28, 28, aDepth + 3,
            Vector3(-static_cast<float>(width - 28) / 2.0f + 22.0f, 0, 0));
    *aPriceLabel = Text(aName + " Value", price->GetTransform(), "0", 22, width - 88, 32, aDepth + 3,
                        Vector3(14.0f, 0, 0));
    return badge;
}

// Ignores a null button or an empty action, so builders can pass on optional actions without
// testing them. It adds to the button's handlers and does not replace those already there.
void OnClick(UIButton* aButton, std::function<void()> aAction)
{
    if (aButton && aAction)
        aButton->OnClick.Add(std::move(aAction));
}

UISprite* AtlasPicture(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                       std::string_view aSprite, int aWidth, int aHeight, int aDepth,
                       const Vector3& aPosition)
{
    auto* sprite = Node(aName, aParent, aPosition)->AddComponent<UISprite>();
    sprite->SetAtlas(aAtlas);
    sprite->SetSpriteName(std::string(aSprite));
    // Set whatever the sprite's name is; AtlasBox and TimerRing build through here and then change
    // the type.
    sprite->SetType(EUISpriteType::eSimple);
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* AtlasBox(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                   std::string_view aSprite, int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    UISprite* sprite = AtlasPicture(aName, aParent, aAtlas, aSprite, aWidth, aHeight, aDepth, aPosition);
    sprite->SetType(EUISpriteType::eSliced);
    return sprite;
}

UISprite* TimerRing(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                    std::string_view aSprite, int aSize, int aDepth, const Vector3& aPosition)
{
    UISprite* ring = AtlasPicture(aName, aParent, aAtlas, aSprite, aSize, aSize, aDepth, aPosition);
    ring->SetType(EUISpriteType::eFilled);
    // Starts full; the caller keeps the returned ring and lowers its fill amount as time runs out.
    ring->SetFillAmount(1.0f);
    return ring;
}

Button AtlasButton(const std::string& aName, Transform* aParent, const std::shared_ptr<UIAtlas>& aAtlas,
                   std::string_view aSprite, const std::string& aText, int aFontSize, int aWidth, int aHeight,
                   int aDepth, const Vector3& aPosition, std::function<void()> aOnClick)
{
    Button button;
    button.mBack = AtlasBox(aName, aParent, aAtlas, aSprite, aWidth, aHeight, aDepth, aPosition);
    // The free label grows with its text and is not limited by the box, so a long caption needs a
    // wider aWidth from the caller.
    button.mLabel = FreeLabel(aName + "Label", button.mBack->GetTransform(), aText, aFontSize, aDepth + 2);
    button.mButton = button.mBack->GetGameObject()->AddComponent<UIButton>();
    OnClick(button.mButton, std::move(aOnClick));
    return button;
}

std::shared_ptr<UIAtlas> HudAtlas()
{
    // Built on the first call and shared by every later one. The static holds a reference of its
    // own, so the atlas outlives the sprites that use it. The names added here are the strings
    // HudSprite is given, so renaming one means changing its callers too.
    static std::shared_ptr<UIAtlas> sAtlas = []
    {
        UIAtlasBuilder builder;
        builder.AddSolid("white");
        builder.AddRoundedBox("panel", 48, 14, 0x10141ccc, 0x3b4660ff, 2);
        builder.AddRoundedBox("button", 48, 12, 0xffffffff, 0x9aa4b4ff, 3);
        builder.AddCircle("disc", 96);
        return builder.Build();
    }();
    return sAtlas;
}

UISprite* HudSprite(const std::string& aName, Transform* aParent, const std::string& aSprite, int aWidth,
                    int aHeight, const Color& aColor, int aDepth, const Vector3& aPosition)
{
    UISprite* sprite = Node(aName, aParent, aPosition)->AddComponent<UISprite>();
    sprite->SetAtlas(HudAtlas());
    sprite->SetSpriteName(aSprite);
    // "disc" falls on the sliced side as well, which is why HudHoldButton sets its type again.
    sprite->SetType(aSprite == "white" ? EUISpriteType::eSimple : EUISpriteType::eSliced);
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetColor(aColor);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* HudPanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight, int aDepth,
                   const Vector3& aPosition)
{
    return HudSprite(aName, aParent, "panel", aWidth, aHeight, Color::White(), aDepth, aPosition);
}

UISprite* HudBar(const std::string& aName, Transform* aParent, int aWidth, int aHeight, const Color& aColor,
                 int aDepth, const Vector3& aPosition)
{
    // The track is not returned: only the fill changes later. Both have the same size and
    // position, with the fill one depth higher, so a 200-unit bar at a fill amount of 0.25 covers
    // 50 units and leaves 150 of the track in view.
    HudSprite(aName + "Track", aParent, "white", aWidth, aHeight, Theme::HUD_BAR_TRACK, aDepth, aPosition);
    UISprite* fill = HudSprite(aName, aParent, "white", aWidth, aHeight, aColor, aDepth + 1, aPosition);
    fill->SetType(EUISpriteType::eFilled);
    fill->SetFillDirection(EUIFillDirection::eHorizontal);
    // The bar shows empty until its owner sets a first value.
    fill->SetFillAmount(0.0f);
    return fill;
}

// No box size is taken, as the label sizes itself to its text. The object is always named "Label",
// so HUD labels cannot be told apart by name.
UILabel* HudLabel(const std::string& aText, Transform* aParent, int aFontSize, const Color& aColor,
                  int aDepth, const Vector3& aPosition, EUIPivot aPivot)
{
    UILabel* label = Node("Label", aParent, aPosition)->AddComponent<UILabel>();
    label->SetPivot(aPivot);
    label->SetAlignment(AlignmentOf(aPivot));
    label->SetOverflow(EUILabelOverflow::eResizeFreely);
    label->SetFontSize(aFontSize);
    label->SetText(aText);
    label->SetColor(aColor);
    label->SetDepth(aDepth);
    label->SetEffect(EUILabelEffect::eShadow);
    return label;
}

UILabel* HudRowLabel(int aRow, Transform* aParent, int aFontSize, const Color& aColor, int aDepth,
                     const Vector3& aPosition, EUIPivot aPivot)
{
    UILabel* label = HudLabel("", aParent, aFontSize, aColor, aDepth, aPosition, aPivot);
    LocalizeAsleep(label, aRow);
    return label;
}

UISprite* HudPicture(std::string_view aPicture, Transform* aParent, int aSize, int aDepth,
                     const Vector3& aPosition)
{
    // The picture's sprite name also becomes the object's name.
    UISprite* sprite = Node(std::string(aPicture), aParent, aPosition)->AddComponent<UISprite>();
    sprite->SetAtlas(HudPictures::Atlas());
    sprite->SetSpriteName(std::string(aPicture));
    sprite->SetType(EUISpriteType::eSimple);
    sprite->SetDimensions(aSize, aSize);
    sprite->SetDepth(aDepth);
    return sprite;
}

UIButton* HudButton(const std::string& aCaption, Transform* aParent, int aWidth, int aHeight,
                    const Color& aColor, int aDepth, const Vector3& aPosition, std::function<void()> aOnClick)
{
    UISprite* back = HudSprite(aCaption, aParent, "button", aWidth, aHeight, aColor, aDepth, aPosition);
    // The caption is half as tall as the button, 30 units on one of 60, and is not limited to its
    // width. The pointer is not returned, so this suits captions that stay as they are.
    HudLabel(aCaption, back->GetTransform(), aHeight / 2, Theme::HUD_BUTTON_TEXT, aDepth + 1);
    UIButton* button = back->GetGameObject()->AddComponent<UIButton>();
    button->SetDuration(0.0f);
    if (aOnClick)
        button->OnClick.Add(std::move(aOnClick));
    return button;
}

// Takes no depth: the back is fixed at 20 and its caption at 21, so anything meant to overlap it
// has to be placed around those two.
UIButton* HudHoldButton(const std::string& aCaption, Transform* aParent, int aSize, const Color& aColor,
                        const Vector3& aPosition, std::function<void()> aOnPress,
                        std::function<void()> aOnRelease)
{
    UISprite* back = HudSprite(aCaption, aParent, "disc", aSize, aSize, aColor, 20, aPosition);
    // A round picture drawn whole; left sliced, as HudSprite sets it, its edges would not scale
    // with the button.
    back->SetType(EUISpriteType::eSimple);
    HudLabel(aCaption, back->GetTransform(), aSize / 4, Theme::HUD_BUTTON_TEXT, 21);
    UIButton* button = back->GetGameObject()->AddComponent<UIButton>();
    button->SetDuration(0.0f);
    // Each action is optional on its own. A caller that starts something on press should pass the
    // release action too, or nothing here will stop it.
    if (aOnPress)
        button->OnPress.Add(std::move(aOnPress));
    if (aOnRelease)
        button->OnRelease.Add(std::move(aOnRelease));
    return button;
}

} // namespace vel::Widgets
