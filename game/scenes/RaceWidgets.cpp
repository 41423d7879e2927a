/*
 * Small builders for race widgets, each returning a component on a newly created object. Every
 * object starts in Node, plain shapes go through Sprite and share one generated atlas, and Picture
 * draws from the HUD's own atlas. Panels, bars and buttons are combinations of these, with text
 * placed one depth above its background.
 */
#include "game/uikit/Widgets.h"

#include "game/content/HudPictures.h"

namespace vel::RaceWidgets
{

std::shared_ptr<UIAtlas> Atlas()
{
    // Built on the first call and kept for the rest of the program; C++ runs this initialiser once
    // even if several threads arrive together. The names added here are the ones Sprite can be
    // asked for.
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

// The position is local, so it counts from the parent's origin, not from the screen.
GameObject* Node(const std::string& aName, Transform* aParent, float aX, float aY)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(Vector3(aX, aY, 0.0f));
    return object;
}

UISprite* Sprite(const std::string& aName, const std::string& aSprite, Transform* aParent, float aX, float aY,
                 int aWidth, int aHeight, const Color& aColor, int aDepth)
{
    UISprite* sprite = Node(aName, aParent, aX, aY)->AddComponent<UISprite>();
    sprite->SetAtlas(Atlas());
    sprite->SetSpriteName(aSprite);
    // Sliced keeps the corners of a box at their own size while its middle stretches. Plain white
    // has no corners to protect. Any new sprite name becomes sliced unless the caller changes the
    // type afterwards.
    sprite->SetType(aSprite == "white" ? EUISpriteType::eSimple : EUISpriteType::eSliced);
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetColor(aColor);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* Picture(std::string_view aPicture, Transform* aParent, float aX, float aY, int aSize, int aDepth)
{
    UISprite* sprite = Node(std::string(aPicture), aParent, aX, aY)->AddComponent<UISprite>();
    sprite->SetAtlas(HudPictures::Atlas());
    sprite->SetSpriteName(std::string(aPicture));
    sprite->SetType(EUISpriteType::eSimple);
    sprite->SetDimensions(aSize, aSize);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* Panel(const std::string& aName, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
                int aDepth)
{
    return Sprite(aName, "panel", aParent, aX, aY, aWidth, aHeight, Color::White(), aDepth);
}

UISprite* Bar(const std::string& aName, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
              const Color& aColor, int aDepth)
{
    // The track is a separate sibling that is not returned, so moving or hiding the returned fill
    // leaves the track where it is.
    Sprite(aName + "Track", "white", aParent, aX, aY, aWidth, aHeight, Color(0.1f, 0.1f, 0.12f, 0.8f),
           aDepth);
    UISprite* fill = Sprite(aName, "white", aParent, aX, aY, aWidth, aHeight, aColor, aDepth + 1);
    // Replaces the simple type Sprite chose for "white", since the fill amount needs the filled
    // type. The bar starts empty; at 0.25 a 200-unit bar shows 50 units.
    fill->SetType(EUISpriteType::eFilled);
    fill->SetFillDirection(EUIFillDirection::eHorizontal);
    fill->SetFillAmount(0.0f);
    return fill;
}

UILabel* Label(const std::string& aText, Transform* aParent, float aX, float aY, int aSize, int aDepth,
               EUIPivot aPivot, const Color& aColor)
{
    UILabel* label = Node("Label", aParent, aX, aY)->AddComponent<UILabel>();
    label->SetPivot(aPivot);
    // Follows the pivot so text grows away from its fixed edge: a right pivot keeps the right end
    // at aX. Pivots other than left and right give centred text.
    label->SetAlignment(aPivot == EUIPivot::eLeft ? EUITextAlignment::eLeft
                                                  : (aPivot == EUIPivot::eRight ? EUITextAlignment::eRight
                                                                                : EUITextAlignment::eCenter));
    label->SetOverflow(EUILabelOverflow::eResizeFreely);
    label->SetFontSize(aSize);
    label->SetText(aText);
    label->SetColor(aColor);
    label->SetDepth(aDepth);
    label->SetEffect(EUILabelEffect::eShadow);
    return label;
}

UIButton* Button(const std::string& aCaption, Transform* aParent, float aX, float aY, int aWidth, int aHeight,
                 const Color& aColor, std::function<void()> aOnClick, int aDepth)
{
    UISprite* back = Sprite(aCaption, "button", aParent, aX, aY, aWidth, aHeight, aColor, aDepth);
    // The font is half the button's height, rounded down: 60 gives 30, 45 gives 22. As a child of
    // the background, the caption moves with it.
    Label(aCaption, back->GetTransform(), 0.0f, 0.0f, aHeight / 2, aDepth + 1, EUIPivot::eCenter,
          Color(0.08f, 0.09f, 0.12f));
    UIButton* button = back->GetGameObject()->AddComponent<UIButton>();
    button->SetDuration(0.0f);
    // Calling an empty std::function throws, so a missing handler is never added.
    if (aOnClick)
        button->OnClick.Add(std::move(aOnClick));
    return button;
}

UIButton* HoldButton(const std::string& aCaption, Transform* aParent, float aX, float aY, int aSize,
                     const Color& aColor, std::function<void()> aOnPress, std::function<void()> aOnRelease)
{
    UISprite* back = Sprite(aCaption, "disc", aParent, aX, aY, aSize, aSize, aColor, 20);
    // Sprite made the disc sliced; simple scales the whole circle evenly instead. The depths are
    // fixed at 20 and 21 here, with no parameter as in Button.
    back->SetType(EUISpriteType::eSimple);
    Label(aCaption, back->GetTransform(), 0.0f, 0.0f, aSize / 4, 21, EUIPivot::eCenter,
          Color(0.08f, 0.09f, 0.12f));
    UIButton* button = back->GetGameObject()->AddComponent<UIButton>();
    button->SetDuration(0.0f);
    // Press and release are checked separately, so either may be left empty.
    if (aOnPress)
        button->OnPress.Add(std::move(aOnPress));
    if (aOnRelease)
        button->OnRelease.Add(std::move(aOnRelease));
    return button;
}

} // namespace vel::RaceWidgets
