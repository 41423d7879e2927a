/*
 * Keeps label elements grouped by table row and pushes translated text into them, with separate
 * lists for the "Menu" scene and for other scenes. Add shows an element's text at once, judging
 * the side by the active scene. The first scene-loaded event after Awake judges by the scene it is
 * given, reserves storage for the elements found, then rewrites the registered ones. Lists hold
 * Ref handles, so an element destroyed since its registration is skipped.
 */
#include "game/localisation/UILocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/localisation/GUILabelTable.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/localisation/UILocalizationElement.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vel
{

void UILocalizationManager::Awake()
{
    // The handler captures a Ref instead of a bare this, so an event that arrives after the
    // manager is destroyed does nothing.
    Ref<UILocalizationManager> self(this);
    mSceneLoadedHandler = SceneManager::OnSceneLoaded().Add(
        [self](Scene& aScene)
        {
            if (UILocalizationManager* manager = self.Get())
                manager->OnSceneLoaded(aScene);
        });
    mSubscribed = true;
}

void UILocalizationManager::OnDestroy()
{
    Unsubscribe();
}

void UILocalizationManager::Unsubscribe()
{
    if (mSubscribed)
        SceneManager::OnSceneLoaded().Remove(mSceneLoadedHandler);
    // Clearing the flag lets OnDestroy follow OnSceneLoaded without removing the same handler
    // twice.
    mSubscribed = false;
}

void UILocalizationManager::OnSceneLoaded(Scene& aScene)
{
    // Unsubscribing first makes this a one-time pass: later scene loads no longer reach this
    // manager through the event.
    Unsubscribe();
    if (aScene.BuildIndex() == MenuSceneIndex())
    {
        // Runs before the texts are written, so the labels already have their storage when SetText
        // reaches them.
        Reserve(mMenuElementsByID, mMenuSpare, true);
        ApplyMenuLocalization();
    }
    else
    {
        Reserve(mGUIElementsByID, mGUISpare, false);
        ApplyGUILocalization();
    }
}

void UILocalizationManager::Add(UILocalizationElement& aItem)
{
    const Scene* active = SceneManager::ActiveScene();
    const bool menu = active != nullptr && active->BuildIndex() == MenuSceneIndex();
    const bool inTable = menu ? MenuLabelTable::Contains(aItem.ID()) : GUILabelTable::Contains(aItem.ID());
    if (!inTable)
    {
        Log::Warning("UILocalizationManager: row " + std::to_string(aItem.ID()) + " is outside the " +
                     (menu ? "menu" : "GUI") + " label table; the label keeps its text");
        return;
    }
    const int language = LocalizedStringBuilder::LanguageIndex();
    if (menu)
    {
        // Must come before Register: the first call clears the map and would drop an element
        // already put there.
        InitMenu();
        Register(mMenuElementsByID, mMenuSpare, aItem);
        aItem.SetText(MenuLabelTable::Text(aItem.ID(), language));
    }
    else
    {
        InitGUI();
        Register(mGUIElementsByID, mGUISpare, aItem);
        // Shown at once, so that a label first created after the scene-loaded pass is localised too.
        aItem.SetText(GUILabelTable::Text(aItem.ID(), language));
    }
}

void UILocalizationManager::InitMenu()
{
    if (mMenuInitiated)
        return;
    mMenuElementsByID.clear();
    mMenuInitiated = true;
}

void UILocalizationManager::InitGUI()
{
    if (mGUIInitiated)
        return;
    mGUIElementsByID.clear();
    mGUIInitiated = true;
}

void UILocalizationManager::ApplyMenuLocalization()
{
    if (!mMenuInitiated)
    {
        Log::Warning("UILocalizationManager: Any Error (no menu label registered yet)");
        return;
    }
    Apply(mMenuElementsByID, &MenuLabelTable::Text);
}

void UILocalizationManager::ApplyGUILocalization()
{
    if (!mGUIInitiated)
    {
        Log::Warning("UILocalizationManager: Any Error (no GUI label registered yet)");
        return;
    }
    Apply(mGUIElementsByID, &GUILabelTable::Text);
}

// Finds the row's list by a linear search, or starts one at the end of the map, which keeps the
// order of first registration.
void UILocalizationManager::Register(ElementMap& aMap, ElementMap& aSpare, UILocalizationElement& aItem)
{
    auto row = [&aItem](const ElementList& aList) { return aList.mID == aItem.ID(); };
    auto list = std::find_if(aMap.begin(), aMap.end(), row);
    if (list == aMap.end())
    {
        auto spare = std::find_if(aSpare.begin(), aSpare.end(), row);
        if (spare != aSpare.end())
        {
            // Moving the list keeps the capacity Reserve gave it; the emptied spare is then
            // erased, so a row stays in one of the two maps.
            aMap.push_back(std::move(*spare));
            aSpare.erase(spare);
        }
        else
            aMap.push_back({aItem.ID(), {}});
        // The old iterator was end() and push_back may have reallocated, so it is taken again from
        // the new last entry.
        list = aMap.end() - 1;
    }
    list->mElements.emplace_back(&aItem);
}

void UILocalizationManager::Reserve(ElementMap& aMap, ElementMap& aSpare, bool aMenu)
{
    const int language = LocalizedStringBuilder::LanguageIndex();
    std::vector<std::pair<int, std::size_t>> rows;
    for (UILocalizationElement* element : Object::FindObjectsOfType<UILocalizationElement>(true))
    {
        const int id = element->ID();
        if (!(aMenu ? MenuLabelTable::Contains(id) : GUILabelTable::Contains(id)))
            continue;
        // Its label lays its row's text out into storage it has.
        if (UILabel* label = element->Label())
            label->ReserveText(
                (aMenu ? MenuLabelTable::Text(id, language) : GUILabelTable::Text(id, language)).size() +
                (element->AddPrefix() ? element->Prefix().size() : 0));
        // Counts elements per row: IDs 4, 4 and 9 give the pairs (4, 2) and (9, 1).
        auto row =
            std::find_if(rows.begin(), rows.end(), [id](const auto& aRow) { return aRow.first == id; });
        if (row == rows.end())
            rows.emplace_back(id, 1);
        else
            ++row->second;
    }
    for (const auto& [id, count] : rows)
    {
        auto row = [id](const ElementList& aList) { return aList.mID == id; };
        auto list = std::find_if(aMap.begin(), aMap.end(), row);
        if (list == aMap.end())
        {
            // A row without registrations gets its list in the spare map, so the main map holds
            // only rows that have been registered.
            list = std::find_if(aSpare.begin(), aSpare.end(), row);
            if (list == aSpare.end())
            {
                aSpare.push_back({id, {}});
                list = aSpare.end() - 1;
            }
        }
        // The count is a total, not an addition: a list holding 1 of 3 elements gets room for 3.
        list->mElements.reserve(count);
    }
    // With 5 rows in the map and 3 spare there is room for 8, so moving the spares in later does
    // not reallocate the outer vector.
    aMap.reserve(aMap.size() + aSpare.size());
}

void UILocalizationManager::Apply(const ElementMap& aMap, TextLookup aLookup)
{
    const int language = LocalizedStringBuilder::LanguageIndex();
    // A label's setter may register further elements; work on a snapshot.
    const ElementMap snapshot = aMap;
    for (const ElementList& list : snapshot)
    {
        const std::string_view text = aLookup(list.mID, language);
        for (const Ref<UILocalizationElement>& element : list.mElements)
        {
            if (UILocalizationElement* live = element.Get())
                live->SetText(text);
        }
    }
}

std::size_t UILocalizationManager::Count(const ElementMap& aMap)
{
    std::size_t count = 0;
    for (const ElementList& list : aMap)
        count += list.mElements.size();
    return count;
}

int UILocalizationManager::MenuSceneIndex()
{
    return CachedSceneIndex(mMenuSceneIndex, "Menu");
}

int UILocalizationManager::EntrenceSceneIndex()
{
    return CachedSceneIndex(mEntrenceSceneIndex, "Entrence");
}

// Here -1 means both "not looked up yet" and "not found", so a failed search is repeated on the
// next call, while a found index is returned without searching.
int UILocalizationManager::CachedSceneIndex(int& aCache, std::string_view aName)
{
    if (aCache == -1)
    {
        const Scene* scene = SceneManager::GetSceneByName(aName);
        aCache = scene != nullptr ? scene->BuildIndex() : -1;
    }
    return aCache;
}

} // namespace vel
