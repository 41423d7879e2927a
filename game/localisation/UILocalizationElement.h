#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"

#include <string>
#include <string_view>

namespace vel
{

// Sits on a label's scene object and carries the label's table row. At creation (or first
// activation, for an object that starts inactive) it registers with the scene's
// UILocalizationManager, which writes the row's text in the current language into it.
// A label or popup list that is missing or destroyed counts as not set.
class UILocalizationElement : public Behaviour
{
public:
    int ID() const { return mID; }
    void SetID(int aID) { mID = aID; }

    UILabel* Label() const { return mLabel.Get(); }
    void SetLabel(UILabel* aLabel) { mLabel = aLabel; }
    UIPopupList* PopUpList() const { return mPopUpList.Get(); }
    void SetPopUpList(UIPopupList* aPopUpList) { mPopUpList = aPopUpList; }

    // Appended after the label's text (not in front of it) when AddPrefix is set.
    const std::string& Prefix() const { return mPrefix; }
    void SetPrefix(std::string aPrefix) { mPrefix = std::move(aPrefix); }
    bool AddPrefix() const { return mAddPrefix; }
    void SetAddPrefix(bool aAddPrefix) { mAddPrefix = aAddPrefix; }

    // The label gets the value (then Prefix when AddPrefix is set); the popup list gets one
    // item per ";"-separated part of the value, empty parts included, without Prefix; its
    // chosen value is left as it is.
    void SetText(std::string_view aValue);

    void Awake() override;

private:
    int mID = 0;
    Ref<UILabel> mLabel;
    Ref<UIPopupList> mPopUpList;
    std::string mPrefix;
    std::string mComposed;
    bool mAddPrefix = false;
};

} // namespace vel
