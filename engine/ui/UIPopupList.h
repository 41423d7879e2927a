#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IUIEventHandlerInterface.h"
#include "engine/ui/UIAtlas.h"

#include <memory>
#include <string>
#include <vector>

namespace vel
{

class GameObject;
class UILabel;

// A button that opens a list of text items under itself; choosing one sets the value, shows it
// on the label and raises OnChange (with Current() the list). Clicking elsewhere closes it.
class UIPopupList : public Behaviour, public IUIEventHandlerInterface
{
public:
    static UIPopupList* Current();

    Event<const std::string&> OnChange;

    const std::vector<std::string>& Items() const { return mItems; }
    void Clear();
    void AddItem(const std::string& aItem);

    // The chosen item; "" when none. Setting an item not in the list is allowed (shown as is).
    const std::string& Value() const { return mValue; }
    void SetValue(const std::string& aValue, bool aNotify = true);
    // The chosen item's index, or -1.
    int Index() const;
    void SetIndex(int aIndex, bool aNotify = true);

    // Shows the value; the first label on the object or below unless set.
    UILabel* Label() const;
    void SetLabel(UILabel* aLabel);
    // The look of the open list.
    void SetAtlas(std::shared_ptr<UIAtlas> aAtlas, const std::string& aBackground,
                  const std::string& aHighlight);
    void SetFontSize(int aSize) { mFontSize = aSize; }
    void SetTextColor(const Color& aColor) { mTextColor = aColor; }
    void SetBackgroundColor(const Color& aColor) { mBackgroundColor = aColor; }

    bool IsOpen() const { return mList.Get() != nullptr; }
    void Open();
    void Close();
    // Called by the items of the open list.
    void Choose(int aIndex);

    void OnUIClick() override;
    void OnUISelect(bool aSelected) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::vector<std::string> mItems;
    std::string mValue;
    Ref<UILabel> mLabel;
    std::shared_ptr<UIAtlas> mAtlas;
    std::string mBackground;
    std::string mHighlight;
    int mFontSize = 22;
    Color mTextColor = Color::White();
    Color mBackgroundColor{0.15f, 0.15f, 0.2f, 0.95f};
    Ref<GameObject> mList;
};

} // namespace vel
