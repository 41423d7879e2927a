/*
 * Builds the menu scene's pop-up sheets and the empty containers of its garage screen, and stores
 * them in the MenuManager taken from the scene context. Titled sheets share one backdrop and close
 * through the view; dialogs have a holder object, backdrop and controller of their own and close
 * through that controller. MenuPanelScreens supplies the frames of both kinds, and the helpers
 * here add text, buttons and wiring. BuildOverlays needs the view, layer and sound controller
 * already set in the context, and must run before MenuPanelScreens::Build, which replaces the
 * gifts sheet and daily-bonus dialog made here. BuildGarageContainers also fills the context's
 * panels for the garage builder.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/content/MenuPictures.h"
#include "game/frontend/menu/MenuManager.h"
#include "game/frontend/menu/MenuOverlayPanel.h"
#include "game/frontend/menu/NotEnoughCashMenu.h"
#include "game/frontend/online/MultiplayerFriendsInput.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/scenes/MenuPanelScreens.h"
#include "game/scenes/MenuScreens.h"
#include "game/shell/controls/ToggleAnimation.h"
#include "game/shell/controls/ToggleOnOff.h"
#include "game/shell/dialogs/UILoadingScene.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

namespace vel
{
namespace
{
using namespace Widgets;

using MenuPanelScreens::MakeSheet;
using MenuPanelScreens::Sheet;

// The parts a dialog's controller is wired to: the holder that carries it, the backdrop and the
// framed sheet. They are plain pointers, so the struct owns nothing and can be copied freely.
struct DialogFrame
{
    GameObject* mHolder = nullptr;
    UISprite* mFilter = nullptr;
    Sheet mSheet;
};

// A dialog's own backdrop and sheet, with an optional line of text in its body.
DialogFrame MakeDialogFrame(const std::string& aName, Transform* aLayer, int aTitleRow, int aTextRow,
                            int aWidth, int aHeight, int aDepth, float aTextY = 36.0f)
{
    DialogFrame frame;
    // The sheet comes back as the result, while the backdrop is written straight into
    // frame.mFilter through the last argument.
    frame.mSheet =
        MenuPanelScreens::MakeDialog(aName, aLayer, aTitleRow, aWidth, aHeight, aDepth, &frame.mFilter);
    // MakeDialog does not return its holder, but parents the panel directly to it, so one step up
    // finds it. An extra object between the two would put the controller on the wrong one.
    frame.mHolder = frame.mSheet.mPanel->GetTransform()->Parent()->GetGameObject();
    // A negative row means no text, as the daily-bonus dialog asks with -1. The text lies at
    // aDepth + 3 because the sheet itself starts at aDepth + 1.
    if (aTextRow >= 0)
        Row(aName + " Text", frame.mSheet.mBody, aTextRow, 24, aWidth - 80, 90, aDepth + 3,
            Vector3(0, aTextY, 0));
    return frame;
}

// A dialog of its own (its own backdrop and slide), answered by its buttons.
MenuOverlayPanel* Dialog(const std::string& aName, Transform* aLayer, Transform* aSound, int aTitleRow,
                         int aTextRow, int aWidth, int aHeight, int aDepth, Sheet* aSheet = nullptr)
{
    DialogFrame frame = MakeDialogFrame(aName, aLayer, aTitleRow, aTextRow, aWidth, aHeight, aDepth);
    // The controller sits on the holder, above both backdrop and panel, so destroying its object
    // removes the whole dialog. BuildDailyBonus relies on this when it replaces the dialog built
    // here.
    auto* dialog = frame.mHolder->AddComponent<MenuOverlayPanel>();
    dialog->RootWidget = frame.mSheet.mPanel;
    dialog->FilterSprite = frame.mFilter;
    dialog->SoundController = aSound;
    OnClick(frame.mSheet.mClose, Call(dialog, &MenuOverlayPanel::OnCloseButtonClicked));
    // Callers that add their own buttons pass aSheet to reach the body; null skips the copy.
    if (aSheet)
        *aSheet = frame.mSheet;
    return dialog;
}

// The friend-race code: the hint, the field the code is typed into, and Done (which says how
// many digits are missing while it cannot be pressed).
MultiplayerFriendsInput* FriendCodePanel(Transform* aLayer, Transform* aSound)
{
    const std::string name = "MultiplayerFriendsInput";
    // The hint is raised from the default 36 to 74 because the field takes the middle of the body:
    // 72 high at y -4, it spans -40 to 32.
    DialogFrame frame = MakeDialogFrame(name, aLayer, MenuLabelTable::eRoomNumber,
                                        MenuLabelTable::eFriendCode, 640, 360, 30, 74.0f);
    auto* panel = frame.mHolder->AddComponent<MultiplayerFriendsInput>();
    panel->MenuRoot = frame.mSheet.mPanel;
    panel->FilterSprite = frame.mFilter;
    panel->SoundController = aSound;
    OnClick(frame.mSheet.mClose, Call(panel, &MultiplayerFriendsInput::OnCloseButtonClicked));

    Transform* body = frame.mSheet.mBody;
    UISprite* field = Rounded(name + " Field", body, 420, 72, Theme::INPUT_FIELD, 34, Vector3(0, -4.0f, 0));
    auto* input = field->GetGameObject()->AddComponent<UIInput>();
    // The label is a child of the field's sprite and one depth above it (35 over 34), so the typed
    // text is drawn on the box and moves with it.
    UILabel* text = Text(name + " InputLabel", field->GetTransform(), "", 32, 396, 60, 35);
    // The field escapes what it shows: whatever was typed is shown as typed, never as markup.
    text->SetEffect(EUILabelEffect::eNone);
    input->SetLabel(text);
    input->SetActiveTextColor(Theme::INPUT_TEXT);
    input->SetDefaultTextColor(Theme::INPUT_HINT);
    // OnFilterClicked answers the field's change event here, not a tap on the backdrop, so work
    // added to it runs as the player types.
    input->OnChange.Add(Call(panel, &MultiplayerFriendsInput::OnFilterClicked));
    // Submitting the field and pressing Done run the same handler, so both ways of finishing the
    // code behave alike.
    input->OnSubmit.Add(Call(panel, &MultiplayerFriendsInput::OnDoneButtonClicked));
    panel->InputField = input;
    panel->InputLabel = text;

    UISprite* done = Rounded(name + " Done", body, 420, 64, Theme::MENU_ACCENT, 34, Vector3(0, -92.0f, 0));
    auto* doneButton = done->GetGameObject()->AddComponent<UIButton>();
    OnClick(doneButton, Call(panel, &MultiplayerFriendsInput::OnDoneButtonClicked));
    // Created empty, like the input label: the panel gets a reference below and supplies the
    // wording.
    UILabel* doneLabel = Text(name + " DoneLabel", done->GetTransform(), "", 24, 396, 52, 36);
    panel->DoneButton = doneButton;
    panel->DoneButtonLabel = doneLabel;
    return panel;
}
} // namespace

void MenuScreens::BuildOverlays(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    Transform* layer = aContext.mOverlayLayer;

    // One backdrop at depth 0 serves the four sheets, which lie at depth 10. The dialogs further
    // down start at 30 with their own backdrops, so they also cover any sheet that is open.
    UISprite* filter = Solid("FilterSprite", layer, 4000, 1400, Theme::MENU_FILTER, 0);
    filter->GetGameObject()->AddComponent<UIButton>();
    view.FilterSprite = filter;

    // One row of the sheet table. The two member pointers name the view's field that receives the
    // panel and the view's method that its cross calls, so one loop can build sheets that differ
    // in nothing else but their contents.
    struct Overlay
    {
        const char* mName;
        int mTitleRow;
        Ref<UIWidget> MenuManager::*mField;
        void (MenuManager::*mClose)();
    };
    const Overlay overlays[] = {{"SettingsMenu", MenuLabelTable::eSettings, &MenuManager::SettingsMenu,
                                 &MenuManager::OnCloseSettingsButtonClicked},
                                {"GameServicesMenu", MenuLabelTable::eGameServices,
                                 &MenuManager::GameServicesMenu,
                                 &MenuManager::OnCloseGameServicesButtonClicked},
                                {"StatsMenu", MenuLabelTable::eDriverStats, &MenuManager::StatsMenu,
                                 &MenuManager::OnCloseStatsButtonClicked},
                                {"GiftsMenu", MenuLabelTable::eDailyBonus, &MenuManager::GiftsMenu,
                                 &MenuManager::OnCloseGiftsButtonClicked}};
    for (const Overlay& overlay : overlays)
    {
        Sheet sheet = MakeSheet(overlay.mName, layer, overlay.mTitleRow, 860, 500, 10);
        // The field must be set here even for a sheet that is rebuilt later: BuildGifts finds the
        // old panel through view.GiftsMenu in order to destroy it.
        view.*overlay.mField = sheet.mPanel;
        OnClick(sheet.mClose, Call(&view, overlay.mClose));
        // The field pointer doubles as the row's identity: comparing it picks the contents, so a
        // new row without a matching test gets an empty body.
        if (overlay.mField == &MenuManager::GameServicesMenu)
        {
            // Two buttons 320 wide centred at -180 and 180 span -340 to -20 and 20 to 340, which
            // leaves a gap of 40 within the 830 wide body.
            TextButton("Leaderboards", sheet.mBody, MenuLabelTable::eLeaderboards, MenuPictures::STATS_ICON,
                       320, 80, Theme::MENU_PANEL_LIGHT, 13, Vector3(-180, 20, 0));
            TextButton("Achievements", sheet.mBody, MenuLabelTable::eAchievements, MenuPictures::TROPHY_ICON,
                       320, 80, Theme::MENU_PANEL_LIGHT, 13, Vector3(180, 20, 0));
        }
        if (overlay.mField == &MenuManager::GiftsMenu)
            Picture("Gift", sheet.mBody, MenuPictures::GIFT_ICON, 150, 150, 13, Vector3(0, 20, 0));
        if (overlay.mField == &MenuManager::StatsMenu)
            Picture("Stats", sheet.mBody, MenuPictures::STATS_ICON, 120, 120, 13, Vector3(0, 20, 0));
        if (overlay.mField == &MenuManager::SettingsMenu)
            Picture("Gear", sheet.mBody, MenuPictures::GEAR_ICON, 120, 120, 13, Vector3(0, 20, 0));
    }

    // Not enough cash (or gold): a title in the currency's colour, its icons, one answer.
    UISprite* cash = Rounded("NotEnoughCashMenu", layer, 620, 320, Theme::MENU_SHEET, 10, Vector3(0, -10, 0));
    // The view keeps two references to this one object: the widget here, and the NotEnoughCashMenu
    // component in NotEnoughCash once it has been wired.
    view.NotEnoughCashMenu = cash;
    auto* notEnough = cash->GetGameObject()->AddComponent<NotEnoughCashMenu>();
    notEnough->Title = Text("Title", cash->GetTransform(), "", 34, 560, 60, 12, Vector3(0, 100, 0));
    UISprite* cashIcons = Group("CashIcons", cash->GetTransform(), 300, 100, Vector3(0, 10, 0));
    // Icons 90 wide stand 70 apart, so neighbours overlap by 20; the rising depths 12, 13 and 14
    // fix which one lies on top. The gold icons below do the same at 80 wide and 60 apart.
    Picture("Cash 1", cashIcons->GetTransform(), MenuPictures::CASH_ICON, 90, 90, 12, Vector3(-70, 0, 0));
    Picture("Cash 2", cashIcons->GetTransform(), MenuPictures::CASH_ICON, 90, 90, 13, Vector3(0, 6, 0));
    Picture("Cash 3", cashIcons->GetTransform(), MenuPictures::CASH_ICON, 90, 90, 14, Vector3(70, 0, 0));
    // Placed on the same spot as the cash icons, as the two groups are alternatives for one sheet.
    UISprite* coinIcons = Group("CoinIcons", cash->GetTransform(), 300, 100, Vector3(0, 10, 0));
    Picture("Gold 1", coinIcons->GetTransform(), MenuPictures::GOLD_ICON, 80, 80, 12, Vector3(-60, 0, 0));
    Picture("Gold 2", coinIcons->GetTransform(), MenuPictures::GOLD_ICON, 80, 80, 13, Vector3(0, 8, 0));
    Picture("Gold 3", coinIcons->GetTransform(), MenuPictures::GOLD_ICON, 80, 80, 14, Vector3(60, 0, 0));
    notEnough->CashIcons = cashIcons;
    notEnough->CoinIcons = coinIcons;
    // Runs after the title and both icon groups are assigned, so the call has them to work on.
    // Moving it up would leave it with unset references.
    notEnough->SetText(false);
    UIButton* ok = TextButton("NotEnoughCash Ok", cash->GetTransform(), MenuLabelTable::eContinue, "", 240,
                              64, Theme::MENU_ACCENT, 12, Vector3(0, -100, 0));
    OnClick(ok, Call(&view, &MenuManager::OnCloseNotEnoughCashButtonClicked));
    view.NotEnoughCash = notEnough;

    // Dialogs the view consults before its own screens.
    Transform* sound = aContext.mPanels.mSoundController;
    // Filled by Dialog through its last argument; the answer buttons need its body as their
    // parent.
    Sheet exitSheet;
    MenuOverlayPanel* exit = Dialog("ExitGameMenu", layer, sound, MenuLabelTable::eExit,
                                    MenuLabelTable::eExitQuestion, 640, 320, 30, &exitSheet);
    UIButton* quit = TextButton("Exit Yes", exitSheet.mBody, MenuLabelTable::eExit, "", 220, 64,
                                Theme::MENU_RED, 34, Vector3(-125, -60, 0));
    // Leaving needs no state from the dialog, so the lambda captures nothing.
    OnClick(quit, [] { Device::Quit(); });
    UIButton* stay = TextButton("Exit Cancel", exitSheet.mBody, MenuLabelTable::eCancel, "", 220, 64,
                                Theme::MENU_PANEL_LIGHT, 34, Vector3(125, -60, 0));
    // Cancel runs the same method as the cross, so both leave the dialog in the same way.
    OnClick(stay, Call(exit, &MenuOverlayPanel::OnCloseButtonClicked));
    view.mExitGameMenu = exit;

    Sheet rateSheet;
    MenuOverlayPanel* rate = Dialog("RateUsMenu", layer, sound, MenuLabelTable::eRateUs,
                                    MenuLabelTable::eRatePlease, 640, 340, 30, &rateSheet);
    // Later is a plain close as well, bound to the dialog's own controller and not to the view.
    OnClick(TextButton("RateUs Later", rateSheet.mBody, MenuLabelTable::eLater, "", 220, 64,
                       Theme::MENU_PANEL_LIGHT, 34, Vector3(0, -70, 0)),
            Call(rate, &MenuOverlayPanel::OnCloseButtonClicked));
    view.mRateUsMenu = rate;

    Sheet bonusSheet;
    // No text row is asked for: the calendar picture fills that space, spanning y -20 to 100 above
    // a button whose top edge is at -53.
    MenuOverlayPanel* bonus =
        Dialog("DailyBonusMenu", layer, sound, MenuLabelTable::eDailyBonus, -1, 720, 380, 30, &bonusSheet);
    Picture("DailyBonus Calendar", bonusSheet.mBody, MenuPictures::CALENDAR_ICON, 120, 120, 34,
            Vector3(0, 40, 0));
    OnClick(TextButton("DailyBonus Get", bonusSheet.mBody, MenuLabelTable::eGet, MenuPictures::GOLD_ICON, 220,
                       64, Theme::MENU_ACCENT, 34, Vector3(0, -85, 0)),
            Call(bonus, &MenuOverlayPanel::OnCloseButtonClicked));
    // BuildDailyBonus reads this reference to find and destroy the dialog, then stores its own
    // controller in its place.
    view.mDailyBonusController = bonus;

    view.mMultiplayerFilterInput = FriendCodePanel(layer, sound);
}

// Creates the garage's empty containers from a table, storing each twice: as a widget in the view
// and as a transform in the panels. Side columns are placed from the screen's edges and the wide
// rows shrink with its width, so the layout follows the root's width. It has to run before the
// garage screen is built from the same panels.
void MenuScreens::BuildGarageContainers(MenuSceneContext& aContext)
{
    MenuManager& view = *aContext.mView;
    Transform* root = aContext.mRoot;
    const float halfW = aContext.mWidth / 2.0f;
    MenuScenePanels& panels = aContext.mPanels;
    // One container: its size, its centre relative to the root, and the two member pointers that
    // say where the view and the panels keep it.
    struct Box
    {
        const char* mName;
        int mWidth;
        int mHeight;
        Vector3 mAt;
        Ref<UIWidget> MenuManager::*mField;
        Transform* MenuScenePanels::*mPanel;
    };
    const int width = static_cast<int>(aContext.mWidth);
    // A side column 330 wide centred 180 from the edge keeps a margin of 15. At a width of 1280
    // the left one is centred at -460 and spans -625 to -295. The rating box spans y -240 to -160,
    // 20 below the left menu, which ends at -140. The tuning and unlock menus occupy the same
    // column on the right.
    const Box boxes[] = {{"GarageDownMenu",
                          width - 490,
                          100,
                          {-15.0f, -312.0f, 0},
                          &MenuManager::GarageDownMenu,
                          &MenuScenePanels::mGarageDownMenu},
                         {"GarageUpMenu",
                          width - 40,
                          60,
                          {0, 262.0f, 0},
                          &MenuManager::GarageUpMenu,
                          &MenuScenePanels::mGarageUpMenu},
                         {"GarageLeftMenu",
                          330,
                          360,
                          {-halfW + 180.0f, 40.0f, 0},
                          &MenuManager::GarageLeftMenu,
                          &MenuScenePanels::mGarageLeftMenu},
                         {"GaragePerformanceRating",
                          330,
                          80,
                          {-halfW + 180.0f, -200.0f, 0},
                          &MenuManager::GaragePerformanceRating,
                          &MenuScenePanels::mGaragePerformanceRating},
                         {"GarageTuningMainMenu",
                          330,
                          420,
                          {halfW - 180.0f, -10.0f, 0},
                          &MenuManager::GarageTuningMainMenu,
                          &MenuScenePanels::mGarageTuningMainMenu},
                         {"GarageUnlockMenu",
                          330,
                          240,
                          {halfW - 180.0f, 0, 0},
                          &MenuManager::GarageUnlockMenu,
                          &MenuScenePanels::mGarageUnlockMenu},
                         {"GarageChangeCarButtons",
                          width - 800,
                          100,
                          {0, -40.0f, 0},
                          &MenuManager::GarageChangeCarButtons,
                          &MenuScenePanels::mGarageChangeCarButtons}};
    for (const Box& box : boxes)
    {
        UISprite* container = Group(box.mName, root, box.mWidth, box.mHeight, box.mAt);
        view.*box.mField = container;
        panels.*box.mPanel = container->GetTransform();
    }
    // The car arrows either side of the showroom's car.
    Transform* arrows = panels.mGarageChangeCarButtons;
    // Puts each 80 wide arrow flush with an end of its container. At a width of 1280 the container
    // is 480 wide and the arrows are centred at -200 and 200; at 960 it is 160 wide and they meet
    // in the middle, so a narrower root would make them overlap.
    const float arrowX = static_cast<float>(width - 800) / 2.0f - 40.0f;
    UIButton* previous = IconButton("GarageChangePrevButton", arrows, MenuPictures::ARROW_LEFT, -1, 80, 72,
                                    Vector3(-arrowX, 0, 0));
    UIButton* next = IconButton("GarageChangeNextButton", arrows, MenuPictures::ARROW_RIGHT, -1, 80, 72,
                                Vector3(arrowX, 0, 0));
    view.GarageChangePrevButton = previous;
    view.GarageChangeNextButton = next;
    panels.mGarageChangePrevButton = previous;
    panels.mGarageChangeNextButton = next;
}

} // namespace vel
