#pragma once

#include "game/services/SavedGameStore.h"

#include <functional>
#include <string>
#include <vector>

namespace vel
{

class Transform;
class UISaveLoad;
class UIServiceOverlay;
class UISimulatedVideo;

// The screens of the platform services. Each overlay has an interface root of its own that
// survives scene loads, so it opens over whatever scene is running.
namespace ServiceScreens
{
// Depth of the services' roots: above every scene interface.
constexpr int OVERLAY_DEPTH = 200;

// The full-screen simulated rewarded video of a network.
UISimulatedVideo* BuildSimulatedVideo(const std::string& aNetwork);

// A row of a list screen (leaderboards, achievements).
struct PanelRow
{
    std::string Title;
    std::string Detail;
    std::string Value;
    bool Highlight = false;
};
// A titled list of rows in one or two columns, with a close button.
UIServiceOverlay* BuildListPanel(const std::string& aTitle, const std::string& aSubtitle,
                                 const std::vector<PanelRow>& aRows, int aColumns);

struct PickerActions
{
    // "" for the new-saved-game entry.
    std::function<void(const std::string&)> Selected;
    std::function<void()> Closed;
    std::function<void(const std::string&)> Deleted;
};
// The saved-game selection screen: each saved game with its cover, description, date and
// play time, an entry for a new one, delete buttons and a close button.
UIServiceOverlay* BuildSavedGamePicker(const std::string& aTitle,
                                       const std::vector<SavedGameStore::Metadata>& aGames, bool aAllowCreate,
                                       bool aAllowDelete, PickerActions aActions);

// The sign-in screen of the local game services: a name field, sign in and cancel.
UIServiceOverlay* BuildSignIn(const std::string& aSuggestedName);

// Builds the toast hidden (once; it is kept across scenes), with its font page and text
// storage, so a toast shown mid-race only sets its text.
void PrepareToast();
// A short message at the bottom of the screen; replaces the one showing.
UIServiceOverlay* BuildToast(const std::string& aText);

// The cloud-save panel under aParent (an interface root), hidden until shown.
UISaveLoad* BuildSaveLoad(Transform* aParent);
// The same on an overlay root of its own (opened by key until the settings panel hosts it).
UISaveLoad* BuildSaveLoadOverlay();
} // namespace ServiceScreens

} // namespace vel
