/*
 * Registers with the manager on waking and takes back its row's text, which goes whole to a label
 * and split at ";" to a popup list.
 */
#include "game/localisation/UILocalizationElement.h"

#include "game/localisation/UILocalizationManager.h"

namespace vel
{

void UILocalizationElement::SetText(std::string_view aValue)
{
    if (UILabel* label = mLabel.Get())
    {
        if (!mAddPrefix)
            label->SetText(aValue);
        else
        {
            // Composed in storage kept across calls (a label first shown mid-race).
            mComposed.assign(aValue);
            mComposed += mPrefix;
            label->SetText(mComposed);
        }
    }
    if (UIPopupList* popUpList = mPopUpList.Get())
    {
        // Without this, a second call would add its items after the earlier ones.
        popUpList->Clear();
        size_t start = 0;
        for (size_t at; (at = aValue.find(';', start)) != std::string_view::npos; start = at + 1)
            popUpList->AddItem(std::string(aValue.substr(start, at - start)));
        // The part after the last ";" is added here: "A;B" gives two items, an empty value one
        // empty item.
        popUpList->AddItem(std::string(aValue.substr(start)));
    }
}

void UILocalizationElement::Awake()
{
    UILocalizationManager::Instance().Add(*this);
}

} // namespace vel
