/*
 * Exercises three singleton bases through small derived types, then the template loader of
 * ZQVUtils. The counter or mark in each derived type shows which object Instance() returned: a
 * found one, a built one or a fresh one. Tests on the fixture start in scene A, and what they
 * create before the first Instance() call decides the result. PlainSingle is tested without the
 * fixture, since its object does not depend on a scene.
 */
#include "game/shell/singletons/ZQVSingleManager.h"
#include "game/shell/singletons/ZQVSinglePrefab.h"
#include "game/shell/singletons/ZQVSingletone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

class CountingManager : public ZQVSingleManager<CountingManager>
{
public:
    void Awake() override { ++mAwakeCalls; }
    int mAwakeCalls = 0;
};

class PrefabManager : public ZQVSinglePrefab<PrefabManager>
{
public:
    int mMark = 0;
};

class PlainSingle : public ZQVSingletone<PlainSingle>
{
public:
    int mValue = 0;
};

class SingletonTest : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Both scenes have empty builders, so a manager found in one of them was put there by the
        // test or by Instance().
        SceneManager::RegisterScene("A", 0, [](Scene&) {});
        SceneManager::RegisterScene("B", 1, [](Scene&) {});
        SceneManager::LoadScene("A");
    }
};

TEST_F(SingletonTest, FirstAccessMakesAnObjectNamedAfterTheType)
{
    CountingManager& manager = CountingManager::Instance();
    EXPECT_EQ(manager.GetGameObject()->Name(), "CountingManager");
    EXPECT_EQ(manager.mAwakeCalls, 1);
    EXPECT_EQ(&CountingManager::Instance(), &manager);
    EXPECT_FALSE(CountingManager::IsDestroyed());
}

TEST_F(SingletonTest, SceneChangeGivesTheNewScenesInstance)
{
    // The Ref turns false once its object is destroyed, so the test can ask about the old instance
    // without touching a dead pointer.
    Ref<CountingManager> first(&CountingManager::Instance());
    SceneManager::LoadScene("B");
    Step();
    EXPECT_FALSE(first) << "the first scene's instance ends with its scene";
    EXPECT_TRUE(CountingManager::IsDestroyed());
    CountingManager& second = CountingManager::Instance();
    EXPECT_EQ(second.GetGameObject()->GetScene(), SceneManager::ActiveScene());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    EXPECT_FALSE(CountingManager::IsDestroyed());
    // A count of 1, not 2, shows that Awake ran on a new object and that no state came over from
    // scene A.
    EXPECT_EQ(second.mAwakeCalls, 1);
}

// Both components exist before the first Instance() call, so the lookup has two candidates and
// must settle on the same one each time. The frame step gives a delayed destruction time to happen
// before the second is checked.
TEST_F(SingletonTest, ExistingComponentIsFoundAndDuplicatesStay)
{
    auto* one = GameObject::Create("one")->AddComponent<CountingManager>();
    auto* two = GameObject::Create("two")->AddComponent<CountingManager>();
    EXPECT_EQ(&CountingManager::Instance(), one);
    EXPECT_EQ(&CountingManager::Instance(), one);
    Step();
    EXPECT_FALSE(two->IsDestroyed());
}

TEST_F(SingletonTest, InactiveComponentIsNotFound)
{
    // Deactivating the object takes its component out of the lookup, so Instance() makes a second
    // manager beside it.
    GameObject* hidden = GameObject::Create("hidden");
    auto* inactive = hidden->AddComponent<CountingManager>();
    hidden->SetActive(false);
    CountingManager& made = CountingManager::Instance();
    EXPECT_NE(&made, inactive);
    EXPECT_EQ(made.GetGameObject()->Name(), "CountingManager");
}

TEST_F(SingletonTest, PrefabBaseInstantiatesTheTemplate)
{
    Templates::Register("PrefabManager",
                        []
                        {
                            // The name "built" and the mark 7 differ from the defaults: the mark
                            // proves the template was used, the name that the copy is renamed
                            // after the type.
                            GameObject* root = GameObject::Create("built");
                            root->AddComponent<PrefabManager>()->mMark = 7;
                            return root;
                        });
    PrefabManager& made = PrefabManager::Instance();
    EXPECT_EQ(made.mMark, 7);
    EXPECT_EQ(made.GetGameObject()->Name(), "PrefabManager");
}

// Needs a registry without 'PrefabManager', so a template registered by another test must not last
// into this one.
TEST_F(SingletonTest, PrefabBaseWithoutTemplateLogsAndFallsBack)
{
    test::LogCapture log;
    PrefabManager& made = PrefabManager::Instance();
    EXPECT_EQ(log.Lines, (std::vector<std::string>{
                             "ZQVSinglePrefab: no template 'PrefabManager'; making a plain object"}));
    EXPECT_EQ(made.mMark, 0);
    EXPECT_EQ(made.GetGameObject()->Name(), "PrefabManager");
}

TEST(ZQVSingletone, SameObjectForTheWholeRun)
{
    PlainSingle& first = PlainSingle::Instance();
    // The value stays in the object for the rest of the process, so another test using PlainSingle
    // could not count on starting at 0.
    first.mValue = 3;
    EXPECT_FALSE(PlainSingle::IsDestroyed());
    EXPECT_EQ(PlainSingle::Instance().mValue, 3);
    EXPECT_EQ(&PlainSingle::Instance(), &first);
}

} // namespace
} // namespace vel

namespace vel
{
namespace
{

TEST_F(SingletonTest, LoadItemNamesTheCopyAfterTheLastPathPart)
{
    Templates::Register("Cars/Sport/Falcon", [] { return GameObject::Create("built"); });
    GameObject* copy =
        ZQVUtils::Instance().LoadItem("Cars/Sport/Falcon", Vector3(1.0f, 0.0f, 0.0f), Vector3::Zero());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Falcon");
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(1.0f, 0.0f, 0.0f));
    std::vector<std::string> lines;
    Log::Sink old = Log::SetSink([&](ELogLevel, std::string_view aText) { lines.emplace_back(aText); });
    EXPECT_EQ(ZQVUtils::Instance().LoadItem("Cars/None", Vector3::Zero(), Vector3::Zero()), nullptr);
    // The old sink goes back before the assertions, because a failing ASSERT returns early and
    // would leave a sink that refers to the local vector.
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ZQVUtils: no template 'Cars/None'");
}

} // namespace
} // namespace vel
