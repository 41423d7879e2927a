#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/shell/animation/FadeAnimatedEnable.h"
#include "game/shell/controls/IItemSelectInterface.h"

#include <map>
#include <memory>
#include <string>

namespace vel
{

class UIScrolClickItem;

// A strip of named items in a clipped scroll view: a click scrolls the item to the
// panel's origin, raises the selection and moves the highlight onto it.
class UIScrollClickItemManager : public Behaviour, public IItemSelectInterface
{
public:
    static constexpr float HIGHLIGHT_FADE = 0.1f;

    Ref<UIRect> CurrentActiveSprite;
    Event<const std::string&> OnItemSelected;

    void Awake() override;

    void Add(UIScrolClickItem& aItem);
    // The strip's length in the panel's units, cached until the next registration.
    float GetTotalItemLength();
    void ItemClicked(UIScrolClickItem& aItem);
    void SetActiveSprite(UIScrolClickItem& aItem);

    Event<const std::string&>::HandlerId AddOnItemSelected(SelectedHandler aHandler) override
    {
        return OnItemSelected.Add(std::move(aHandler));
    }
    void RemoveOnItemSelected(Event<const std::string&>::HandlerId aId) override
    {
        OnItemSelected.Remove(aId);
    }
    // Selects without raising OnItemSelected; an unknown name is ignored.
    void SelectItem(const std::string& aName, bool aWithAnimation) override;

    UIScrolClickItem* ActiveItem() const { return mActiveItem.Get(); }

private:
    void PlaceHighlight();

    std::unique_ptr<FadeAnimatedEnable> mCurrentActiveSpriteAE;
    std::map<std::string, Ref<UIScrolClickItem>> mScrollItemsByName;
    std::map<int, Ref<UIScrolClickItem>> mScrollItemsByID;
    float mItemsPixelLengths = -1.0f;
    Ref<UIScrolClickItem> mActiveItem;
};

} // namespace vel
