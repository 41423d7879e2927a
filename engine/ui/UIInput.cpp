/*
 * Edits a single line of text held in mValue and mirrors it into a label. Typed text and Backspace
 * both go through SetValue, which applies the character limit, redraws the label and raises
 * OnChange. Selection switches the platform's text input on and off, and text and keys are ignored
 * while the field is not selected. While a handler runs, a shared reference names the field that
 * raised it.
 */
#include "engine/ui/UIInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIMarkup.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"

namespace vel
{

namespace
{

Ref<UIInput>& CurrentInput()
{
    static Ref<UIInput> sCurrent;
    return sCurrent;
}

// Typed text reaches the interface only while a field is being edited.
void SetTyping(bool aSelected)
{
    if (aSelected)
        Input::StartTextInput();
    else
        Input::StopTextInput();
}

} // namespace

// The field raising an event wins over the selected one, so a handler sees the right field even
// when code changed one that is not being edited.
UIInput* UIInput::Current()
{
    if (UIInput* current = CurrentInput().Get())
        return current;
    GameObject* selected = UISystem::Instance().SelectedObject();
    return selected ? selected->GetComponent<UIInput>() : nullptr;
}

// Restores the previous field instead of clearing it, because a handler may set another field's
// value and so nest these calls.
template <class F> void UIInput::AsCurrent(F&& aCall)
{
    Ref<UIInput> previous = CurrentInput();
    CurrentInput() = this;
    aCall();
    CurrentInput() = previous;
}

void UIInput::SetValue(const std::string& aValue)
{
    std::string value = aValue;
    if (mCharacterLimit > 0)
    {
        // The limit counts decoded code points, not bytes, so a cut never splits a character.
        const auto codes = UIText::Decode(value);
        if (static_cast<int>(codes.size()) > mCharacterLimit)
        {
            value.clear();
            for (int i = 0; i < mCharacterLimit; ++i)
                UIText::AppendUtf8(value, codes[static_cast<size_t>(i)]);
        }
    }
    // Also catches typing into a full field: with a limit of 3, "abc" plus "d" is cut back to
    // "abc", and no OnChange is raised.
    if (value == mValue)
        return;
    mValue = value;
    Refresh();
    AsCurrent([&] { OnChange.Invoke(); });
}

void UIInput::SetDefaultText(const std::string& aText)
{
    mDefaultText = aText;
    Refresh();
}

void UIInput::SetLabel(UILabel* aLabel)
{
    mLabel = aLabel;
    Refresh();
}

void UIInput::SetActiveTextColor(const Color& aColor)
{
    mActiveColor = aColor;
    Refresh();
}

void UIInput::SetDefaultTextColor(const Color& aColor)
{
    mDefaultColor = aColor;
    Refresh();
}

void UIInput::Awake()
{
    if (UIWidget* own = GetGameObject()->GetComponent<UIWidget>())
        own->SetRaycastTarget(true);
    // A label assigned beforehand is kept; otherwise the first one found on the object or its
    // children is used.
    if (!mLabel.Get())
        mLabel = GetGameObject()->GetComponentInChildren<UILabel>();
    Refresh();
}

void UIInput::OnDisable()
{
    // Text input is shared by all fields, so one that is not selected must not stop it for
    // another.
    if (mSelected)
        SetTyping(false);
    mSelected = false;
    Refresh();
}

void UIInput::SetSelected(bool aSelected)
{
    if (aSelected == mSelected)
        return;
    UISystem::Instance().SetSelectedObject(aSelected ? GetGameObject() : nullptr);
    mSelected = aSelected;
    SetTyping(aSelected);
    Refresh();
}

void UIInput::Refresh()
{
    UILabel* label = mLabel.Get();
    if (!label)
        return;
    // Only the alpha of this is used: the text colours replace red, green and blue, and a fade
    // applied to the label survives.
    const Color alpha = label->GetColor();
    if (mValue.empty() && !mSelected)
    {
        label->SetText(UIMarkup::Escape(mDefaultText));
        label->SetColor({mDefaultColor.r, mDefaultColor.g, mDefaultColor.b, alpha.a});
        return;
    }
    // The caret is added after escaping and never enters mValue. An empty selected field shows the
    // caret alone, not the default text.
    label->SetText(UIMarkup::Escape(mValue) + (mSelected ? "|" : ""));
    label->SetColor({mActiveColor.r, mActiveColor.g, mActiveColor.b, alpha.a});
}

void UIInput::Submit()
{
    AsCurrent([&] { OnSubmit.Invoke(); });
}

void UIInput::OnUISelect(bool aSelected)
{
    if (aSelected != mSelected)
        SetTyping(aSelected);
    mSelected = aSelected;
    Refresh();
}

void UIInput::OnUIText(const std::string& aText)
{
    if (!mSelected)
        return;
    std::string typed;
    for (uint32_t code : UIText::Decode(aText))
    {
        // Drops control characters, such as the ones Return and Backspace may produce; those keys
        // act through OnUIKey.
        if (code >= 0x20 && code != 0x7f)
            UIText::AppendUtf8(typed, code);
    }
    if (!typed.empty())
        SetValue(mValue + typed);
}

void UIInput::OnUIKey(EUIKey aKey)
{
    if (!mSelected)
        return;
    switch (aKey)
    {
    case EUIKey::eBackspace:
    {
        auto codes = UIText::Decode(mValue);
        if (codes.empty())
            break;
        // Removes a whole code point, which may be several bytes of the string.
        codes.pop_back();
        std::string value;
        for (uint32_t code : codes)
            UIText::AppendUtf8(value, code);
        SetValue(value);
        break;
    }
    case EUIKey::eReturn:
        Submit();
        break;
    case EUIKey::eEscape:
        SetSelected(false);
        break;
    // The remaining keys do nothing: text is only added and removed at the end.
    default:
        break;
    }
}

} // namespace vel
