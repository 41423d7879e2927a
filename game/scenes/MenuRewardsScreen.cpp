/*
 * Builds the gifts sheet and the daily-bonus dialog in place of the placeholders left by
 * BuildOverlays. Both functions follow one path: destroy the old object through the view's
 * reference, make a new frame, add the controller, lay out a row of cards whose buttons call it,
 * and give the view the new reference. The amounts shown come from the controller and connector
 * classes, not from numbers kept here.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/content/InterfaceAtlas.h"
#include "game/content/MenuPictures.h"
#include "game/data/PlayerData.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/panels/MenuPanelsConnector.h"
#include "game/frontend/rewards/DailyBonusController.h"
#include "game/frontend/rewards/GiftsController.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/scenes/MenuPanelScreens.h"
#include "game/scenes/MenuScreens.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{
using namespace Widgets;

// The row of day slots is laid out by fixed numbers further down, so a change in this count needs
// a new start and step there.
constexpr int DAYS = PlayerData::DAILY_BONUS_DAYS;

// A reward figure with its currency icon.
void Reward(const std::string& aName, Transform* aParent, std::string_view aIcon, const std::string& aText,
            int aSize, const Vector3& aAt, int aDepth)
{
    Picture(aName + " Icon", aParent, aIcon, aSize, aSize, aDepth,
            aAt + Vector3(-static_cast<float>(aSize), 0, 0));
    // The figure starts a quarter icon right of the icon's edge, never on it.
    const float textLeft = -static_cast<float>(aSize) * 0.25f;
    UILabel* label = Text(aName, aParent, aText, aSize * 3 / 4, aSize * 3, aSize, aDepth,
                          aAt + Vector3(textLeft + static_cast<float>(aSize) * 1.5f, 0, 0));
    label->SetAlignment(EUITextAlignment::eLeft);
}

// The "taken" face of a gift card: a green band with the table's word, shown when on.
ToggleOnOff* TakenSwitch(const std::string& aName, UISprite* aCard, int aDepth)
{
    Transform* card = aCard->GetTransform();
    UISprite* band = Rounded(aName + " Taken", card, aCard->Width() - 20, 54, Theme::MENU_GREEN, aDepth,
                             Vector3(0, -150, 0));
    Row(aName + " Taken Text", band->GetTransform(), MenuLabelTable::eTaken, 22, aCard->Width() - 40, 44,
        aDepth + 1);
    // The toggle lives on the card while the band is what it switches, so the card itself stays in
    // place. The initial state is not set here; the controller reaches the toggle through the
    // returned pointer.
    auto* toggle = aCard->GetGameObject()->AddComponent<ToggleOnOff>();
    toggle->ToggleSprite = band;
    toggle->ReferenceWidgetTransform = band;
    return toggle;
}
} // namespace

void MenuPanelScreens::BuildGifts(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    // The old sheet has to go before view.GiftsMenu is overwritten below, since that reference is
    // how it is found. An empty reference becomes null, which DropPlaceholder ignores.
    DropPlaceholder(view.GiftsMenu.Get() ? view.GiftsMenu.Get()->GetTransform() : nullptr);
    Sheet sheet = MakeSheet("GiftsMenu", aContext.mOverlayLayer, MenuLabelTable::eDailyBonus, 1140, 500, 10);
    // The table has no word for gifts: the title bar shows the gift itself.
    if (Transform* title = sheet.mPanel->GetTransform()->Find("GiftsMenu Title Bar/GiftsMenu Title"))
    {
        title->GetGameObject()->SetActive(false);
        Picture("GiftsMenu Title Icon", title->Parent(), MenuPictures::GIFT_ICON, 44, 44, 12);
    }
    view.GiftsMenu = sheet.mPanel;
    OnClick(sheet.mClose, Call(&view, &MenuManager::OnCloseGiftsButtonClicked));
    // Created before the loop because each card's click and switch are bound to it.
    auto* gifts = aContext.mPanels.mMenuObject->AddComponent<GiftsController>();

    // One gift card: its caption row and colour, the controller method that a tap calls, and the
    // controller field that receives its toggle.
    struct Card
    {
        const char* mName;
        int mRow;
        Color mColor;
        void (GiftsController::*mClick)();
        Ref<ToggleOnOff> GiftsController::*mSwitch;
    };
    const Card cards[] = {{"Facebook", MenuLabelTable::eFacebook, Theme::MENU_FACEBOOK,
                           &GiftsController::OnFacebookClicked, &GiftsController::FacebookOnOff},
                          {"Twitter", MenuLabelTable::eTwitter, Theme::MENU_TWITTER,
                           &GiftsController::OnTwitterClicked, &GiftsController::TwitterOnOff},
                          {"Youtube", MenuLabelTable::eYoutube, Theme::MENU_YOUTUBE,
                           &GiftsController::OnYoutubeClicked, &GiftsController::YoutubeOnOff},
                          {"WatchVideo", MenuLabelTable::eWatchVideo, Theme::MENU_WATCH_VIDEO,
                           &GiftsController::OnWatchVideoClicked, &GiftsController::WatchVideoOnOff}};
    // Four cards 250 wide at a step of 270 are centred at -405, -135, 135 and 405. They span -530
    // to 530 with gaps of 20, inside a body 1110 wide.
    float x = -405.0f;
    for (const Card& card : cards)
    {
        const std::string name = std::string(card.mName) + "Gift";
        UISprite* face = Rounded(name, sheet.mBody, 250, 390, card.mColor, 12, Vector3(x, 0, 0));
        Transform* at = face->GetTransform();
        OnClick(face->GetGameObject()->AddComponent<UIButton>(), Call(gifts, card.mClick));
        Row(name + " Caption", at, card.mRow, 24, 230, 96, 14, Vector3(0, 120, 0));
        // The switch field identifies the video card, which gets a flag picture, two possible
        // rewards and a cover in place of the taken band.
        const bool video = card.mSwitch == &GiftsController::WatchVideoOnOff;
        Picture(name + " Picture", at, video ? MenuPictures::RACE_FLAG : MenuPictures::GIFT_ICON, 100, 100,
                14, Vector3(0, 20, 0));
        if (!video)
        {
            Reward(name + " Amount", at, MenuPictures::CASH_ICON,
                   "+" + std::to_string(GiftsController::SOCIAL_GIFT), 36, Vector3(0, -75, 0), 14);
            gifts->*card.mSwitch = TakenSwitch(name, face, 15);
        }
        else
        {
            // Which gift the next video pays, and a dim cover while no video is ready.
            UISprite* cash = Group(name + " Cash", at, 200, 50, Vector3(0, -75, 0));
            Reward(name + " Cash Amount", cash->GetTransform(), MenuPictures::CASH_ICON,
                   "+" + std::to_string(GiftsController::VIDEO_CASH_GIFT), 36, Vector3(0, 0, 0), 14);
            UISprite* gold = Group(name + " Gold", at, 200, 50, Vector3(0, -75, 0));
            Reward(name + " Gold Amount", gold->GetTransform(), MenuPictures::GOLD_ICON,
                   "+" + std::to_string(GiftsController::VIDEO_GOLD_GIFT), 36, Vector3(0, 0, 0), 14);
            gifts->WatchVideoCashRewards = {cash};
            gifts->WatchVideoGoldRewards = {gold};
            // Exactly the card's size and at depth 16, so it lies over the caption, picture and
            // rewards at 14.
            UISprite* cover = Rounded(name + " NoVideo", at, 250, 390, Theme::MENU_NO_VIDEO, 16);
            auto* toggle = face->GetGameObject()->AddComponent<ToggleOnOff>();
            toggle->ToggleSprite = cover;
            toggle->ReferenceWidgetTransform = cover;
            gifts->WatchVideoOnOff = toggle;
        }
        x += 270.0f;
    }
}

void MenuPanelScreens::BuildDailyBonus(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    // The reference is to a component on the dialog's holder, so destroying its object takes the
    // old backdrop and sheet along.
    if (Component* old = view.mDailyBonusController.Get())
        DropPlaceholder(old->GetTransform());
    UISprite* filter = nullptr;
    Sheet sheet = MakeDialog("DailyBonusMenu", aContext.mOverlayLayer, MenuLabelTable::eDailyBonus, 1180, 400,
                             30, &filter);
    // The controller goes on the holder, the panel's parent, beside neither backdrop nor sheet but
    // above both, as the next builder or a replacement would expect.
    auto* bonus =
        sheet.mPanel->GetTransform()->Parent()->GetGameObject()->AddComponent<DailyBonusController>();
    bonus->MenuRoot = sheet.mPanel;
    bonus->FilterSprite = filter;
    bonus->SoundController = aContext.mPanels.mSoundController;
    OnClick(sheet.mClose, Call(bonus, &DailyBonusController::OnCloseButtonClicked));

    // Seven slots 150 wide at a step of 165 run from -495 to 495 and span -570 to 570, which just
    // fits the 1150 wide body. An eighth would run past its right edge.
    float x = -495.0f;
    for (int day = 1; day <= DAYS; ++day)
    {
        const std::string name = "Day " + std::to_string(day);
        UISprite* slot = Rounded(name, sheet.mBody, 150, 290, Theme::MENU_PANEL_LIGHT, 32, Vector3(x, 0, 0));
        Transform* at = slot->GetTransform();
        // The word is right-aligned in a box ending at x 27 and the number's box starts at 26, so
        // the two stay together whatever the length of the translated word.
        Row(name + " Caption", at, MenuLabelTable::eDay, 22, 90, 34, 33, Vector3(-18, 120, 0))
            ->SetAlignment(EUITextAlignment::eRight);
        Text(name + " Number", at, std::to_string(day), 26, 40, 34, 33, Vector3(46, 120, 0))
            ->SetColor(Theme::MENU_ACCENT);
        // Days count from 1 here, and the same number is passed to all three amount functions.
        Reward(name + " Cash", at, MenuPictures::CASH_ICON,
               std::to_string(MenuPanelsConnector::DailyCash(day)), 26, Vector3(0, 68, 0), 33);
        Reward(name + " Gold", at, MenuPictures::GOLD_ICON,
               std::to_string(MenuPanelsConnector::DailyGold(day)), 26, Vector3(0, 30, 0), 33);
        Reward(name + " Credits", at, MenuPictures::ONLINE_COIN,
               std::to_string(MenuPanelsConnector::DailyCredits(day)), 26, Vector3(0, -8, 0), 33);
        UILabel* time = Text(name + " Time", at, "", 20, 136, 40, 33, Vector3(0, -95, 0));
        time->SetColor(Theme::MENU_TEXT_DIM);
        // The three lists get one entry per pass, so index day - 1 means the same day in each.
        // Skipping a push for some day would shift the later ones.
        bonus->TimeLabels.push_back(time);
        UIButton* get = TextButton(name + " Get", at, MenuLabelTable::eGet, "", 130, 60, Theme::MENU_ACCENT,
                                   33, Vector3(0, -95, 0));
        // Every day's button calls the same method without a day number, so the button pressed
        // does not tell the controller which day is meant.
        OnClick(get, Call(bonus, &DailyBonusController::GetDayBonus));
        bonus->GetButtons.push_back(get->GetGameObject()->GetComponent<UIWidget>());
        // Time label, Get button and taken band share the position y -95, as three states of one
        // slot.
        UISprite* done = Rounded(name + " Done", at, 130, 50, Theme::MENU_GREEN, 33, Vector3(0, -95, 0));
        Row(name + " Done Text", done->GetTransform(), MenuLabelTable::eTaken, 20, 120, 40, 34);
        bonus->DoneLabels.push_back(done);
        x += 165.0f;
    }
    // MenuPanelScreens::Build reads this field afterwards to hand the controller to the connector.
    view.mDailyBonusController = bonus;
}

} // namespace vel
