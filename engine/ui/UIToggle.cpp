/*
 * Keeps an on/off state, shows it through a sprite's alpha and makes grouped toggles exclusive.
 * Enabled toggles register in one shared list, and both the group lookup and the switching off of
 * others reach only toggles in it. A click goes through SetValue, which updates the group and the
 * sprite before it raises OnChange.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <vector>

namespace vel
{

namespace
{

std::vector<Ref<UIToggle>>& Toggles()
{
    static std::vector<Ref<UIToggle>> sToggles;
    return sToggles;
}

Ref<UIToggle>& CurrentToggle()
{
    static Ref<UIToggle> sCurrent;
    return sCurrent;
}

} // namespace

UIToggle* UIToggle::Current()
{
    return CurrentToggle().Get();
}

UIToggle* UIToggle::GetActiveToggle(int aGroup)
{
    for (const Ref<UIToggle>& ref : Toggles())
    {
        UIToggle* toggle = ref.Get();
        if (toggle && toggle->mGroup == aGroup && toggle->mValue)
            return toggle;
    }
    return nullptr;
}

void UIToggle::SetActiveSprite(UIWidget* aWidget)
{
    mActiveSprite = aWidget;
    Show();
}

void UIToggle::Awake()
{
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
    Show();
}

void UIToggle::OnEnable()
{
    Toggles().push_back(Ref<UIToggle>(this));
}

void UIToggle::OnDisable()
{
    // Entries whose toggle is gone are swept out as well.
    std::erase_if(Toggles(), [this](const Ref<UIToggle>& aRef) { return !aRef.Get() || aRef.Get() == this; });
}

void UIToggle::Show()
{
    if (UIWidget* sprite = mActiveSprite.Get())
        sprite->SetAlpha(mValue ? 1.0f : 0.0f);
}

void UIToggle::SetValue(bool aValue, bool aNotify)
{
    if (aValue == mValue)
        return;
    mValue = aValue;
    // The others of the group go off first, so handlers see one toggle on.
    if (aValue && mGroup > 0)
    {
        // Walks a copy, because handlers run by the nested SetValue may enable or disable toggles
        // and so change the shared list. The nested call passes false, so it never enters this
        // branch again.
        const std::vector<Ref<UIToggle>> toggles = Toggles();
        for (const Ref<UIToggle>& ref : toggles)
        {
            UIToggle* other = ref.Get();
            if (other && other != this && other->mGroup == mGroup && other->mValue)
                other->SetValue(false, aNotify);
        }
    }
    Show();
    if (aNotify)
    {
        // Restoring the previous toggle keeps Current right for an outer handler when one toggle's
        // handler changes another.
        Ref<UIToggle> previous = CurrentToggle();
        CurrentToggle() = this;
        OnChange.Invoke(mValue);
        CurrentToggle() = previous;
    }
}

void UIToggle::OnUIClick()
{
    if (!Enabled())
        return;
    if (mValue && mGroup > 0 && !mOptionCanBeNone)
        return;
    SetValue(!mValue);
}

} // namespace vel
