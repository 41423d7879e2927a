/*
 * Builds the service screens in code: a simulated rewarded video, a list panel, a saved-game
 * picker, a sign-in form, a toast and the cloud-save dialog. Each builder creates the widgets,
 * stores those the screen's controller component needs in that component's public fields, and
 * binds the buttons to its methods or to the caller's actions. Apart from the cloud-save dialog,
 * which can also be placed under a given parent, the screens start from OverlayRoot and so outlive
 * a scene load. The toast is the one screen that is kept and reused, through two static
 * references; the others are built anew on each call.
 */
#include "game/scenes/ServiceScreens.h"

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
#include "game/uikit/Widgets.h"
#include "game/services/LocalGameServicesPlatform.h"
#include "game/services/UISaveLoad.h"
#include "game/services/UIServiceOverlay.h"
#include "game/services/UISimulatedVideo.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace vel::ServiceScreens
{

namespace
{
using namespace SceneWidgets;

constexpr Color VIDEO_BACKGROUND{0.02f, 0.02f, 0.03f, 1.0f};
constexpr Color VIDEO_SCREEN{0.10f, 0.14f, 0.24f, 1.0f};
constexpr Color VIDEO_BAND{0.16f, 0.24f, 0.42f, 1.0f};
constexpr Color ACCENT{0.98f, 0.72f, 0.12f, 1.0f};
constexpr Color MUTED{0.70f, 0.74f, 0.82f, 1.0f};
constexpr Color TRACK{0.25f, 0.27f, 0.32f, 1.0f};

// A root of its own over every scene, kept across scene loads.
GameObject* OverlayRoot(const std::string& aName)
{
    UIRoot* root = MakeRoot(aName);
    GameObject* object = root->GetGameObject();
    // Every overlay gets this same panel depth; a part that must lie above its own overlay needs a
    // panel with a higher one, as the cloud-save dialogs have.
    object->AddComponent<UIPanel>()->SetDepth(OVERLAY_DEPTH);
    Object::DontDestroyOnLoad(object);
    return object;
}

// A button's colour, kept when its state colours apply.
void Tint(const Button& aButton, const Color& aColor)
{
    aButton.mSprite->SetColor(aColor);
    aButton.mButton->SetDefaultColor(aColor);
}

// A full-screen backdrop that takes every touch, so nothing under it reacts.
UISprite* Blocker(Transform* aParent, const Color& aColor, int aDepth)
{
    // With a virtual height of 720, a height of 2000 leaves plenty to spare, and a width of 4000
    // covers screens up to about 5.5 times as wide as they are high.
    UISprite* sprite = MakePanel("Blocker", aParent, 4000, 2000, aColor, aDepth);
    // No click callback is attached: the button is there only to receive the touch.
    sprite->GetGameObject()->AddComponent<UIButton>();
    return sprite;
}

UILabel* Caption(const std::string& aName, Transform* aParent, const std::string& aText, int aSize,
                 int aWidth, int aDepth, const Vector3& aPosition, const Color& aColor = TEXT_COLOR)
{
    // The box is 16 units higher than the font size, which suits one line: a 46-point caption gets
    // a height of 62.
    UILabel* label = MakeLabel(aName, aParent, aText, aSize, aWidth, aSize + 16, aDepth, aPosition);
    label->SetColor(aColor);
    return label;
}
} // namespace

// Builds the screen in its starting state: empty countdown, status and close texts and an empty
// progress bar. Nothing here counts down; the component receives the labels and the fill so that
// it can update them.
UISimulatedVideo* BuildSimulatedVideo(const std::string& aNetwork)
{
    GameObject* root = OverlayRoot("SimulatedVideo");
    Transform* rootTransform = root->GetTransform();
    auto* video = root->AddComponent<UISimulatedVideo>();
    video->Root = root;

    Blocker(rootTransform, VIDEO_BACKGROUND, 0);
    UISprite* screen =
        MakeRoundedPanel("Screen", rootTransform, 1000, 520, VIDEO_SCREEN, 1, {0.0f, 10.0f, 0.0f});
    Transform* screenTransform = screen->GetTransform();
    // The band is 150 high and centred at 185, so its top edge (185 + 75 = 260) meets the top of
    // the 520-high screen.
    UISprite* band =
        MakeRoundedPanel("Band", screenTransform, 1000, 150, VIDEO_BAND, 2, {0.0f, 185.0f, 0.0f});
    // Covers the lowest 40 units of the band (-75 to -35) with a square-cornered strip of the same
    // colour, so the band looks rounded only where it meets the top of the screen.
    MakePanel("BandEdge", band->GetTransform(), 1000, 40, VIDEO_BAND, 2, {0.0f, -55.0f, 0.0f});
    Caption("Kind", screenTransform, "SIMULATED REWARDED VIDEO", 46, 960, 3, {0.0f, 205.0f, 0.0f}, ACCENT);
    Caption("Network", screenTransform, "AD NETWORK: " + aNetwork + " (SIMULATED, NOTHING IS SENT)", 24, 960,
            3, {0.0f, 150.0f, 0.0f}, MUTED);

    UISprite* disc = MakePanel("CountdownDisc", screenTransform, 150, 150, ACCENT, 3, {0.0f, -10.0f, 0.0f});
    disc->SetSpriteName(std::string(InterfaceAtlas::ROUNDED));
    disc->SetType(EUISpriteType::eSliced);
    video->CountdownLabel = Caption("Countdown", disc->GetTransform(), "", 72, 150, 4, Vector3::Zero(),
                                    Color(0.05f, 0.05f, 0.08f, 1.0f));
    Caption("SecondsCaption", screenTransform, "SECONDS LEFT", 18, 300, 3, {0.0f, -102.0f, 0.0f}, MUTED);
    video->StatusLabel = Caption("Status", screenTransform, "", 26, 960, 3, {0.0f, -150.0f, 0.0f});

    // Track and fill share size and position, and the fill lies one depth higher. A fill amount of
    // 0.5 would colour 450 of the 900 units.
    MakePanel("ProgressTrack", screenTransform, 900, 14, TRACK, 3, {0.0f, -210.0f, 0.0f});
    UISprite* fill = MakePanel("ProgressFill", screenTransform, 900, 14, ACCENT, 4, {0.0f, -210.0f, 0.0f});
    fill->SetType(EUISpriteType::eFilled);
    fill->SetFillDirection(EUIFillDirection::eHorizontal);
    fill->SetFillAmount(0.0f);
    video->ProgressFill = fill;

    // A child of the root, not of the screen: the screen ends at 10 - 260 = -250 and the button
    // begins at -268, just below it. Its text starts empty and is reached through CloseLabel.
    const Button close = MakeButton("Close", rootTransform, 320, 64, "", 5, {0.0f, -300.0f, 0.0f},
                                    Call(video, &UISimulatedVideo::OnCloseButtonClicked));
    video->CloseLabel = close.mLabel;
    return video;
}

namespace
{
constexpr Color ROW_COLOR{0.13f, 0.15f, 0.20f, 1.0f};
constexpr Color ROW_HIGHLIGHT{0.16f, 0.24f, 0.18f, 1.0f};
constexpr Color UNLOCKED{0.35f, 0.95f, 0.45f, 1.0f};
constexpr Color DANGER{0.75f, 0.18f, 0.16f, 1.0f};
constexpr Color NEUTRAL_BUTTON{0.30f, 0.33f, 0.40f, 1.0f};
constexpr Color FRAME_COLOR{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color DIM_COLOR{0.0f, 0.0f, 0.0f, 0.72f};
// The list and the picker both derive their grids from this size. A height of 660 leaves 30 units
// free above and below on the 720-high root.
constexpr int PANEL_W = 1120;
constexpr int PANEL_H = 660;

// One toast, built hidden before it is needed and shown again for each message.
Ref<UIServiceOverlay>& CurrentToast()
{
    // The reference exists from the first call on. PrepareToast takes a null Get() to mean that
    // there is no toast and builds one, so callers must not assume it is set before that.
    static Ref<UIServiceOverlay> sToast;
    return sToast;
}
Ref<UILabel>& CurrentToastText()
{
    // Belongs to the toast in CurrentToast: PrepareToast sets both together, and they must keep
    // pointing into the same overlay.
    static Ref<UILabel> sText;
    return sText;
}
constexpr float TOAST_SECONDS = 3.5f;
// At the top: the button rows of the menu and of the results sit along the bottom.
constexpr float TOAST_Y = 282.0f;
// Two lines of the widest toast (a title and a line of text).
constexpr std::size_t TOAST_CHARACTERS = 160;

// The position stays the centre of the label's box whatever the alignment. To line text up with an
// edge, callers add or subtract half the label's width.
UILabel* AlignedLabel(const std::string& aName, Transform* aParent, const std::string& aText, int aSize,
                      int aWidth, int aDepth, const Vector3& aPosition, EUITextAlignment aAlignment,
                      const Color& aColor)
{
    UILabel* label = Caption(aName, aParent, aText, aSize, aWidth, aDepth, aPosition, aColor);
    label->SetAlignment(aAlignment);
    return label;
}

// A dimmed, touch-taking backdrop and a titled panel with a close button in its corner.
struct Frame
{
    // The component that handles closing; builders hand it back to their caller and may set its
    // OnCloseAction.
    UIServiceOverlay* Overlay = nullptr;
    // Parent for the content. Positions under it count from the panel's centre, so the top edge is
    // at plus half the height.
    Transform* Panel = nullptr;
};

// The common shell of the list, the picker and the sign-in form. The corner button is bound to the
// overlay's close handler, and no close action is set here: a builder that has to react to closing
// sets OnCloseAction on the result.
Frame MakeFrame(const std::string& aName, const std::string& aTitle, const std::string& aSubtitle, int aWidth,
                int aHeight)
{
    GameObject* root = OverlayRoot(aName);
    auto* overlay = root->AddComponent<UIServiceOverlay>();
    overlay->Root = root;
    Blocker(root->GetTransform(), DIM_COLOR, 0);
    UISprite* panel = MakeRoundedPanel("Panel", root->GetTransform(), aWidth, aHeight, FRAME_COLOR, 1);
    Transform* transform = panel->GetTransform();
    // For the 660-high panel this is 330, which puts the title at 286 and the subtitle at 246. The
    // grids below start 120 under the top edge to clear both.
    const float top = aHeight * 0.5f;
    Caption("Title", transform, aTitle, 38, aWidth - 200, 3, {0.0f, top - 44.0f, 0.0f}, ACCENT);
    if (!aSubtitle.empty())
        Caption("Subtitle", transform, aSubtitle, 22, aWidth - 200, 3, {0.0f, top - 84.0f, 0.0f}, MUTED);
    // The centre lies 48 units in from the right and top edges and the button is 64 wide, which
    // leaves a margin of 16 on both sides.
    const Button close =
        MakeButton("Close", transform, 64, 64, "X", 3, {aWidth * 0.5f - 48.0f, top - 48.0f, 0.0f},
                   Call(overlay, &UIServiceOverlay::OnCloseButtonClicked));
    Tint(close, NEUTRAL_BUTTON);
    return {overlay, transform};
}

std::string DateText(std::int64_t aUnix)
{
    // Zero and negative times count as no date and show a dash instead of a day around 1970.
    if (aUnix <= 0)
        return "-";
    const std::time_t time = static_cast<std::time_t>(aUnix);
    std::tm local{};
    // Converts to the computer's local time and writes into the caller's structure, so no static
    // buffer is shared with other code.
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local);
    return text;
}

// Formats milliseconds as hours, minutes and seconds. Hours are not wrapped into days, and part
// seconds are cut off: 3,725,999 ms becomes 3725 s and gives 1:02:05.
std::string PlayTimeText(std::int64_t aMs)
{
    // A negative duration is shown as 0:00:00; without the limit the minus sign would turn up in
    // the separate fields.
    const std::int64_t seconds = std::max<std::int64_t>(0, aMs / 1000);
    char text[32];
    // The casts match the arguments to %lld, since the type behind std::int64_t differs between
    // platforms.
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
    // The caption is a sibling of the tile, not its child, so it repeats the position and takes
    // one depth more to stay readable on top.
    MakePanel("Cover", aParent, aWidth, aHeight, VIDEO_BAND, aDepth, aPosition);
    Caption("NoCover", aParent, "NO COVER", 16, aWidth, aDepth + 1, aPosition, MUTED);
}
} // namespace

// Lays the rows out column by column: the first column is filled from top to bottom before the
// second begins. The panel keeps its size, and the rows shrink when there are many.
UIServiceOverlay* BuildListPanel(const std::string& aTitle, const std::string& aSubtitle,
                                 const std::vector<PanelRow>& aRows, int aColumns)
{
    const Frame frame = MakeFrame("ServiceList", aTitle, aSubtitle, PANEL_W, PANEL_H);
    // A column count of zero or less becomes one, which keeps the divisions below valid.
    const int columns = std::max(1, aColumns);
    // Rounds up so that no row is left over: 7 rows in 2 columns give 4 per column, the last one
    // holding 3. Without rows the result is 0, which the row height has to allow for.
    const int perColumn = static_cast<int>((aRows.size() + columns - 1) / columns);
    // Takes off 30 units at each side and 20 between columns: two columns are 520 wide each, a
    // single one 1060.
    const int columnWidth = (PANEL_W - 60 - (columns - 1) * 20) / columns;
    // The 150 units kept free are the 120 above the first row and 30 below the last.
    const int areaHeight = PANEL_H - 150;
    // Rows are at most 70 high and share the 510 units when there are more than seven: ten per
    // column get 51 each.
    const int rowHeight = std::min(70, perColumn > 0 ? areaHeight / perColumn : 70);
    const float areaTop = PANEL_H * 0.5f - 120.0f;
    for (std::size_t i = 0; i < aRows.size(); ++i)
    {
        const PanelRow& row = aRows[i];
        const int column = static_cast<int>(i) / std::max(1, perColumn);
        const int line = static_cast<int>(i) % std::max(1, perColumn);
        // The centre of the cell, counted from the middle of the panel: with two columns the
        // centres are at -270 and 270.
        const float x = -PANEL_W * 0.5f + 30.0f + column * (columnWidth + 20) + columnWidth * 0.5f;
        const float y = areaTop - line * rowHeight - rowHeight * 0.5f;
        // The cell is 6 units lower than its row, which leaves the gap between neighbours.
        UISprite* cell = MakeRoundedPanel("Row", frame.Panel, columnWidth, rowHeight - 6,
                                          row.Highlight ? ROW_HIGHLIGHT : ROW_COLOR, 2, {x, y, 0.0f});
        Transform* cellTransform = cell->GetTransform();
        const float half = columnWidth * 0.5f;
        // Up to eight rows per column (510 / 8 = 63) keep the larger text; nine give 56 and switch
        // to the smaller sizes.
        const int titleSize = rowHeight >= 60 ? 24 : 20;
        const int detailSize = rowHeight >= 60 ? 18 : 15;
        // Half the label's width is added so that its left edge sits 16 units inside the cell: in
        // a 520-wide column the title runs from -244 to 76.
        AlignedLabel("Title", cellTransform, row.Title, titleSize, columnWidth - 200, 3,
                     {-half + 16.0f + (columnWidth - 200) * 0.5f, rowHeight * 0.17f, 0.0f},
                     EUITextAlignment::eLeft, TEXT_COLOR);
        AlignedLabel("Detail", cellTransform, row.Detail, detailSize, columnWidth - 200, 3,
                     {-half + 16.0f + (columnWidth - 200) * 0.5f, -rowHeight * 0.2f, 0.0f},
                     EUITextAlignment::eLeft, MUTED);
        // The 170-wide box is centred 85 + 16 units in from the right edge, so right-aligned
        // values end 16 units inside the cell.
        AlignedLabel("Value", cellTransform, row.Value, titleSize + 2, 170, 3,
                     {half - 16.0f - 85.0f, 0.0f, 0.0f}, EUITextAlignment::eRight,
                     row.Highlight ? UNLOCKED : MUTED);
    }
    return frame.Overlay;
}

// Shows the games in the order given and does no sorting, so the caller must pass them newest
// first for the subtitle to hold. Selected must be callable, and Deleted too when deleting is
// allowed, as both are called without a check; Closed may be left empty.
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
    // The callbacks of the cells and the close action share this one copy, which lives as long as
    // any of them does. The parameter itself is gone when the function returns.
    auto actions = std::make_shared<PickerActions>(std::move(aActions));
    overlay->OnCloseAction = [actions]
    {
        if (actions->Closed)
            actions->Closed();
    };

    // Twelve cells that fill the panel: 30 + 520 + 20 + 520 + 30 = 1120 across, and 6 * 78 + 5 * 8
    // = 508 of the 510 units down. A change to one number needs the others adjusted.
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
    // The button callbacks hold this reference and ask it for the overlay at each click, doing
    // nothing when it returns null.
    Ref<UIServiceOverlay> self(overlay);
    // The entry for a new game takes the first slot, which moves the saved games on by one.
    if (aAllowCreate && slot < COLUMNS * ROWS)
    {
        const Button entry =
            MakeButton("NewSave", frame.Panel, CELL_W, CELL_H, "+  NEW SAVED GAME", 2, place(slot++),
                       [self, actions]
                       {
                           if (UIServiceOverlay* live = self.Get())
                               live->Answer([actions] { actions->Selected(""); });
                       });
        Tint(entry, VIDEO_BAND);
    }
    if (aGames.empty())
        Caption("Empty", frame.Panel, "YOUR SAVED GAMES WILL BE LISTED HERE", 22, 900, 2,
                {0.0f, -40.0f, 0.0f}, MUTED);
    for (const SavedGameStore::Metadata& game : aGames)
    {
        // The grid does not scroll, so the loop ends when it is full: twelve games, or eleven
        // beside the new-game entry.
        if (slot >= COLUMNS * ROWS)
            break;
        const Vector3 at = place(slot++);
        // A copy for the callbacks, which run long after the caller's list may have gone.
        const std::string name = game.Name;
        const Button cell = MakeButton("Save " + name, frame.Panel, CELL_W, CELL_H, "", 2, at,
                                       [self, actions, name]
                                       {
                                           // The function passed on carries its own copies of the
                                           // actions and the name, so it does not depend on the
                                           // button's callback still existing when it runs.
                                           if (UIServiceOverlay* live = self.Get())
                                               live->Answer([actions, name] { actions->Selected(name); });
                                       });
        // An unreadable save gets a reddish cell and replacement texts but keeps its buttons, so
        // it can still be picked or deleted.
        Tint(cell, game.Readable ? ROW_COLOR : Color(0.25f, 0.12f, 0.12f, 1.0f));
        cell.mLabel->SetText("");
        Transform* cellTransform = cell.mSprite->GetTransform();
        const float half = CELL_W * 0.5f;
        Cover(cellTransform, game.CoverPng, 110, 66, 3, {-half + 64.0f, 0.0f, 0.0f});
        // The centre of the 300-wide texts, which then run from -130 to 170. The cover ends at
        // -141 and the delete button starts at 179, so the three stay apart.
        const float textX = -half + 130.0f + 150.0f;
        AlignedLabel("Name", cellTransform, game.Readable ? name : name + " (UNREADABLE)", 20, 300, 3,
                     {textX, 22.0f, 0.0f}, EUITextAlignment::eLeft, TEXT_COLOR);
        AlignedLabel("Description", cellTransform,
                     game.Readable ? game.Description : "THIS FILE CANNOT BE READ", 14, 300, 3,
                     {textX, 0.0f, 0.0f}, EUITextAlignment::eLeft, MUTED);
        AlignedLabel("When", cellTransform,
                     DateText(game.ModifiedUnix) + "   PLAYED " + PlayTimeText(game.PlayTimeMs), 15, 300, 3,
                     {textX, -22.0f, 0.0f}, EUITextAlignment::eLeft, MUTED);
        if (aAllowDelete)
        {
            // Depth 4 puts the button above the cell (2) and the cover and texts (3) it lies on.
            const Button remove =
                MakeButton("Delete " + name, cellTransform, 70, 44, "DEL", 4, {half - 46.0f, 0.0f, 0.0f},
                           [self, actions, name]
                           {
                               if (UIServiceOverlay* live = self.Get())
                                   live->Answer([actions, name] { actions->Deleted(name); });
                           });
            Tint(remove, DANGER);
            remove.mLabel->SetFontSize(18);
        }
    }
    return overlay;
}

// Asks for a player name and reports to the local platform: a name completes the sign-in, and
// closing the form cancels it.
UIServiceOverlay* BuildSignIn(const std::string& aSuggestedName)
{
    const Frame frame = MakeFrame("SignIn", LocalizedStringBuilder::SignIn(),
                                  "LOCAL GAME SERVICES ON THIS COMPUTER", 720, 380);
    UIServiceOverlay* overlay = frame.Overlay;
    overlay->OnCloseAction = [] { LocalGameServicesPlatform::Instance().CancelSignIn(); };
    Caption("Prompt", frame.Panel, "PLAYER NAME", 24, 600, 3, {0.0f, 50.0f, 0.0f}, MUTED);
    UISprite* field = MakeRoundedPanel("NameField", frame.Panel, 520, 64, ROW_COLOR, 3, {0.0f, -10.0f, 0.0f});
    UILabel* text = Caption("NameText", field->GetTransform(), aSuggestedName, 30, 490, 4, Vector3::Zero());
    auto* input = field->GetGameObject()->AddComponent<UIInput>();
    input->SetLabel(text);
    input->SetCharacterLimit(20);
    input->SetValue(aSuggestedName);
    input->SetDefaultText("TYPE YOUR NAME");
    Ref<UIServiceOverlay> self(overlay);
    Ref<UIInput> name(input);
    // One handler for both the submit event of the field and the button, so the two ways of
    // confirming cannot drift apart.
    auto signIn = [self, name]
    {
        UIServiceOverlay* live = self.Get();
        UIInput* field = name.Get();
        if (!live || !field)
            return;
        // Read at the moment of confirming, so it is the text as edited and not the suggestion.
        // The inner function takes a copy and no longer needs the field.
        const std::string value = field->Value();
        live->Answer(
            [value]
            {
                // A name the platform turns down becomes a cancel, so the request gets an outcome
                // in either case.
                if (!LocalGameServicesPlatform::Instance().CompleteSignIn(value))
                    LocalGameServicesPlatform::Instance().CancelSignIn();
            });
    };
    input->OnSubmit.Add(signIn);
    MakeButton("SignIn", frame.Panel, 240, 64, LocalizedStringBuilder::SignIn(), 3, {-140.0f, -120.0f, 0.0f},
               signIn);
    const Button cancel =
        MakeButton("Cancel", frame.Panel, 240, 64, LocalizedStringBuilder::Cancel(), 3,
                   {140.0f, -120.0f, 0.0f}, Call(overlay, &UIServiceOverlay::OnCloseButtonClicked));
    Tint(cancel, NEUTRAL_BUTTON);
    return overlay;
}

// Builds the toast ahead of its first message, so that showing one has no widgets to create.
// Further calls return at once while the toast exists.
void PrepareToast()
{
    if (CurrentToast().Get())
        return;
    GameObject* root = OverlayRoot("Toast");
    auto* overlay = root->AddComponent<UIServiceOverlay>();
    overlay->Root = root;
    overlay->LifeTime = TOAST_SECONDS;
    overlay->CloseOnBackKey = false;
    // Closing must only hide the toast, as BuildToast opens the same object again for the next
    // message.
    overlay->HideOnClose = true;
    // Centred at 282 and 96 high, the panel spans 234 to 330 and stays 30 units below the top of
    // the 720-high root.
    UISprite* panel = MakeRoundedPanel("Panel", root->GetTransform(), 820, 96,
                                       Color(0.05f, 0.06f, 0.09f, 1.0f), 1, {0.0f, TOAST_Y, 0.0f});
    MakePanel("Accent", panel->GetTransform(), 8, 70, ACCENT, 2, {-396.0f, 0.0f, 0.0f});
    UILabel* text = Caption("Text", panel->GetTransform(), "", 24, 760, 2, {10.0f, 0.0f, 0.0f});
    // Room for any toast's text, so showing one copies into storage the label has.
    text->ReserveText(TOAST_CHARACTERS);
    CurrentToastText() = text;
    CurrentToast() = overlay;
    // Its font page and widget storage too (while it is live), when it is built after the
    // scene loaded.
    UISystem::Instance().PrepareFonts();
    root->SetActive(false);
}

// Shows a message in the single toast. There is no queue: a new text replaces the one on display.
UIServiceOverlay* BuildToast(const std::string& aText)
{
    // Makes sure CurrentToast is set, which is why the overlay is used below without a null check.
    PrepareToast();
    UIServiceOverlay* overlay = CurrentToast().Get();
    if (UILabel* text = CurrentToastText().Get())
        text->SetText(aText);
    overlay->Reopen();
    return overlay;
}

// Builds the dialog under any parent and hands all its widgets to the UISaveLoad component, whose
// methods the buttons call. The figures start as dashes and the messages empty.
UISaveLoad* BuildSaveLoad(Transform* aParent)
{
    GameObject* holder = GameObject::Create("UISaveLoad", aParent);
    auto* panel = holder->AddComponent<UISaveLoad>();
    UISprite* filter = MakePanel("Filter", holder->GetTransform(), 4000, 2000, DIM_COLOR, 0);
    filter->GetGameObject()->AddComponent<UIButton>();
    UISprite* body = MakeRoundedPanel("Root", holder->GetTransform(), 1000, 600, FRAME_COLOR, 1);
    Transform* root = body->GetTransform();
    Caption("Title", root, "CLOUD SAVE", 38, 700, 3, {0.0f, 252.0f, 0.0f}, ACCENT);
    const Button close = MakeButton("Close", root, 64, 64, "X", 3, {452.0f, 252.0f, 0.0f},
                                    Call(panel, &UISaveLoad::OnCloseButtonClicked));
    Tint(close, NEUTRAL_BUTTON);

    // Two columns: the figures on this device and those of the picked saved game.
    const char* captions[] = {"DATE", "CASH", "GOLD", "CARS", "RACE COINS"};
    // Pointers to the component's fields, in the order of the captions. The three arrays and the
    // loop's count of 5 must change together, or values land beside the wrong caption.
    Ref<UILabel>* local[] = {&panel->LocalDate, &panel->LocalCash, &panel->LocalGold, &panel->LocalCars,
                             &panel->LocalMultilayerRaceCoin};
    Ref<UILabel>* cloud[] = {&panel->CloudDate, &panel->CloudCash, &panel->CloudGold, &panel->CloudCars,
                             &panel->CloudMultilayerRaceCoin};
    MakeRoundedPanel("LocalColumn", root, 380, 300, ROW_COLOR, 2, {-250.0f, 40.0f, 0.0f});
    MakeRoundedPanel("CloudColumn", root, 380, 300, ROW_COLOR, 2, {250.0f, 40.0f, 0.0f});
    Caption("LocalHead", root, "THIS DEVICE", 26, 360, 3, {-250.0f, 160.0f, 0.0f}, ACCENT);
    Caption("CloudHead", root, "SAVED GAME", 26, 360, 3, {250.0f, 160.0f, 0.0f}, ACCENT);
    for (int i = 0; i < 5; ++i)
    {
        // Lines are 48 apart, from 110 down to -82, inside the columns that span 190 to -110.
        const float y = 110.0f - i * 48.0f;
        for (float side : {-1.0f, 1.0f})
        {
            // For the left column (-440 to -60) the caption covers -430 to -280 and the value -305
            // to -75; the right column has the same layout 500 units further on.
            AlignedLabel("Caption", root, captions[i], 20, 150, 3, {side * 250.0f - 105.0f, y, 0.0f},
                         EUITextAlignment::eLeft, MUTED);
            UILabel* value =
                AlignedLabel(side < 0 ? "Local" : "Cloud", root, "-", 22, 230, 3,
                             {side * 250.0f + 60.0f, y, 0.0f}, EUITextAlignment::eRight, TEXT_COLOR);
            *(side < 0 ? local[i] : cloud[i]) = value;
        }
    }
    // Fills the 120-wide gap between the columns, leaving 22 units on either side.
    UISprite* arrow = MakeRoundedPanel("Arrow", root, 76, 76, ROW_COLOR, 3, {0.0f, 40.0f, 0.0f});
    Caption("ArrowGlyph", arrow->GetTransform(), "\u00bb", 64, 76, 4, {0.0f, 4.0f, 0.0f}, ACCENT);
    panel->ConfirmationArrowSprite = arrow;
    panel->MessageLabel = Caption("Message", root, "", 22, 900, 3, {0.0f, -150.0f, 0.0f});

    // The save/load choice and the confirmation below occupy the same strip at the bottom, each
    // under its own panel so that it can be shown or hidden as a whole. Neither is hidden here.
    GameObject* choice = GameObject::Create("SaveLoadDialog", root);
    auto* choiceWidget = choice->AddComponent<UIPanel>();
    choiceWidget->SetDepth(OVERLAY_DEPTH + 1);
    const Button save = MakeButton("Save", choice->GetTransform(), 260, 70, "SAVE", 3,
                                   {-150.0f, -230.0f, 0.0f}, Call(panel, &UISaveLoad::OnSaveButtonClicked));
    const Button load = MakeButton("Load", choice->GetTransform(), 260, 70, "LOAD", 3,
                                   {150.0f, -230.0f, 0.0f}, Call(panel, &UISaveLoad::OnLoadButtonClicked));

    GameObject* confirm = GameObject::Create("ConfirmationDialog", root);
    auto* confirmWidget = confirm->AddComponent<UIPanel>();
    confirmWidget->SetDepth(OVERLAY_DEPTH + 1);
    panel->LoadSaveWarning = Caption("Warning", confirm->GetTransform(), "", 20, 900, 3,
                                     {0.0f, -185.0f, 0.0f}, Color(1.0f, 0.55f, 0.45f, 1.0f));
    const Button next =
        MakeButton("Continue", confirm->GetTransform(), 260, 64, "CONTINUE", 3, {-150.0f, -245.0f, 0.0f},
                   Call(panel, &UISaveLoad::OnContinueButtonClicked));
    const Button cancel =
        MakeButton("Cancel", confirm->GetTransform(), 260, 64, LocalizedStringBuilder::Cancel(), 3,
                   {150.0f, -245.0f, 0.0f}, Call(panel, &UISaveLoad::OnCancelButtonClicked));
    Tint(cancel, NEUTRAL_BUTTON);

    // The component was added before its widgets existed and gets these references only now, so it
    // must not count on them before this function returns.
    panel->RootWidget = body;
    panel->FilterSprite = filter;
    panel->SaveLoadDialog = choiceWidget;
    panel->ConfirmationDialog = confirmWidget;
    panel->SaveButton = save.mSprite->GetGameObject();
    panel->LoadButton = load.mSprite->GetGameObject();
    panel->ContinueButton = next.mSprite->GetGameObject();
    panel->CancelButton = cancel.mSprite->GetGameObject();
    panel->CloseButton = close.mSprite->GetGameObject();
    return panel;
}

// Puts the dialog on an overlay root, so it stays through scene loads; under another parent it
// shares that parent's lifetime.
UISaveLoad* BuildSaveLoadOverlay()
{
    return BuildSaveLoad(OverlayRoot("CloudSave")->GetTransform());
}

} // namespace vel::ServiceScreens
