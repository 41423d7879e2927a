/*
 * Keeps the items of a scroll strip, measures the strip and moves one highlight between them.
 * Items register through Add, which touches only the maps and the cached length, so they may do so
 * before this object's Awake. Selections need Awake to have run, because it creates the
 * highlight's animator. Clicks and animated selections meet in SetActiveSprite, and PlaceHighlight
 * reads mActiveItem, so that field is set before the highlight is placed.
 */
#include "game/shell/controls/UIScrollClickItemManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/shell/controls/UIScrolClickItem.h"

namespace vel
{
namespace
{
float HalfColliderWidth(const UIScrolClickItem& aItem)
{
    const BoxCollider* collider = aItem.GetComponent<BoxCollider>();
    return collider ? collider->Size().x * 0.5f : 0.0f;
}
} // namespace

void UIScrollClickItemManager::Awake()
{
    mCurrentActiveSpriteAE = std::make_unique<FadeAnimatedEnable>(CurrentActiveSprite.Get(), 0.0f);
}

void UIScrollClickItemManager::Add(UIScrolClickItem& aItem)
{
    // A later item with the same name or ID replaces the earlier one in that map.
    mScrollItemsByName[aItem.ItemName] = &aItem;
    mScrollItemsByID[aItem.ID] = &aItem;
    // A new item may extend the strip, so the next length request measures again.
    mItemsPixelLengths = -1.0f;
}

// Measures from the outer edge of the leftmost item to that of the rightmost. Positions 0 and 900
// with colliders 100 wide give 900 + 50 + 50 = 1000.
float UIScrollClickItemManager::GetTotalItemLength()
{
    if (mItemsPixelLengths != -1.0f)
        return mItemsPixelLengths;
    const UIScrolClickItem* leftmost = nullptr;
    const UIScrolClickItem* rightmost = nullptr;
    for (const auto& [id, ref] : mScrollItemsByID)
    {
        const UIScrolClickItem* item = ref.Get();
        if (!item)
            continue;
        const float x = item->GetTransform()->LocalPosition().x;
        if (!leftmost)
        {
            leftmost = rightmost = item;
            continue;
        }
        if (x < leftmost->GetTransform()->LocalPosition().x)
            leftmost = item;
        if (x > rightmost->GetTransform()->LocalPosition().x)
            rightmost = item;
    }
    // The 0 for a strip without live items is not cached, so the next call looks again.
    if (!leftmost)
        return 0.0f;
    mItemsPixelLengths = rightmost->GetTransform()->LocalPosition().x -
                         leftmost->GetTransform()->LocalPosition().x + HalfColliderWidth(*leftmost) +
                         HalfColliderWidth(*rightmost);
    return mItemsPixelLengths;
}

void UIScrollClickItemManager::ItemClicked(UIScrolClickItem& aItem)
{
    // Raised on every click, even on the active item. The comparison comes afterwards, so if a
    // handler has already selected this item, the highlight is not animated twice.
    OnItemSelected.Invoke(aItem.ItemName);
    if (mActiveItem.Get() != &aItem)
        SetActiveSprite(aItem);
}

void UIScrollClickItemManager::PlaceHighlight()
{
    UIRect* highlight = CurrentActiveSprite.Get();
    UIScrolClickItem* item = mActiveItem.Get();
    if (highlight && item)
        highlight->GetTransform()->SetLocalPosition(item->GetTransform()->LocalPosition());
}

void UIScrollClickItemManager::SetActiveSprite(UIScrolClickItem& aItem)
{
    mActiveItem = &aItem;
    UIRect* highlight = CurrentActiveSprite.Get();
    if (!highlight)
        return;
    // A visible highlight fades out, moves and fades back in; a hidden one is placed first and
    // then simply fades in.
    if (highlight->GetGameObject()->ActiveInHierarchy())
    {
        Ref<UIScrollClickItemManager> self(this);
        // The highlight lands on whichever item is selected when the fade-out ends.
        mCurrentActiveSpriteAE->Hide(HIGHLIGHT_FADE, 0.0f,
                                     [self]
                                     {
                                         if (UIScrollClickItemManager* live = self.Get())
                                         {
                                             live->PlaceHighlight();
                                             live->mCurrentActiveSpriteAE->Show(HIGHLIGHT_FADE, 0.0f);
                                         }
                                     });
        return;
    }
    PlaceHighlight();
    mCurrentActiveSpriteAE->Show(HIGHLIGHT_FADE, 0.0f);
}

void UIScrollClickItemManager::SelectItem(const std::string& aName, bool aWithAnimation)
{
    auto found = mScrollItemsByName.find(aName);
    if (found == mScrollItemsByName.end() || !found->second.Get())
        return;
    UIScrolClickItem& item = *found->second.Get();
    item.Shift();
    if (aWithAnimation)
    {
        SetActiveSprite(item);
        return;
    }
    // The immediate path skips the fade-out, moving the highlight directly and showing it with
    // zero duration.
    mActiveItem = &item;
    PlaceHighlight();
    mCurrentActiveSpriteAE->Show(0.0f, 0.0f);
}

} // namespace vel
