/*
 * Copies one language's entry out of a row of texts, picked by LocalizedStringBuilder's current
 * index.
 */
#include "game/localisation/RaceScreenTexts.h"

#include "game/localisation/LocalizedStringBuilder.h"

namespace vel::RaceScreenTexts
{

std::string Text(const LocalizedRow& aRow)
{
    return std::string(aRow[static_cast<std::size_t>(LocalizedStringBuilder::LanguageIndex())]);
}

} // namespace vel::RaceScreenTexts
