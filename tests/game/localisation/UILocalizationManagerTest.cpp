#include "game/localisation/UILocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/localisation/GUILabelTable.h"
#include "game/localisation/ILabelTextInterface.h"
#include "game/localisation/IPopupItemsInterface.h"
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/localisation/MenuLabelTable.h"
#include "game/localisation/UILocalizationElement.h"
#include "support/EngineFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vel
{
namespace
{

class FakeLabel : public Component, public ILabelTextInterface
{
public:
    void SetText(std::string aText) override
    {
        mText = std::move(aText);
        ++mWrites;
    }
    std::string mText = "scene text";
    int mWrites = 0;
};

class FakePopupList : public Component, public IPopupItemsInterface
{
public:
    void ClearItems() override { mItems.clear(); }
    void AddItem(std::string aItem) override { mItems.push_back(std::move(aItem)); }
    std::vector<std::string> mItems = {"old"};
    int mSelection = 1;
};

struct Labelled
{
    Ref<UILocalizationElement> mElement;
    Ref<FakeLabel> mLabel;
    Ref<FakePopupList> mPopup;
};

// A label object with an element.
Labelled MakeLabel(const std::string& aName, int aId, bool aWithLabel = true, bool aWithPopup = false,
                   bool aActive = true)
{
    // As a scene builder or a template would: the fields are set before the element's Awake.
    ConstructionScope scope;
    GameObject* object = GameObject::Create(aName);
    if (!aActive)
        object->SetActive(false);
    Labelled made;
    if (aWithLabel)
        made.mLabel = object->AddComponent<FakeLabel>();
    if (aWithPopup)
        made.mPopup = object->AddComponent<FakePopupList>();
    auto* element = object->AddComponent<UILocalizationElement>();
    element->SetID(aId);
    element->SetLabel(made.mLabel.Get());
    element->SetPopUpList(made.mPopup.Get());
    made.mElement = element;
    return made;
}

class UILocalizationManagerTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mOldProvider = LocalizedStringBuilder::SetLanguageProvider([this] { return mLanguage; });
        mOldSink = Log::SetSink([this](ELogLevel, std::string_view aText) { mLog.emplace_back(aText); });
        SceneManager::RegisterScene("Entrence", 0, [this](Scene&) { Build("Entrence"); });
        SceneManager::RegisterScene("Menu", 1, [this](Scene&) { Build("Menu"); });
        SceneManager::RegisterScene("Highway", 2, [this](Scene&) { Build("Highway"); });
    }

    void TearDown() override
    {
        EngineFixture::TearDown();
        Log::SetSink(std::move(mOldSink));
        LocalizedStringBuilder::SetLanguageProvider(std::move(mOldProvider));
    }

    void Build(const std::string& aScene)
    {
        if (mBuilders.count(aScene))
            mBuilders[aScene]();
    }

    bool Logged(std::string_view aPart) const
    {
        for (const std::string& line : mLog)
            if (line.find(aPart) != std::string::npos)
                return true;
        return false;
    }

    int mLanguage = 0;
    std::map<std::string, std::function<void()>> mBuilders;
    std::vector<std::string> mLog;
    LocalizedStringBuilder::LanguageProvider mOldProvider;
    Log::Sink mOldSink;
};

TEST_F(UILocalizationManagerTest, MenuLabelShowsTheCurrentLanguageAtRegistration)
{
    mLanguage = 2;
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    const Labelled back = MakeLabel("back", 1);
    EXPECT_EQ(back.mLabel->mText, "ZURÜCK");
    EXPECT_EQ(UILocalizationManager::Instance().MenuElementCount(), 1u);
    EXPECT_EQ(UILocalizationManager::Instance().GUIElementCount(), 0u);
}

// The acceptance: a language switch re-labels a scene in place, in all eight languages.
TEST_F(UILocalizationManagerTest, SwitchingLanguageRelabelsTheMenuInPlace)
{
    std::vector<Labelled> labels;
    mBuilders["Menu"] = [&]
    {
        for (const int id : {0, 1, 5, 66, 134})
            labels.push_back(MakeLabel("label " + std::to_string(id), id));
    };
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    UILocalizationManager& manager = UILocalizationManager::Instance();
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        mLanguage = language;
        manager.ApplyMenuLocalization();
        for (const Labelled& label : labels)
            EXPECT_EQ(label.mLabel->mText, MenuLabelTable::Text(label.mElement->ID(), language))
                << "row " << label.mElement->ID() << " language " << language;
    }
    mLanguage = 7;
    manager.ApplyMenuLocalization();
    EXPECT_EQ(labels[0].mLabel->mText, "ДАЛЕЕ");
}

TEST_F(UILocalizationManagerTest, TrackSceneLabelsTakeTheGUITableAndTheLoadedPassRewritesThem)
{
    std::vector<Labelled> labels;
    mBuilders["Highway"] = [&]
    {
        labels.push_back(MakeLabel("pause", 6));
        labels.push_back(MakeLabel("buy nitro", 0));
    };
    mLanguage = 1;
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    EXPECT_EQ(labels[0].mLabel->mText, "MOLA");
    EXPECT_EQ(labels[1].mLabel->mText, "NİTRO AL");
    EXPECT_EQ(labels[0].mLabel->mWrites, 2) << "once at registration, once by the scene-loaded pass";
    UILocalizationManager& manager = UILocalizationManager::Instance();
    EXPECT_EQ(manager.GUIElementCount(), 2u);
    EXPECT_FALSE(manager.MenuInitiated());
    mLanguage = 3;
    manager.ApplyGUILocalization();
    EXPECT_EQ(labels[0].mLabel->mText, "PAUSE");
}

TEST_F(UILocalizationManagerTest, LabelFirstActivatedAfterTheLoadIsLocalisedToo)
{
    Labelled late;
    mBuilders["Highway"] = [&]
    {
        MakeLabel("early", 6);
        late = MakeLabel("continue dialog", 4, true, false, false);
    };
    mLanguage = 4;
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    Step();
    EXPECT_EQ(late.mLabel->mText, "scene text") << "an inactive object registers on first activation";
    late.mElement->GetGameObject()->SetActive(true);
    EXPECT_EQ(late.mLabel->mText, "CONTINUAR ?");
}

TEST_F(UILocalizationManagerTest, AManagerMadeAfterTheLoadLocalisesItsLabels)
{
    ASSERT_TRUE(SceneManager::LoadScene("Entrence"));
    Step();
    mLanguage = 7;
    const Labelled accept = MakeLabel("accept", 32);
    EXPECT_EQ(accept.mLabel->mText, "ПРИМИТЕ");
}

TEST_F(UILocalizationManagerTest, SharedRowsPopupListsAndPrefix)
{
    Labelled first, second, controller, labelOnly, prefixed;
    mBuilders["Menu"] = [&]
    {
        first = MakeLabel("first", 2);
        second = MakeLabel("second", 2);
        controller = MakeLabel("controller", 66, true, true);
        labelOnly = MakeLabel("controller caption", 66);
        prefixed = MakeLabel("prefixed", 65, true, true);
        prefixed.mElement->SetPrefix(" :");
        prefixed.mElement->SetAddPrefix(true);
    };
    mLanguage = 7;
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(first.mLabel->mText, "ГАРАЖ");
    EXPECT_EQ(second.mLabel->mText, "ГАРАЖ");
    EXPECT_EQ(controller.mPopup->mItems, (std::vector<std::string>{"НАКЛОН", "КНОПКИ", "РУЛЬ"}));
    EXPECT_EQ(controller.mPopup->mSelection, 1) << "the selection is left as it is";
    EXPECT_EQ(controller.mLabel->mText, "НАКЛОН;КНОПКИ;РУЛЬ");
    EXPECT_EQ(labelOnly.mLabel->mText, "НАКЛОН;КНОПКИ;РУЛЬ");
    EXPECT_EQ(prefixed.mLabel->mText, "РЕКОРД :");
    EXPECT_EQ(prefixed.mPopup->mItems, (std::vector<std::string>{"РЕКОРД"}));

    prefixed.mElement->SetAddPrefix(false);
    mLanguage = 0;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(prefixed.mLabel->mText, "HIGH SCORE");
    EXPECT_EQ(controller.mPopup->mItems, (std::vector<std::string>{"TILT", "BUTTONS", "WHEEL"}));
}

TEST_F(UILocalizationManagerTest, PopupSplitKeepsEmptyParts)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    const Labelled both = MakeLabel("both", 1, true, true);
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {";A;;B;", {"", "A", "", "B", ""}},
        {"WHOLE", {"WHOLE"}},
        {"", {""}},
    };
    for (const auto& [value, items] : cases)
    {
        both.mElement->SetText(value);
        EXPECT_EQ(both.mPopup->mItems, items) << value;
        EXPECT_EQ(both.mLabel->mText, value);
    }
}

TEST_F(UILocalizationManagerTest, ApplyBeforeAnyRegistrationLogsAndChangesNothing)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    const Labelled pause = MakeLabel("pause", 6);
    UILocalizationManager& manager = UILocalizationManager::Instance();
    mLog.clear();
    manager.ApplyMenuLocalization();
    EXPECT_TRUE(Logged("Any Error"));
    EXPECT_EQ(pause.mLabel->mText, "PAUSED");
    EXPECT_FALSE(manager.MenuInitiated());
}

TEST_F(UILocalizationManagerTest, RowsOutsideTheTableAreLoggedAndSkipped)
{
    Labelled menuBad, menuGood;
    mBuilders["Menu"] = [&]
    {
        menuBad = MakeLabel("bad", 141);
        menuGood = MakeLabel("good", 1);
    };
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(Logged("UILocalizationManager: row 141"));
    EXPECT_EQ(menuBad.mLabel->mText, "scene text");
    EXPECT_EQ(menuGood.mLabel->mText, "BACK");
    EXPECT_EQ(UILocalizationManager::Instance().MenuElementCount(), 1u);

    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    mLog.clear();
    const Labelled guiBad = MakeLabel("bad gui", 45);
    const Labelled negative = MakeLabel("negative", -1);
    EXPECT_TRUE(Logged("row 45"));
    EXPECT_TRUE(Logged("row -1"));
    UILocalizationManager::Instance().ApplyGUILocalization();
    EXPECT_EQ(guiBad.mLabel->mText, "scene text");
}

TEST_F(UILocalizationManagerTest, LanguageOutsideTheEightShowsEnglish)
{
    std::vector<Labelled> labels;
    mBuilders["Menu"] = [&] { labels.push_back(MakeLabel("back", 1)); };
    mLanguage = 8;
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(labels[0].mLabel->mText, "BACK");
    mLanguage = 2;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    mLanguage = -1;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(labels[0].mLabel->mText, "BACK");
}

TEST_F(UILocalizationManagerTest, DestroyedLabelsAndElementsAreSkipped)
{
    Labelled gone, kept, labelGone;
    mBuilders["Menu"] = [&]
    {
        gone = MakeLabel("gone", 1);
        kept = MakeLabel("kept", 1);
        labelGone = MakeLabel("label gone", 2);
    };
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Object::Destroy(gone.mElement->GetGameObject());
    Object::Destroy(labelGone.mLabel.Get());
    Step();
    mLanguage = 2;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(kept.mLabel->mText, "ZURÜCK");
    EXPECT_FALSE(gone.mElement);
    EXPECT_FALSE(labelGone.mLabel);
}

TEST_F(UILocalizationManagerTest, SceneIndicesAreLookedUpUntilFound)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    MakeLabel("pause", 6);
    UILocalizationManager& manager = UILocalizationManager::Instance();
    EXPECT_EQ(manager.MenuSceneIndex(), -1);
    EXPECT_EQ(manager.EntrenceSceneIndex(), -1);
    EXPECT_EQ(manager.MenuSceneIndex(), -1);
}

TEST_F(UILocalizationManagerTest, OneManagerPerSceneAndOneLoadedPassPerManager)
{
    Labelled pause;
    mBuilders["Highway"] = [&] { pause = MakeLabel("pause", 6); };
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    UILocalizationManager* first = &UILocalizationManager::Instance();
    EXPECT_EQ(&UILocalizationManager::Instance(), first);
    EXPECT_EQ(first->GetGameObject()->Name(), "UILocalizationManager");

    // A manager that survives a further load does not react to it.
    Object::DontDestroyOnLoad(first->GetGameObject());
    Object::DontDestroyOnLoad(pause.mElement->GetGameObject());
    const int writes = pause.mLabel->mWrites;
    mLanguage = 2;
    first->OnSceneLoaded(*SceneManager::ActiveScene()); // a direct call still applies
    EXPECT_EQ(pause.mLabel->mWrites, writes + 1);
    ASSERT_TRUE(SceneManager::LoadScene("Entrence"));
    EXPECT_EQ(pause.mLabel->mWrites, writes + 1);
}

} // namespace
} // namespace vel
