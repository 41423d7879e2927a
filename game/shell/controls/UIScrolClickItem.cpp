/*
 * Registers a list item with its manager and, on a click, springs the surrounding panel towards it
 * before reporting the click. The spring target is the item's panel-local position negated, then
 * limited by the strip length the manager measures.
 */
#include "game/shell/controls/UIScrolClickItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "game/shell/controls/UIScrollClickItemManager.h"

#include <algorithm>

namespace vel
{

void UIScrolClickItem::Awake()
{
    if (UIScrollClickItemManager* manager = mManager.Get())
        manager->Add(*this);
}

void UIScrolClickItem::Start()
{
    if (UIScrollClickItemManager* manager = mManager.Get())
        mTotalItemLength = manager->GetTotalItemLength();
}

void UIScrolClickItem::OnClick()
{
    Shift();
    if (UIScrollClickItemManager* manager = mManager.Get())
        manager->ItemClicked(*this);
}

void UIScrolClickItem::Shift()
{
    UIScrollView* nearestView = GetComponentInParent<UIScrollView>();
    UIPanel* panel = GetComponentInParent<UIPanel>();
    // Only a clipping panel with a scroll view on its own object can be scrolled here.
    if (!nearestView || !panel || !panel->Clips())
        return;
    UIScrollView* view = panel->GetComponent<UIScrollView>();
    if (!view)
        return;
    Transform* panelTransform = panel->GetTransform();
    Vector3 target = panelTransform->InverseTransformPoint(GetTransform()->Position()) * -1.0f;
    const Vector3 current = panelTransform->LocalPosition();
    // An axis the view cannot move keeps the panel's present coordinate.
    if (!view->CanMoveHorizontally())
        target.x = current.x;
    if (!view->CanMoveVertically())
        target.y = current.y;
    // Read again because items registered since Start change the length.
    if (UIScrollClickItemManager* manager = mManager.Get())
        mTotalItemLength = manager->GetTotalItemLength();
    // With a strip of 1000 and a panel of 400 the overflow is 600, so an item at local x 700 asks
    // for -700 and stops at -600.
    const float overflow = mTotalItemLength - panel->Width();
    float x = std::min(target.x, 0.0f);
    if (x < -overflow)
        x = -overflow;
    UISpringPanel::Begin(panel->GetGameObject(), Vector3(x, target.y, target.z), SPRING_STRENGTH);
}

} // namespace vel
