/*
 * Adapts two text services for labels, reducing the language index to the Turkish flag that
 * TextUtils takes and leaving bracket doubling to UIMarkup.
 */
#include "game/localisation/LocalisationText.h"

#include "engine/platform/TextUtils.h"
#include "engine/ui/UIMarkup.h"
#include "game/localisation/LocalizedRow.h"

namespace vel
{

std::string UpperCaseForLanguage(std::string_view aText, int aLanguage)
{
    return TextUtils::ToUpper(aText, aLanguage == static_cast<int>(ELanguage::eTurkish));
}

std::string EscapeMarkup(std::string_view aText)
{
    return UIMarkup::Escape(aText);
}

} // namespace vel
