/*
 * Builds the overlay's title from a colour tag and a localised text, and shows either the coin or
 * the cash icons by giving the two groups opposite states.
 */
#include "game/frontend/menu/NotEnoughCashMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "game/data/Config.h"
#include "game/localisation/LocalizedStringBuilder.h"

namespace vel
{

void NotEnoughCashMenu::SetText(bool aIsCoin)
{
    if (UILabel* title = Title.Get())
    {
        const std::string_view tag =
            aIsCoin ? Config::Menu::YellowColoredTextTag : Config::Menu::GreenColoredTextTag;
        const std::string text =
            aIsCoin ? LocalizedStringBuilder::NotEnoughGold() : LocalizedStringBuilder::NotEnoughCash();
        // The tag goes first and [-] last, so the text and exclamation mark lie between them.
        title->SetText(std::string(tag) + text + " ![-]");
    }
    if (UIRect* cash = CashIcons.Get())
        cash->GetGameObject()->SetActive(!aIsCoin);
    if (UIRect* coin = CoinIcons.Get())
        coin->GetGameObject()->SetActive(aIsCoin);
}

} // namespace vel
