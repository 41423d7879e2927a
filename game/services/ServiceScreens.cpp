/*
 * Builds the services' screens from code: the simulated video, list panels, the saved-game picker,
 * sign-in, the toast and the cloud-save panel. A full-screen overlay starts from a root of its own
 * that outlives scene loads, with a touch-taking backdrop under its content. The builders hand
 * widgets to a component through its fields and wire buttons to its methods, or to closures passed
 * on through Answer. Positions are offsets from the parent's centre with y upward, and a higher
 * depth lies in front. Only the toast is shared between calls; the other builders make new objects
 * each time.
 */
#include "game/services/ServiceScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Image.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"
#include "game/content/InterfaceAtlas.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/UISaveLoad.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/UISimulatedVideo.h"
#include "game/uikit/Theme.h"
#include "game/uikit/Widgets.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace vel::ServiceScreens
{

namespace
{
using namespace Widgets;

// A root of its own over every scene, kept across scene loads.
GameObject* OverlayRoot(const std::string& aName)
{
    UIRoot* root = Root(aName);
    GameObject* object = root->GetGameObject();
    object->AddComponent<UIPanel>()->SetDepth(OVERLAY_DEPTH);
    Object::DontDestroyOnLoad(object);
    return object;
}

// A button's colour, kept when its state colours apply.
void Tint(const Button& aButton, const Color& aColor)
{
    aButton.mBack->SetColor(aColor);
    aButton.mButton->SetDefaultColor(aColor);
}

// A full-screen backdrop that takes every touch, so nothing under it reacts.
UISprite* Blocker(Transform* aParent, const Color& aColor, int aDepth)
{
    UISprite* sprite = Solid("Blocker", aParent, 4000, 2000, aColor, aDepth);
    // No action is attached: the button component is there only so that the backdrop catches
    // touches.
    sprite->GetGameObject()->AddComponent<UIButton>();
    return sprite;
}

// A white label a line and a margin tall, in a colour.
UILabel* ColoredLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aSize,
                      int aWidth, int aDepth, const Vector3& aPosition, const Color& aColor = Theme::TEXT)
{
    UILabel* label = Label(aName, aParent, aText, aSize, aWidth, aSize + 16, aDepth, aPosition);
    label->SetColor(aColor);
    return label;
}
} // namespace

// Builds the widgets and stores the ones that change in the component's fields. The countdown,
// status and close texts start empty, to be filled in through those fields.
UISimulatedVideo* BuildSimulatedVideo(const std::string& aNetwork)
{
    GameObject* root = OverlayRoot("SimulatedVideo");
    Transform* rootTransform = root->GetTransform();
    auto* video = root->AddComponent<UISimulatedVideo>();
    video->Root = root;

    Blocker(rootTransform, Theme::SERVICE_VIDEO_BACKGROUND, 0);
    UISprite* screen =
        Rounded("Screen", rootTransform, 1000, 520, Theme::SERVICE_VIDEO_SCREEN, 1, {0.0f, 10.0f, 0.0f});
    Transform* screenTransform = screen->GetTransform();
    UISprite* band =
        Rounded("Band", screenTransform, 1000, 150, Theme::SERVICE_VIDEO_BAND, 2, {0.0f, 185.0f, 0.0f});
    // Squares off the band's lower corners. The band is 150 tall, so its bottom lies at -75, and
    // this strip, 40 tall at -55, covers -75 to -35. The upper corners stay rounded: the band's
    // top, at 185 + 75 = 260, meets the top of the 520-tall screen.
    Solid("BandEdge", band->GetTransform(), 1000, 40, Theme::SERVICE_VIDEO_BAND, 2, {0.0f, -55.0f, 0.0f});
    ColoredLabel("Kind", screenTransform, "SIMULATED REWARDED VIDEO", 46, 960, 3, {0.0f, 205.0f, 0.0f},
                 Theme::SERVICE_ACCENT);
    ColoredLabel("Network", screenTransform, "AD NETWORK: " + aNetwork + " (SIMULATED, NOTHING IS SENT)", 24,
                 960, 3, {0.0f, 150.0f, 0.0f}, Theme::SERVICE_MUTED);

    UISprite* disc =
        Solid("CountdownDisc", screenTransform, 150, 150, Theme::SERVICE_ACCENT, 3, {0.0f, -10.0f, 0.0f});
    // The plain square takes the atlas's rounded sprite. Sliced drawing stretches the middle and
    // keeps the corners at their own size.
    disc->SetSpriteName(std::string(InterfaceAtlas::ROUNDED));
    disc->SetType(EUISpriteType::eSliced);
    video->CountdownLabel = ColoredLabel("Countdown", disc->GetTransform(), "", 72, 150, 4, Vector3::Zero(),
                                         Theme::SERVICE_COUNTDOWN_TEXT);
    ColoredLabel("SecondsCaption", screenTransform, "SECONDS LEFT", 18, 300, 3, {0.0f, -102.0f, 0.0f},
                 Theme::SERVICE_MUTED);
    video->StatusLabel = ColoredLabel("Status", screenTransform, "", 26, 960, 3, {0.0f, -150.0f, 0.0f});

    Solid("ProgressTrack", screenTransform, 900, 14, Theme::SERVICE_TRACK, 3, {0.0f, -210.0f, 0.0f});
    UISprite* fill =
        Solid("ProgressFill", screenTransform, 900, 14, Theme::SERVICE_ACCENT, 4, {0.0f, -210.0f, 0.0f});
    // A filled sprite draws only the part given by its fill amount, so progress is one number from
    // 0 to 1 and nothing is resized. It has the track's size and place, one depth higher.
    fill->SetType(EUISpriteType::eFilled);
    fill->SetFillDirection(EUIFillDirection::eHorizontal);
    fill->SetFillAmount(0.0f);
    video->ProgressFill = fill;

    const Button close = LabelButton("Close", rootTransform, "", 320, 64, 5, {0.0f, -300.0f, 0.0f},
                                     Call(video, &UISimulatedVideo::OnCloseButtonClicked));
    video->CloseLabel = close.mLabel;
    return video;
}

namespace
{
constexpr int PANEL_W = 1120;
constexpr int PANEL_H = 660;

// One toast, built hidden before it is needed and shown again for each message.
Ref<UIServiceOverlay>& CurrentToast()
{
    // Once the toast object is destroyed the Ref gives null, which is how PrepareToast knows to
    // build another.
    static Ref<UIServiceOverlay> sToast;
    return sToast;
}
Ref<UILabel>& CurrentToastText()
{
    static Ref<UILabel> sText;
    return sText;
}
constexpr float TOAST_SECONDS = 3.5f;
// At the top: the button rows of the menu and of the results sit along the bottom.
constexpr float TOAST_Y = 282.0f;
// Two lines of the widest toast (a title and a line of text).
constexpr std::size_t TOAST_CHARACTERS = 160;

// The position is the centre of the label's box, not where the text begins: left-aligned text
// starts at x - aWidth / 2. Callers add half the width to line up left edges.
UILabel* AlignedLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aSize,
                      int aWidth, int aDepth, const Vector3& aPosition, EUITextAlignment aAlignment,
                      const Color& aColor)
{
    UILabel* label = ColoredLabel(aName, aParent, aText, aSize, aWidth, aDepth, aPosition, aColor);
    label->SetAlignment(aAlignment);
    return label;
}

// A dimmed, touch-taking backdrop and a titled panel with a close button in its corner.
struct Frame
{
    UIServiceOverlay* Overlay = nullptr;
    // The parent for the screen's own content, with (0, 0) at the panel's centre.
    Transform* Panel = nullptr;
};

// Lays out what the framed screens share and returns the overlay to wire up and the transform to
// build on. The close button calls the overlay's own handler, so a builder that needs to hear of
// it sets OnCloseAction afterwards.
Frame MakeFrame(const std::string& aName, const std::string& aTitle, const std::string& aSubtitle, int aWidth,
                int aHeight)
{
    GameObject* root = OverlayRoot(aName);
    auto* overlay = root->AddComponent<UIServiceOverlay>();
    overlay->Root = root;
    Blocker(root->GetTransform(), Theme::SERVICE_DIM, 0);
    UISprite* panel = Rounded("Panel", root->GetTransform(), aWidth, aHeight, Theme::SERVICE_FRAME, 1);
    Transform* transform = panel->GetTransform();
    // Header positions hang from the top edge, so they follow the panel's height: at 660 the top
    // is 330, the title sits at 286 and the subtitle at 246.
    const float top = aHeight * 0.5f;
    ColoredLabel("Title", transform, aTitle, 38, aWidth - 200, 3, {0.0f, top - 44.0f, 0.0f},
                 Theme::SERVICE_ACCENT);
    if (!aSubtitle.empty())
        ColoredLabel("Subtitle", transform, aSubtitle, 22, aWidth - 200, 3, {0.0f, top - 84.0f, 0.0f},
                     Theme::SERVICE_MUTED);
    const Button close =
        LabelButton("Close", transform, "X", 64, 64, 3, {aWidth * 0.5f - 48.0f, top - 48.0f, 0.0f},
                    Call(overlay, &UIServiceOverlay::OnCloseButtonClicked));
    Tint(close, Theme::SERVICE_NEUTRAL_BUTTON);
    return {overlay, transform};
}

std::string DateText(std::int64_t aUnix)
{
    // Zero is the date of a save never written or not readable, so it shows as a dash instead of a
    // day in 1970. Other dates are shown in the computer's own time zone.
    if (aUnix <= 0)
        return "-";
    const std::time_t time = static_cast<std::time_t>(aUnix);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string PlayTimeText(std::int64_t aMs)
{
    // Part seconds are dropped and a negative time shows as zero. 3725000 ms is 3725 seconds,
    // which prints as 1:02:05. Hours are not wrapped into days.
    const std::int64_t seconds = std::max<std::int64_t>(0, aMs / 1000);
    char text[32];
    std::snprintf(text, sizeof(text), "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

// The cover as a picture widget; a plain tile when there is none or it does not decode.
void Cover(Transform* aParent, const std::vector<std::uint8_t>& aPng, int aWidth, int aHeight, int aDepth,
           const Vector3& aPosition)
{
    Image image;
    if (!aPng.empty() && image.Decode(aPng))
    {
        GameObject* object = GameObject::Create("Cover", aParent);
        object->GetTransform()->SetLocalPosition(aPosition);
        auto* texture = object->AddComponent<UITexture>();
        texture->SetImage(UIImage::Make(image.Width(), image.Height(), image.Pixels()));
        texture->SetDimensions(aWidth, aHeight);
        texture->SetDepth(aDepth);
        return;
    }
    Solid("Cover", aParent, aWidth, aHeight, Theme::SERVICE_VIDEO_BAND, aDepth, aPosition);
    ColoredLabel("NoCover", aParent, "NO COVER", 16, aWidth, aDepth + 1, aPosition, Theme::SERVICE_MUTED);
}
} // namespace

// Fills the columns from top to bottom, one after the other, and lowers the row height when the
// fullest column would not fit. A column count below 1 is taken as 1, which also keeps the
// divisions below from dividing by zero.
UIServiceOverlay* BuildListPanel(const std::string& aTitle, const std::string& aSubtitle,
                                 const std::vector<PanelRow>& aRows, int aColumns)
{
    const Frame frame = MakeFrame("ServiceList", aTitle, aSubtitle, PANEL_W, PANEL_H);
    const int columns = std::max(1, aColumns);
    // Rounded up so that no row is left over: 7 rows in 2 columns give 4 per column, 4 in the
    // first and 3 in the second.
    const int perColumn = static_cast<int>((aRows.size() + columns - 1) / columns);
    // The width left after 30 at each side and 20 between columns is shared out: two columns get
    // (1120 - 60 - 20) / 2 = 520 each.
    const int columnWidth = (PANEL_W - 60 - (columns - 1) * 20) / columns;
    const int areaHeight = PANEL_H - 150;
    // The rows share a height of 510. Up to 7 in a column keep the full 70; 10 get 51 each. With
    // no rows the division is skipped.
    const int rowHeight = std::min(70, perColumn > 0 ? areaHeight / perColumn : 70);
    // Starts 120 below the top edge, under the title and subtitle: 330 - 120 = 210.
    const float areaTop = PANEL_H * 0.5f - 120.0f;
    for (std::size_t i = 0; i < aRows.size(); ++i)
    {
        const PanelRow& row = aRows[i];
        const int column = static_cast<int>(i) / std::max(1, perColumn);
        const int line = static_cast<int>(i) % std::max(1, perColumn);
        // Cells are placed by their centres, hence the added half width. Two columns of 520 land
        // at -270 and 270.
        const float x = -PANEL_W * 0.5f + 30.0f + column * (columnWidth + 20) + columnWidth * 0.5f;
        const float y = areaTop - line * rowHeight - rowHeight * 0.5f;
        // The cell is 6 shorter than its row, which leaves the gap between neighbours.
        UISprite* cell =
            Rounded("Row", frame.Panel, columnWidth, rowHeight - 6,
                    row.Highlight ? Theme::SERVICE_ROW_HIGHLIGHT : Theme::SERVICE_ROW, 2, {x, y, 0.0f});
        Transform* cellTransform = cell->GetTransform();
        const float half = columnWidth * 0.5f;
        // Smaller type for squeezed rows: 8 in a column still get 63 each, while 9 get 56 and
        // switch to the small sizes.
        const int titleSize = rowHeight >= 60 ? 24 : 20;
        const int detailSize = rowHeight >= 60 ? 18 : 15;
        // The text keeps a margin of 16 from the cell's left edge: in a column 520 wide it begins
        // at -244. The box is 200 narrower than the cell to leave room for the value at the right.
        AlignedLabel("Title", cellTransform, row.Title, titleSize, columnWidth - 200, 3,
                     {-half + 16.0f + (columnWidth - 200) * 0.5f, rowHeight * 0.17f, 0.0f},
                     EUITextAlignment::eLeft, Theme::TEXT);
        AlignedLabel("Detail", cellTransform, row.Detail, detailSize, columnWidth - 200, 3,
                     {-half + 16.0f + (columnWidth - 200) * 0.5f, -rowHeight * 0.2f, 0.0f},
                     EUITextAlignment::eLeft, Theme::SERVICE_MUTED);
        AlignedLabel("Value", cellTransform, row.Value, titleSize + 2, 170, 3,
                     {half - 16.0f - 85.0f, 0.0f, 0.0f}, EUITextAlignment::eRight,
                     row.Highlight ? Theme::SERVICE_UNLOCKED : Theme::SERVICE_MUTED);
    }
    return frame.Overlay;
}

// Shows the saves as buttons in a grid of two columns by six lines. A choice goes through the
// overlay's Answer, while closing without one calls the optional Closed action. Selected and
// Deleted are called without a test, so the caller must set Selected whenever there is something
// to pick, and Deleted when aAllowDelete is true.
UIServiceOverlay* BuildSavedGamePicker(const std::string& aTitle,
                                       const std::vector<SavedGameStore::Metadata>& aGames, bool aAllowCreate,
                                       bool aAllowDelete, PickerActions aActions)
{
    const std::string subtitle = aGames.empty() ? "NO SAVED GAMES YET"
                                 : aGames.size() == 1
                                     ? "1 SAVED GAME"
                                     : std::to_string(aGames.size()) + " SAVED GAMES, NEWEST FIRST";
    const Frame frame = MakeFrame("SavedGamePicker", aTitle, subtitle, PANEL_W, PANEL_H);
    UIServiceOverlay* overlay = frame.Overlay;
    // Several handlers use the same actions after this function has returned, so they share
    // ownership of one set.
    auto actions = std::make_shared<PickerActions>(std::move(aActions));
    overlay->OnCloseAction = [actions]
    {
        if (actions->Closed)
            actions->Closed();
    };

    constexpr int COLUMNS = 2;
    constexpr int ROWS = 6;
    constexpr int CELL_W = 520;
    constexpr int CELL_H = 78;
    const float areaTop = PANEL_H * 0.5f - 120.0f;
    std::size_t slot = 0;
    auto place = [&](std::size_t aSlot)
    {
        const int column = static_cast<int>(aSlot) / ROWS;
        const int line = static_cast<int>(aSlot) % ROWS;
        return Vector3(-PANEL_W * 0.5f + 30.0f + column * (CELL_W + 20) + CELL_W * 0.5f,
                       areaTop - line * (CELL_H + 8) - CELL_H * 0.5f, 0.0f);
    };
    // The handlers keep a Ref and not the bare pointer, so a click that arrives after the overlay
    // is gone does nothing.
    Ref<UIServiceOverlay> self(overlay);
    if (aAllowCreate && slot < COLUMNS * ROWS)
    {
        // The entry for a new save takes the first slot, which leaves 11 of the 12 for existing
        // saves.
        const Button entry =
            LabelButton("NewSave", frame.Panel, "+  NEW SAVED GAME", CELL_W, CELL_H, 2, place(slot++),
                        [self, actions]
                        {
                            if (UIServiceOverlay* live = self.Get())
                                live->Answer([actions] { actions->Selected(""); });
                        });
        Tint(entry, Theme::SERVICE_VIDEO_BAND);
    }
    if (aGames.empty())
        ColoredLabel("Empty", frame.Panel, "YOUR SAVED GAMES WILL BE LISTED HERE", 22, 900, 2,
                     {0.0f, -40.0f, 0.0f}, Theme::SERVICE_MUTED);
    for (const SavedGameStore::Metadata& game : aGames)
    {
        // Saves beyond the last slot are not shown. Given in the order of SavedGameStore::List,
        // those are the oldest ones, though the subtitle still counts them.
        if (slot >= COLUMNS * ROWS)
            break;
        const Vector3 at = place(slot++);
        // A copy for the handlers to capture, since aGames belongs to the caller and may be gone
        // when a button is clicked.
        const std::string name = game.Name;
        const Button cell = LabelButton("Save " + name, frame.Panel, "", CELL_W, CELL_H, 2, at,
                                        [self, actions, name]
                                        {
                                            if (UIServiceOverlay* live = self.Get())
                                                live->Answer([actions, name] { actions->Selected(name); });
                                        });
        Tint(cell, game.Readable ? Theme::SERVICE_ROW : Theme::SERVICE_ROW_UNREADABLE);
        cell.mLabel->SetText("");
        Transform* cellTransform = cell.mBack->GetTransform();
        const float half = CELL_W * 0.5f;
        Cover(cellTransform, game.CoverPng, 110, 66, 3, {-half + 64.0f, 0.0f, 0.0f});
        // The cover spans -251 to -141. Adding 130 to the cell's left edge starts the text at
        // -130, just right of it, and 150 is half the width of the text boxes.
        const float textX = -half + 130.0f + 150.0f;
        AlignedLabel("Name", cellTransform, game.Readable ? name : name + " (UNREADABLE)", 20, 300, 3,
                     {textX, 22.0f, 0.0f}, EUITextAlignment::eLeft, Theme::TEXT);
        AlignedLabel("Description", cellTransform,
                     game.Readable ? game.Description : "THIS FILE CANNOT BE READ", 14, 300, 3,
                     {textX, 0.0f, 0.0f}, EUITextAlignment::eLeft, Theme::SERVICE_MUTED);
        AlignedLabel("When", cellTransform,
                     DateText(game.ModifiedUnix) + "   PLAYED " + PlayTimeText(game.PlayTimeMs), 15, 300, 3,
                     {textX, -22.0f, 0.0f}, EUITextAlignment::eLeft, Theme::SERVICE_MUTED);
        if (aAllowDelete)
        {
            // This button lies within the row's own button; depth 4 against the row's 2 puts it in
            // front, so deleting and selecting stay separate clicks.
            const Button remove =
                LabelButton("Delete " + name, cellTransform, "DEL", 70, 44, 4, {half - 46.0f, 0.0f, 0.0f},
                            [self, actions, name]
                            {
                                if (UIServiceOverlay* live = self.Get())
                                    live->Answer([actions, name] { actions->Deleted(name); });
                            });
            Tint(remove, Theme::SERVICE_DANGER);
            remove.mLabel->SetFontSize(18);
        }
    }
    return overlay;
}

// Asks for a player name and reports to LocalGameServicesPlatform. The outcome is either
// CompleteSignIn with the typed name or CancelSignIn, so the platform is not left waiting for an
// answer.
UIServiceOverlay* BuildSignIn(const std::string& aSuggestedName)
{
    const Frame frame = MakeFrame("SignIn", LocalizedStringBuilder::SignIn(),
                                  "LOCAL GAME SERVICES ON THIS COMPUTER", 720, 380);
    UIServiceOverlay* overlay = frame.Overlay;
    // Runs for the corner button and for Cancel alike, as both call the overlay's close handler.
    overlay->OnCloseAction = [] { LocalGameServicesPlatform::Instance().CancelSignIn(); };
    ColoredLabel("Prompt", frame.Panel, "PLAYER NAME", 24, 600, 3, {0.0f, 50.0f, 0.0f}, Theme::SERVICE_MUTED);
    UISprite* field = Rounded("NameField", frame.Panel, 520, 64, Theme::SERVICE_ROW, 3, {0.0f, -10.0f, 0.0f});
    UILabel* text =
        ColoredLabel("NameText", field->GetTransform(), aSuggestedName, 30, 490, 4, Vector3::Zero());
    auto* input = field->GetGameObject()->AddComponent<UIInput>();
    input->SetLabel(text);
    input->SetCharacterLimit(20);
    input->SetValue(aSuggestedName);
    input->SetDefaultText("TYPE YOUR NAME");
    Ref<UIServiceOverlay> self(overlay);
    // The input needs a Ref of its own: the handler reads it on a later click and gives up if
    // either object is gone.
    Ref<UIInput> name(input);
    auto signIn = [self, name]
    {
        UIServiceOverlay* live = self.Get();
        UIInput* field = name.Get();
        if (!live || !field)
            return;
        // The name is copied out now and carried by value, so the answer does not depend on the
        // input field still being there when it runs.
        const std::string value = field->Value();
        live->Answer(
            [value]
            {
                // A name the platform does not accept ends the sign-in as cancelled; the player is
                // not asked again here.
                if (!LocalGameServicesPlatform::Instance().CompleteSignIn(value))
                    LocalGameServicesPlatform::Instance().CancelSignIn();
            });
    };
    // Submitting the field and pressing the button share one handler, so both follow the same
    // path.
    input->OnSubmit.Add(signIn);
    LabelButton("SignIn", frame.Panel, LocalizedStringBuilder::SignIn(), 240, 64, 3, {-140.0f, -120.0f, 0.0f},
                signIn);
    const Button cancel =
        LabelButton("Cancel", frame.Panel, LocalizedStringBuilder::Cancel(), 240, 64, 3,
                    {140.0f, -120.0f, 0.0f}, Call(overlay, &UIServiceOverlay::OnCloseButtonClicked));
    Tint(cancel, Theme::SERVICE_NEUTRAL_BUTTON);
    return overlay;
}

// Builds the toast ahead of its first message, so that the cost does not fall on the moment it is
// shown. Calling it again does nothing while the toast lives, which lets BuildToast call it each
// time. There is no backdrop here, unlike the other overlays, so the game beneath stays playable.
void PrepareToast()
{
    if (CurrentToast().Get())
        return;
    GameObject* root = OverlayRoot("Toast");
    auto* overlay = root->AddComponent<UIServiceOverlay>();
    overlay->Root = root;
    // The toast goes by itself after its life time and leaves the back key to the game.
    // HideOnClose keeps the object for the next message; reuse through CurrentToast depends on it.
    overlay->LifeTime = TOAST_SECONDS;
    overlay->CloseOnBackKey = false;
    overlay->HideOnClose = true;
    UISprite* panel =
        Rounded("Panel", root->GetTransform(), 820, 96, Theme::SERVICE_TOAST, 1, {0.0f, TOAST_Y, 0.0f});
    // The panel's left edge is at -410; a bar 8 wide centred at -396 starts 10 inside it.
    Solid("Accent", panel->GetTransform(), 8, 70, Theme::SERVICE_ACCENT, 2, {-396.0f, 0.0f, 0.0f});
    UILabel* text = ColoredLabel("Text", panel->GetTransform(), "", 24, 760, 2, {10.0f, 0.0f, 0.0f});
    // Room for any toast's text, so showing one copies into storage the label has.
    text->ReserveText(TOAST_CHARACTERS);
    CurrentToastText() = text;
    CurrentToast() = overlay;
    // Its font page and widget storage too (while it is live), when it is built after the
    // scene loaded.
    UISystem::Instance().PrepareFonts();
    root->SetActive(false);
}

// There is one toast and no queue: a new message replaces the one still showing. The returned
// overlay is the shared one, so a caller must not destroy it or keep it as its own.
UIServiceOverlay* BuildToast(const std::string& aText)
{
    // Leaves a live overlay behind CurrentToast, whether it was there before or is built now, so
    // the pointer below needs no test.
    PrepareToast();
    UIServiceOverlay* overlay = CurrentToast().Get();
    if (UILabel* text = CurrentToastText().Get())
        text->SetText(aText);
    // Comes after the new text is set, so the toast does not appear with the previous message.
    overlay->Reopen();
    return overlay;
}

// Builds the cloud-save panel under any parent and fills in the widget fields of UISaveLoad. It
// creates both the save/load choice and the confirmation, and leaves switching between them to the
// component.
UISaveLoad* BuildSaveLoad(Transform* aParent)
{
    GameObject* holder = GameObject::Create("UISaveLoad", aParent);
    auto* panel = holder->AddComponent<UISaveLoad>();
    UISprite* filter = Solid("Filter", holder->GetTransform(), 4000, 2000, Theme::SERVICE_DIM, 0);
    filter->GetGameObject()->AddComponent<UIButton>();
    UISprite* body = Rounded("Root", holder->GetTransform(), 1000, 600, Theme::SERVICE_FRAME, 1);
    Transform* root = body->GetTransform();
    ColoredLabel("Title", root, "CLOUD SAVE", 38, 700, 3, {0.0f, 252.0f, 0.0f}, Theme::SERVICE_ACCENT);
    const Button close = LabelButton("Close", root, "X", 64, 64, 3, {452.0f, 252.0f, 0.0f},
                                     Call(panel, &UISaveLoad::OnCloseButtonClicked));
    Tint(close, Theme::SERVICE_NEUTRAL_BUTTON);

    // Two columns: the figures on this device and those of the picked saved game.
    const char* captions[] = {"DATE", "CASH", "GOLD", "CARS", "RACE COINS"};
    // Arrays of pointers to the panel's Ref fields, so that the loop can store each label it
    // makes. They must keep the order of captions: index 1 is CASH, LocalCash and CloudCash. A new
    // line needs an entry in all three and a higher loop limit.
    Ref<UILabel>* local[] = {&panel->LocalDate, &panel->LocalCash, &panel->LocalGold, &panel->LocalCars,
                             &panel->LocalMultilayerRaceCoin};
    Ref<UILabel>* cloud[] = {&panel->CloudDate, &panel->CloudCash, &panel->CloudGold, &panel->CloudCars,
                             &panel->CloudMultilayerRaceCoin};
    Rounded("LocalColumn", root, 380, 300, Theme::SERVICE_ROW, 2, {-250.0f, 40.0f, 0.0f});
    Rounded("CloudColumn", root, 380, 300, Theme::SERVICE_ROW, 2, {250.0f, 40.0f, 0.0f});
    ColoredLabel("LocalHead", root, "THIS DEVICE", 26, 360, 3, {-250.0f, 160.0f, 0.0f},
                 Theme::SERVICE_ACCENT);
    ColoredLabel("CloudHead", root, "SAVED GAME", 26, 360, 3, {250.0f, 160.0f, 0.0f}, Theme::SERVICE_ACCENT);
    for (int i = 0; i < 5; ++i)
    {
        // Five lines, 48 apart, run from 110 down to -82, inside the column boxes, which span 190
        // to -110.
        const float y = 110.0f - i * 48.0f;
        // Here -1 is this device on the left and 1 the saved game on the right. Only the column
        // centre is mirrored; the offsets -105 and 60 are not, so the caption stands left of its
        // value in both columns.
        for (float side : {-1.0f, 1.0f})
        {
            AlignedLabel("Caption", root, captions[i], 20, 150, 3, {side * 250.0f - 105.0f, y, 0.0f},
                         EUITextAlignment::eLeft, Theme::SERVICE_MUTED);
            UILabel* value =
                AlignedLabel(side < 0 ? "Local" : "Cloud", root, "-", 22, 230, 3,
                             {side * 250.0f + 60.0f, y, 0.0f}, EUITextAlignment::eRight, Theme::TEXT);
            *(side < 0 ? local[i] : cloud[i]) = value;
        }
    }
    UISprite* arrow = Rounded("Arrow", root, 76, 76, Theme::SERVICE_ROW, 3, {0.0f, 40.0f, 0.0f});
    ColoredLabel("ArrowGlyph", arrow->GetTransform(), "\u00bb", 64, 76, 4, {0.0f, 4.0f, 0.0f},
                 Theme::SERVICE_ACCENT);
    panel->ConfirmationArrowSprite = arrow;
    panel->MessageLabel = ColoredLabel("Message", root, "", 22, 900, 3, {0.0f, -150.0f, 0.0f});

    GameObject* choice = GameObject::Create("SaveLoadDialog", root);
    // Each dialog has a panel of its own, one depth above the overlay, so it draws over the rest
    // and can be shown or hidden as a whole.
    auto* choiceWidget = choice->AddComponent<UIPanel>();
    choiceWidget->SetDepth(OVERLAY_DEPTH + 1);
    const Button save = LabelButton("Save", choice->GetTransform(), "SAVE", 260, 70, 3,
                                    {-150.0f, -230.0f, 0.0f}, Call(panel, &UISaveLoad::OnSaveButtonClicked));
    const Button load = LabelButton("Load", choice->GetTransform(), "LOAD", 260, 70, 3,
                                    {150.0f, -230.0f, 0.0f}, Call(panel, &UISaveLoad::OnLoadButtonClicked));

    // Shares the strip at the bottom with the choice above: its buttons sit at -245, the others at
    // -230. With both visible they would overlap.
    GameObject* confirm = GameObject::Create("ConfirmationDialog", root);
    auto* confirmWidget = confirm->AddComponent<UIPanel>();
    confirmWidget->SetDepth(OVERLAY_DEPTH + 1);
    panel->LoadSaveWarning = ColoredLabel("Warning", confirm->GetTransform(), "", 20, 900, 3,
                                          {0.0f, -185.0f, 0.0f}, Theme::SERVICE_WARNING);
    const Button next =
        LabelButton("Continue", confirm->GetTransform(), "CONTINUE", 260, 64, 3, {-150.0f, -245.0f, 0.0f},
                    Call(panel, &UISaveLoad::OnContinueButtonClicked));
    const Button cancel =
        LabelButton("Cancel", confirm->GetTransform(), LocalizedStringBuilder::Cancel(), 260, 64, 3,
                    {150.0f, -245.0f, 0.0f}, Call(panel, &UISaveLoad::OnCancelButtonClicked));
    Tint(cancel, Theme::SERVICE_NEUTRAL_BUTTON);

    // The rest of the component's fields are set only here, once the widgets exist. The button
    // fields take the object of the back sprite, the one that holds the button's parts.
    panel->RootWidget = body;
    panel->FilterSprite = filter;
    panel->SaveLoadDialog = choiceWidget;
    panel->ConfirmationDialog = confirmWidget;
    panel->SaveButton = save.mBack->GetGameObject();
    panel->LoadButton = load.mBack->GetGameObject();
    panel->ContinueButton = next.mBack->GetGameObject();
    panel->CancelButton = cancel.mBack->GetGameObject();
    panel->CloseButton = close.mBack->GetGameObject();
    return panel;
}

// Puts the same panel on a root of its own, for use where no menu hosts it. Each call makes
// another, so the caller keeps the result, as PlatformServicesHost does in mCloudSave.
UISaveLoad* BuildSaveLoadOverlay()
{
    return BuildSaveLoad(OverlayRoot("CloudSave")->GetTransform());
}

} // namespace vel::ServiceScreens
