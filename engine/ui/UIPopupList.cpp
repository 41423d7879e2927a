/*
 * Builds a drop-down list from scene objects each time it opens and destroys them when it closes.
 * Open creates a panel under the root with a background, plus a clickable highlight and a label
 * per item; a click on an item goes through UIPopupItem to Choose, which closes the list and sets
 * the value. The choice is stored as text in mValue, and its index is looked up on demand. mList
 * is both the handle to the open list and the sign that one is open.
 */
#include "engine/ui/UIPopupList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace vel
{

namespace
{

// The open list's panel depth, which draws it over panels of lower depth whatever their place in
// the tree.
constexpr int LIST_DEPTH = 1000;
constexpr int PADDING = 6;

Ref<UIPopupList>& CurrentPopup()
{
    static Ref<UIPopupList> sCurrent;
    return sCurrent;
}

// One line of the open list.
class UIPopupItem : public Behaviour, public IUIEventHandlerInterface
{
public:
    Ref<UIPopupList> mOwner;
    int mIndex = 0;

    void OnUIClick() override
    {
        if (UIPopupList* owner = mOwner.Get())
            owner->Choose(mIndex);
    }
};

} // namespace

UIPopupList* UIPopupList::Current()
{
    return CurrentPopup().Get();
}

void UIPopupList::Clear()
{
    mItems.clear();
}

void UIPopupList::AddItem(const std::string& aItem)
{
    mItems.push_back(aItem);
}

void UIPopupList::SetValue(const std::string& aValue, bool aNotify)
{
    const bool changed = aValue != mValue;
    mValue = aValue;
    // Escaped so that brackets in an item are shown, not read as colour markup. The label is
    // refreshed even when the value is the same.
    if (UILabel* label = Label())
        label->SetText(UIMarkup::Escape(mValue));
    if (changed && aNotify)
    {
        // The previous list is put back afterwards, so a handler that sets another list's value
        // still finds its own in Current().
        Ref<UIPopupList> previous = CurrentPopup();
        CurrentPopup() = this;
        OnChange.Invoke(mValue);
        CurrentPopup() = previous;
    }
}

int UIPopupList::Index() const
{
    // With duplicate items this finds the first, whichever one was clicked.
    auto it = std::find(mItems.begin(), mItems.end(), mValue);
    return it == mItems.end() ? -1 : static_cast<int>(it - mItems.begin());
}

void UIPopupList::SetIndex(int aIndex, bool aNotify)
{
    // An index out of range is ignored, which also covers a click after items were cleared while
    // the list was open.
    if (aIndex >= 0 && aIndex < static_cast<int>(mItems.size()))
        SetValue(mItems[static_cast<size_t>(aIndex)], aNotify);
}

UILabel* UIPopupList::Label() const
{
    if (UILabel* label = mLabel.Get())
        return label;
    return GetGameObject()->GetComponentInChildren<UILabel>(true);
}

void UIPopupList::SetLabel(UILabel* aLabel)
{
    mLabel = aLabel;
}

void UIPopupList::SetAtlas(std::shared_ptr<UIAtlas> aAtlas, const std::string& aBackground,
                           const std::string& aHighlight)
{
    mAtlas = std::move(aAtlas);
    mBackground = aBackground;
    mHighlight = aHighlight;
}

void UIPopupList::Awake()
{
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
}

void UIPopupList::OnDisable()
{
    Close();
}

void UIPopupList::OnUIClick()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void UIPopupList::OnUISelect(bool aSelected)
{
    if (aSelected || !IsOpen())
        return;
    // Pressing an item of the list moves the selection there; keep the list for its click.
    GameObject* selected = UISystem::Instance().SelectedObject();
    if (selected && selected->GetTransform()->IsChildOf(mList.Get()->GetTransform()))
        return;
    Close();
}

void UIPopupList::Open()
{
    UIRoot* root = UIRoot::Find(*GetTransform());
    UIWidget* own = GetGameObject()->GetComponent<UIWidget>();
    // Checked before Close, so a call that can't build a new list leaves an open one as it is.
    if (!root || !own || mItems.empty())
        return;
    Close();
    GameObject* list = GameObject::Create("Popup List", root->GetTransform());
    mList = list;
    auto* panel = list->AddComponent<UIPanel>();
    panel->SetDepth(LIST_DEPTH);

    // The list hangs from the control's bottom-left corner, as wide as the control and scaled
    // as it is (a sheet shrunk to fit a narrow screen).
    const auto corners = own->WorldCorners();
    const Vector3 corner = root->WorldToRoot(corners[0]);
    float left = corner.x;
    float right = corner.x;
    for (const Vector3& each : corners)
    {
        const float x = root->WorldToRoot(each).x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // Measured in root units: a control 200 wide that spans 150 gives 0.75. A width of 0 falls
    // back to 1 to avoid the division.
    const float scale = own->Width() > 0 ? (right - left) / static_cast<float>(own->Width()) : 1.0f;
    list->GetTransform()->SetLocalPosition({std::round(corner.x), std::round(corner.y), 0});
    if (scale > 0.0f && std::abs(scale - 1.0f) > 0.001f)
        list->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    const int lineHeight = mFontSize + 10;
    const int width = own->Width();
    // At font size 22 a line is 32 high, so three items make 3 * 32 + 12 = 108.
    const int height = lineHeight * static_cast<int>(mItems.size()) + PADDING * 2;

    GameObject* back = GameObject::Create("Background", list->GetTransform());
    auto* backSprite = back->AddComponent<UISprite>();
    backSprite->SetAtlas(mAtlas);
    backSprite->SetSpriteName(mBackground);
    backSprite->SetType(EUISpriteType::eSliced);
    backSprite->SetPivot(EUIPivot::eTopLeft);
    backSprite->SetDimensions(width, height);
    backSprite->SetColor(mBackgroundColor);
    backSprite->SetRaycastTarget(true);

    for (size_t i = 0; i < mItems.size(); ++i)
    {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), list->GetTransform());
        // Rows go down from the top padding: at font size 22, item 1 starts at -(6 + 32) = -38.
        item->GetTransform()->SetLocalPosition(
            {0, -static_cast<float>(PADDING + lineHeight * static_cast<int>(i)), 0});
        auto* highlight = item->AddComponent<UISprite>();
        highlight->SetAtlas(mAtlas);
        highlight->SetSpriteName(mHighlight);
        highlight->SetType(EUISpriteType::eSliced);
        highlight->SetPivot(EUIPivot::eTopLeft);
        highlight->SetDimensions(width, lineHeight);
        highlight->SetDepth(1);
        // Compared by text, so duplicates of the chosen item are all highlighted.
        highlight->SetAlpha(mItems[i] == mValue ? 0.6f : 0.0f);
        auto* button = item->AddComponent<UIButton>();
        button->SetDuration(0);
        button->SetDefaultColor({1, 1, 1, 1});
        button->SetHoverColor({1, 1, 1, 1});
        button->SetPressedColor({0.8f, 0.8f, 0.8f, 1});
        auto* handler = item->AddComponent<UIPopupItem>();
        handler->mOwner = this;
        handler->mIndex = static_cast<int>(i);

        // Beside its item, not under it: an item's highlight is clear unless chosen, and a
        // widget's alpha carries down to its children.
        GameObject* text = GameObject::Create("Label " + std::to_string(i), list->GetTransform());
        // The left pivot sits at the row's vertical middle, hence the extra half line.
        text->GetTransform()->SetLocalPosition(
            {static_cast<float>(PADDING * 2),
             -static_cast<float>(PADDING + lineHeight * static_cast<int>(i)) - lineHeight * 0.5f, 0});
        auto* label = text->AddComponent<UILabel>();
        label->SetPivot(EUIPivot::eLeft);
        label->SetAlignment(EUITextAlignment::eLeft);
        label->SetFontSize(mFontSize);
        // Leaves twice the padding free on both sides.
        label->SetDimensions(width - PADDING * 4, lineHeight);
        label->SetText(UIMarkup::Escape(mItems[i]));
        label->SetColor(mTextColor);
        label->SetDepth(2);
    }
}

void UIPopupList::Close()
{
    if (GameObject* list = mList.Get())
    {
        // Deactivated first, so the list is hidden no matter when Destroy takes effect.
        list->SetActive(false);
        Object::Destroy(list);
    }
    // Cleared here so that IsOpen answers false right away.
    mList = nullptr;
}

void UIPopupList::Choose(int aIndex)
{
    // Closed before the value is set, so OnChange handlers find the list shut and may open it
    // again.
    Close();
    SetIndex(aIndex);
}

} // namespace vel
