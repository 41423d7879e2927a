#include "game/uikit/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "game/content/InterfaceAtlas.h"
#include "game/localisation/UILocalizationElement.h"
#include "game/shell/UIRootUtils.h"

#include <cmath>

namespace vel::SceneWidgets
{

float ScreenRootWidth(float aHeight)
{
    UISystem& ui = UISystem::Instance();
    if (RenderSystem::Instance())
        ui.SetScreenSize(Screen::Width(), Screen::Height());
    const float height = static_cast<float>(ui.ScreenHeight());
    if (!(height > 0.0f))
        return 0.0f;
    return std::ceil(aHeight * static_cast<float>(ui.ScreenWidth()) / height);
}

UIRoot* MakeRoot(const std::string& aName)
{
    GameObject* object = GameObject::Create(aName);
    auto* root = object->AddComponent<UIRoot>();
    root->SetManualHeight(UIRootUtils::DEFAULT_HEIGHT);
    object->AddComponent<UIRootUtils>();
    return root;
}

UISprite* MakePanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                    const Color& aColor, int aDepth, const Vector3& aPosition)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    auto* sprite = object->AddComponent<UISprite>();
    sprite->SetAtlas(InterfaceAtlas::Get());
    sprite->SetSpriteName(std::string(InterfaceAtlas::WHITE));
    sprite->SetDimensions(aWidth, aHeight);
    sprite->SetColor(aColor);
    sprite->SetDepth(aDepth);
    return sprite;
}

UISprite* MakeRoundedPanel(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                           const Color& aColor, int aDepth, const Vector3& aPosition)
{
    UISprite* sprite = MakePanel(aName, aParent, aWidth, aHeight, aColor, aDepth, aPosition);
    sprite->SetSpriteName(std::string(InterfaceAtlas::ROUNDED));
    sprite->SetType(EUISpriteType::eSliced);
    return sprite;
}

UILabel* MakeLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aFontSize,
                   int aWidth, int aHeight, int aDepth, const Vector3& aPosition)
{
    GameObject* object = GameObject::Create(aName, aParent);
    object->GetTransform()->SetLocalPosition(aPosition);
    auto* label = object->AddComponent<UILabel>();
    label->SetDimensions(aWidth, aHeight);
    label->SetFontSize(aFontSize);
    label->SetColor(TEXT_COLOR);
    label->SetDepth(aDepth);
    label->SetText(aText);
    return label;
}

Button MakeButton(const std::string& aName, Transform* aParent, int aWidth, int aHeight,
                  const std::string& aText, int aDepth, const Vector3& aPosition,
                  std::function<void()> aOnClick)
{
    Button button;
    button.mSprite = MakeRoundedPanel(aName, aParent, aWidth, aHeight, BUTTON_COLOR, aDepth, aPosition);
    button.mButton = button.mSprite->GetGameObject()->AddComponent<UIButton>();
    if (aOnClick)
        button.mButton->OnClick.Add(std::move(aOnClick));
    button.mLabel = MakeLabel(aName + " Label", button.mSprite->GetTransform(), aText, 26, aWidth - 16,
                              aHeight - 8, aDepth + 1);
    return button;
}

UILabel* MakeLocalizedLabel(const std::string& aName, Transform* aParent, int aRow, int aFontSize, int aWidth,
                            int aHeight, int aDepth, const Vector3& aPosition)
{
    UILabel* label = MakeLabel(aName, aParent, "", aFontSize, aWidth, aHeight, aDepth, aPosition);
    auto* element = label->GetGameObject()->AddComponent<UILocalizationElement>();
    element->SetID(aRow);
    element->SetLabel(label);
    return label;
}

Button MakeLocalizedButton(const std::string& aName, Transform* aParent, int aWidth, int aHeight, int aRow,
                           int aDepth, const Vector3& aPosition, std::function<void()> aOnClick)
{
    Button button;
    button.mSprite = MakeRoundedPanel(aName, aParent, aWidth, aHeight, BUTTON_COLOR, aDepth, aPosition);
    button.mButton = button.mSprite->GetGameObject()->AddComponent<UIButton>();
    if (aOnClick)
        button.mButton->OnClick.Add(std::move(aOnClick));
    button.mLabel = MakeLocalizedLabel(aName + " Label", button.mSprite->GetTransform(), aRow, 24,
                                       aWidth - 16, aHeight - 8, aDepth + 1);
    return button;
}

} // namespace vel::SceneWidgets
