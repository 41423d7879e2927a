/*
 * Checks how labels get their texts from the manager that elements register with. A test loads one
 * of three registered scenes, creates labels with a row number, and reads what they show after
 * registering, after the scene-loaded pass or after an explicit apply call. Elements in the Menu
 * scene use the menu table and those in Highway use the GUI table. The language comes from the
 * fixture's mLanguage, and changing it alters labels already shown only when a further pass runs.
 * Log lines are collected so that skipped rows can be checked too.
 */
#include "game/localisation/UILocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "game/localisation/GUILabelTable.h"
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

// Sets the language in its Awake, like the first scene's start-up controller.
class LanguageChooser : public Behaviour
{
public:
    // mChoose must be set before Awake runs, since calling an empty std::function throws. The test
    // therefore creates this component inside a ConstructionScope.
    void Awake() override { mChoose(); }
    std::function<void()> mChoose;
};

// Holds references and not plain pointers, so a test can still ask whether an object exists after
// destroying it. Text needs a label and Items needs a popup list; MakeLabel creates them only on
// request.
struct Labelled
{
    Ref<UILocalizationElement> mElement;
    Ref<UILabel> mLabel;
    Ref<UIPopupList> mPopup;
    std::string Text() const { return mLabel->Text(); }
    const std::vector<std::string>& Items() const { return mPopup->Items(); }
};

// A label object with an element.
Labelled MakeLabel(const std::string& aName, int aId, bool aWithLabel = true, bool aWithPopup = false,
                   bool aActive = true)
{
    // As a scene builder or a template would: the fields are set before the element's Awake.
    ConstructionScope scope;
    GameObject* object = GameObject::Create(aName);
    // Switched off before the components are added, so the element does not register until the
    // object is activated.
    if (!aActive)
        object->SetActive(false);
    Labelled made;
    if (aWithLabel)
    {
        made.mLabel = object->AddComponent<UILabel>();
        // A marker text: a label that still shows it has not been localised.
        made.mLabel->SetText("scene text");
    }
    if (aWithPopup)
    {
        made.mPopup = object->AddComponent<UIPopupList>();
        // A marker item that has to vanish when the list is filled from a table row.
        made.mPopup->AddItem("old");
    }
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
        // Both callbacks capture this fixture, and the former ones are kept so that TearDown can
        // put them back.
        mOldProvider = LocalizedStringBuilder::SetLanguageProvider([this] { return mLanguage; });
        mOldSink = Log::SetSink([this](ELogLevel, std::string_view aText) { mLog.emplace_back(aText); });
        // The scenes get the indices 0, 1 and 2. Their content is looked up at load time, so a
        // test must fill mBuilders before it calls LoadScene.
        SceneManager::RegisterScene("Entrence", 0, [this](Scene&) { Build("Entrence"); });
        SceneManager::RegisterScene("Menu", 1, [this](Scene&) { Build("Menu"); });
        SceneManager::RegisterScene("Highway", 2, [this](Scene&) { Build("Highway"); });
    }

    void TearDown() override
    {
        // The engine is taken down first, while the provider and the log sink are still in place
        // for anything that uses them on the way.
        EngineFixture::TearDown();
        Log::SetSink(std::move(mOldSink));
        LocalizedStringBuilder::SetLanguageProvider(std::move(mOldProvider));
    }

    void Build(const std::string& aScene)
    {
        // A scene without a builder stays empty. The check matters because the lookup below would
        // otherwise insert an empty function, and calling that throws.
        if (mBuilders.count(aScene))
            mBuilders[aScene]();
    }

    // Matches part of a line, so tests do not depend on the full wording.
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
    // This label is made after the load, so its text comes from registering and not from the
    // scene-loaded pass.
    const Labelled back = MakeLabel("back", 1);
    EXPECT_EQ(back.Text(), "ZURÜCK");
    EXPECT_EQ(UILocalizationManager::Instance().MenuElementCount(), 1u);
    EXPECT_EQ(UILocalizationManager::Instance().GUIElementCount(), 0u);
}

// The acceptance: a language switch re-labels a scene in place, in all eight languages.
TEST_F(UILocalizationManagerTest, SwitchingLanguageRelabelsTheMenuInPlace)
{
    std::vector<Labelled> labels;
    mBuilders["Menu"] = [&]
    {
        // The choice includes the row with a list, 66, and the one with colour markup, 134; both
        // must reach the label unchanged.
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
            EXPECT_EQ(label.Text(), MenuLabelTable::Text(label.mElement->ID(), language))
                << "row " << label.mElement->ID() << " language " << language;
    }
    mLanguage = 7;
    // The loop ended with language 7 as well, so this second pass also shows that repeating it
    // does no harm.
    manager.ApplyMenuLocalization();
    EXPECT_EQ(labels[0].Text(), "ДАЛЕЕ");
}

TEST_F(UILocalizationManagerTest, TrackSceneLabelsTakeTheGUITableAndTheLoadedPassRewritesThem)
{
    std::vector<Labelled> labels;
    // A language chosen after the labels registered but before the scene-loaded notification
    // (as the first scene's start-up does) is what the labels end up showing.
    mBuilders["Highway"] = [&]
    {
        labels.push_back(MakeLabel("pause", 6));
        labels.push_back(MakeLabel("buy nitro", 0));
        ConstructionScope scope;
        // The scope delays Awake until mChoose is set. Both labels have registered in English by
        // then, so the Turkish texts below can only come from the later pass.
        GameObject::Create("start-up")->AddComponent<LanguageChooser>()->mChoose = [this] { mLanguage = 1; };
    };
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    EXPECT_EQ(labels[0].Text(), "MOLA");
    EXPECT_EQ(labels[1].Text(), "NİTRO AL");
    UILocalizationManager& manager = UILocalizationManager::Instance();
    EXPECT_EQ(manager.GUIElementCount(), 2u);
    EXPECT_FALSE(manager.MenuInitiated());
    mLanguage = 3;
    manager.ApplyGUILocalization();
    EXPECT_EQ(labels[0].Text(), "PAUSE");
}

TEST_F(UILocalizationManagerTest, LabelFirstActivatedAfterTheLoadIsLocalisedToo)
{
    Labelled late;
    mBuilders["Highway"] = [&]
    {
        MakeLabel("early", 6);
        // The last argument makes the object inactive.
        late = MakeLabel("continue dialog", 4, true, false, false);
    };
    mLanguage = 4;
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    // A frame passes to show that time alone does not register an inactive element.
    Step();
    EXPECT_EQ(late.Text(), "scene text") << "an inactive object registers on first activation";
    // Activation makes the element register, and the text is there at once without an apply call.
    late.mElement->GetGameObject()->SetActive(true);
    EXPECT_EQ(late.Text(), "CONTINUAR ?");
}

TEST_F(UILocalizationManagerTest, AManagerMadeAfterTheLoadLocalisesItsLabels)
{
    ASSERT_TRUE(SceneManager::LoadScene("Entrence"));
    // The load is fully over before the label exists, so no scene-loaded pass can help and
    // registration itself has to set the text.
    Step();
    mLanguage = 7;
    const Labelled accept = MakeLabel("accept", 32);
    EXPECT_EQ(accept.Text(), "ПРИМИТЕ");
}

TEST_F(UILocalizationManagerTest, SharedRowsPopupListsAndPrefix)
{
    Labelled first, second, controller, labelOnly, prefixed;
    mBuilders["Menu"] = [&]
    {
        first = MakeLabel("first", 2);
        second = MakeLabel("second", 2);
        controller = MakeLabel("controller", 66, true, true);
        // A chosen value that is not among the new items, used to show that replacing the items
        // leaves it alone.
        controller.mPopup->SetValue("old", false);
        labelOnly = MakeLabel("controller caption", 66);
        prefixed = MakeLabel("prefixed", 65, true, true);
        prefixed.mElement->SetPrefix(" :");
        prefixed.mElement->SetAddPrefix(true);
    };
    mLanguage = 7;
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(first.Text(), "ГАРАЖ");
    EXPECT_EQ(second.Text(), "ГАРАЖ");
    EXPECT_EQ(controller.Items(), (std::vector<std::string>{"НАКЛОН", "КНОПКИ", "РУЛЬ"}));
    EXPECT_EQ(controller.mPopup->Value(), "old") << "the chosen value is left as it is";
    // The label gets the row unsplit with its semicolons, while the popup list gets the three
    // parts.
    EXPECT_EQ(controller.Text(), "НАКЛОН;КНОПКИ;РУЛЬ");
    EXPECT_EQ(labelOnly.Text(), "НАКЛОН;КНОПКИ;РУЛЬ");
    // The prefix is added after the text, and only on the label; the list item below stays without
    // it.
    EXPECT_EQ(prefixed.Text(), "РЕКОРД :");
    EXPECT_EQ(prefixed.Items(), (std::vector<std::string>{"РЕКОРД"}));

    // Switching the prefix off takes effect with the next pass, which writes the label anew.
    prefixed.mElement->SetAddPrefix(false);
    mLanguage = 0;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(prefixed.Text(), "HIGH SCORE");
    EXPECT_EQ(controller.Items(), (std::vector<std::string>{"TILT", "BUTTONS", "WHEEL"}));
}

TEST_F(UILocalizationManagerTest, PopupSplitKeepsEmptyParts)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    const Labelled both = MakeLabel("both", 1, true, true);
    // Four semicolons give five items, including the empty ones at both ends, and an empty text
    // gives one empty item. The same element is used throughout, so each text must replace the
    // earlier items.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {";A;;B;", {"", "A", "", "B", ""}},
        {"WHOLE", {"WHOLE"}},
        {"", {""}},
    };
    for (const auto& [value, items] : cases)
    {
        both.mElement->SetText(value);
        EXPECT_EQ(both.Items(), items) << value;
        EXPECT_EQ(both.Text(), value);
    }
}

TEST_F(UILocalizationManagerTest, ApplyBeforeAnyRegistrationLogsAndChangesNothing)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    const Labelled pause = MakeLabel("pause", 6);
    UILocalizationManager& manager = UILocalizationManager::Instance();
    // Cleared so that the message found below can only come from the next call.
    mLog.clear();
    // Only a GUI element is registered here, so the menu pass has nothing to work on and must
    // leave the label alone.
    manager.ApplyMenuLocalization();
    EXPECT_TRUE(Logged("Any Error"));
    EXPECT_EQ(pause.Text(), "PAUSED");
    EXPECT_FALSE(manager.MenuInitiated());
}

TEST_F(UILocalizationManagerTest, RowsOutsideTheTableAreLoggedAndSkipped)
{
    Labelled menuBad, menuGood;
    mBuilders["Menu"] = [&]
    {
        // Row 141 is the first past the end of the menu table. The element is logged and not
        // counted, and the good one after it is still handled.
        menuBad = MakeLabel("bad", 141);
        menuGood = MakeLabel("good", 1);
    };
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_TRUE(Logged("UILocalizationManager: row 141"));
    EXPECT_EQ(menuBad.Text(), "scene text");
    EXPECT_EQ(menuGood.Text(), "BACK");
    EXPECT_EQ(UILocalizationManager::Instance().MenuElementCount(), 1u);

    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    mLog.clear();
    const Labelled guiBad = MakeLabel("bad gui", 45);
    const Labelled negative = MakeLabel("negative", -1);
    EXPECT_TRUE(Logged("row 45"));
    EXPECT_TRUE(Logged("row -1"));
    // A later pass must not touch the refused labels either.
    UILocalizationManager::Instance().ApplyGUILocalization();
    EXPECT_EQ(guiBad.Text(), "scene text");
}

TEST_F(UILocalizationManagerTest, LanguageOutsideTheEightShowsEnglish)
{
    std::vector<Labelled> labels;
    mBuilders["Menu"] = [&] { labels.push_back(MakeLabel("back", 1)); };
    mLanguage = 8;
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    EXPECT_EQ(labels[0].Text(), "BACK");
    // Going through German first ensures that the final "BACK" was written by the last pass and is
    // not left from the load.
    mLanguage = 2;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    mLanguage = -1;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(labels[0].Text(), "BACK");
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
    // Here only the label component goes while its element stays registered, unlike the line
    // above, which removes the whole object.
    Object::Destroy(labelGone.mLabel.Get());
    // A step is run so that the destruction has taken effect before the next pass.
    Step();
    mLanguage = 2;
    UILocalizationManager::Instance().ApplyMenuLocalization();
    EXPECT_EQ(kept.Text(), "ZURÜCK");
    EXPECT_FALSE(gone.mElement);
    EXPECT_FALSE(labelGone.mLabel);
}

TEST_F(UILocalizationManagerTest, SceneIndicesAreLookedUpUntilFound)
{
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    MakeLabel("pause", 6);
    UILocalizationManager& manager = UILocalizationManager::Instance();
    // Menu is registered under index 1 but has not been loaded, and the answer is -1. Asking again
    // below gives the same result.
    EXPECT_EQ(manager.MenuSceneIndex(), -1);
    EXPECT_EQ(manager.EntrenceSceneIndex(), -1);
    EXPECT_EQ(manager.MenuSceneIndex(), -1);
}

TEST_F(UILocalizationManagerTest, AFoundMenuIndexIsKeptAndDoubleRegistrationsStandTwice)
{
    Labelled back;
    mBuilders["Menu"] = [&] { back = MakeLabel("back", 1); };
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    UILocalizationManager& manager = UILocalizationManager::Instance();
    EXPECT_EQ(manager.MenuSceneIndex(), 1);
    // Registering the same element again is not filtered out, so it counts twice.
    manager.Add(*back.mElement);
    EXPECT_EQ(manager.MenuElementCount(), 2u);

    // Without this the manager would go with its scene, and the remembered index could not be
    // checked after the next load.
    Object::DontDestroyOnLoad(manager.GetGameObject());
    ASSERT_TRUE(SceneManager::LoadScene("Highway"));
    EXPECT_EQ(manager.MenuSceneIndex(), 1) << "kept although Menu is no longer loaded";
    EXPECT_EQ(manager.EntrenceSceneIndex(), -1);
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
    // The label must survive the load too, so that its text can be read afterwards.
    Object::DontDestroyOnLoad(pause.mElement->GetGameObject());
    mLanguage = 2;
    first->OnSceneLoaded(*SceneManager::ActiveScene()); // a direct call still applies
    EXPECT_EQ(pause.Text(), "PAUSIEREN");
    // A marker: if the manager reacted to the next load, this would turn back into "PAUSIEREN".
    pause.mLabel->SetText("kept");
    ASSERT_TRUE(SceneManager::LoadScene("Entrence"));
    EXPECT_EQ(pause.Text(), "kept");
}

} // namespace
} // namespace vel
