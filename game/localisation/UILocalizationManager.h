#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace vel
{

class Scene;
class UILocalizationElement;

// The scene's label localiser: label elements register with it by row, and it writes the text
// of the current language into them from the menu label table (scene "Menu") or the GUI label
// table (every other scene). One per scene, found or made through Instance(): the live
// manager of the loaded scenes, else a new scene object named after the type.
class UILocalizationManager : public ZQVSingleManager<UILocalizationManager>
{
public:
    // Registers an element on the menu side (in the scene "Menu") or the GUI side, and shows
    // its text in the current language at once. A row outside the table is logged and skipped.
    void Add(UILocalizationElement& aItem);

    // The element lists of a side come into being at its first registration.
    void InitMenu();
    void InitGUI();
    bool MenuInitiated() const { return mMenuInitiated; }
    bool GUIInitiated() const { return mGUIInitiated; }

    // Writes the current language into every registered element of that side, in the order in
    // which each row was first registered. Before the side exists: logs "Any Error", no change.
    void ApplyMenuLocalization();
    void ApplyGUILocalization();

    // Build index of the loaded scene of that name, -1 when none; a found index is kept.
    int MenuSceneIndex();
    int EntrenceSceneIndex();

    // The first scene-loaded notification after creation applies the side of the loaded scene.
    void OnSceneLoaded(Scene& aScene);

    std::size_t MenuElementCount() const { return Count(mMenuElementsByID); }
    std::size_t GUIElementCount() const { return Count(mGUIElementsByID); }

    void Awake() override;
    void OnDestroy() override;

private:
    struct ElementList
    {
        int mID;
        std::vector<Ref<UILocalizationElement>> mElements;
    };
    using ElementMap = std::vector<ElementList>; // in order of first registration
    using TextLookup = std::string_view (*)(int aId, int aLanguage);

    // A row's first element takes its list from aSpare when one was made for it.
    static void Register(ElementMap& aMap, ElementMap& aSpare, UILocalizationElement& aItem);
    // Room for every element loaded on a side, awake or not yet: a panel first shown mid-race
    // (or after it) registers its labels into lists that have it.
    static void Reserve(ElementMap& aMap, ElementMap& aSpare, bool aMenu);
    static void Apply(const ElementMap& aMap, TextLookup aLookup);
    static std::size_t Count(const ElementMap& aMap);
    static int CachedSceneIndex(int& aCache, std::string_view aName);
    void Unsubscribe();

    ElementMap mMenuElementsByID;
    ElementMap mGUIElementsByID;
    // Lists made ahead for rows no element has registered yet.
    ElementMap mMenuSpare;
    ElementMap mGUISpare;
    bool mMenuInitiated = false;
    bool mGUIInitiated = false;
    int mMenuSceneIndex = -1;
    int mEntrenceSceneIndex = -1;
    bool mSubscribed = false;
    Event<Scene&>::HandlerId mSceneLoadedHandler = 0;
};

} // namespace vel
