#include "game/localisation/UILocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/localisation/GUILabelTable.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/localisation/UILocalizationElement.h"

#include <string>

namespace vel
{

void UILocalizationManager::Awake()
{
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
    mSubscribed = false;
}

void UILocalizationManager::OnSceneLoaded(Scene& aScene)
{
    Unsubscribe();
    if (aScene.BuildIndex() == MenuSceneIndex())
        ApplyMenuLocalization();
    else
        ApplyGUILocalization();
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
        InitMenu();
        Register(mMenuElementsByID, aItem);
        aItem.SetText(MenuLabelTable::Text(aItem.ID(), language));
    }
    else
    {
        InitGUI();
        Register(mGUIElementsByID, aItem);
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

void UILocalizationManager::Register(ElementMap& aMap, UILocalizationElement& aItem)
{
    for (ElementList& list : aMap)
    {
        if (list.mID == aItem.ID())
        {
            list.mElements.emplace_back(&aItem);
            return;
        }
    }
    aMap.push_back({aItem.ID(), {Ref<UILocalizationElement>(&aItem)}});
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
