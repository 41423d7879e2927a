#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/IUIEventHandlerInterface.h"

#include <string>

namespace vel
{

class UILabel;

// An edit field: pressing it selects it, typed text goes into its value, Return submits.
// The label shows the value literally (markup typed by a player is shown, never applied) with a
// caret while selected, or the default text in its own colour while empty.
class UIInput : public Behaviour, public IUIEventHandlerInterface
{
public:
    // The field being edited, or inside OnSubmit/OnChange the field that raised it.
    static UIInput* Current();

    Event<> OnSubmit;
    Event<> OnChange;

    const std::string& Value() const { return mValue; }
    void SetValue(const std::string& aValue);
    const std::string& DefaultText() const { return mDefaultText; }
    void SetDefaultText(const std::string& aText);
    // In characters; 0: no limit.
    int CharacterLimit() const { return mCharacterLimit; }
    void SetCharacterLimit(int aLimit) { mCharacterLimit = aLimit; }
    UILabel* Label() const { return mLabel.Get(); }
    void SetLabel(UILabel* aLabel);
    const Color& ActiveTextColor() const { return mActiveColor; }
    void SetActiveTextColor(const Color& aColor);
    const Color& DefaultTextColor() const { return mDefaultColor; }
    void SetDefaultTextColor(const Color& aColor);

    bool IsSelected() const { return mSelected; }
    void SetSelected(bool aSelected);
    void Submit();

    void OnUISelect(bool aSelected) override;
    void OnUIText(const std::string& aText) override;
    void OnUIKey(EUIKey aKey) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Refresh();
    template <class F> void AsCurrent(F&& aCall);

    std::string mValue;
    std::string mDefaultText;
    int mCharacterLimit = 0;
    Ref<UILabel> mLabel;
    Color mActiveColor = Color::White();
    Color mDefaultColor{0.6f, 0.6f, 0.6f, 1.0f};
    bool mSelected = false;
};

} // namespace vel
