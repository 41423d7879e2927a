#include "game/shell/ZQVSingleManager.h"
#include "game/shell/ZQVSinglePrefab.h"
#include "game/shell/ZQVSingletone.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "support/EngineFixture.h"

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
    CountingManager* first = &CountingManager::Instance();
    SceneManager::LoadScene("B");
    Step();
    EXPECT_TRUE(CountingManager::IsDestroyed());
    CountingManager* second = &CountingManager::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_FALSE(CountingManager::IsDestroyed());
    EXPECT_EQ(second->mAwakeCalls, 1);
    (void)first;
}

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
    GameObject* hidden = GameObject::Create("hidden");
    auto* inactive = hidden->AddComponent<CountingManager>();
    hidden->SetActive(false);
    CountingManager& made = CountingManager::Instance();
    EXPECT_NE(&made, inactive);
    EXPECT_EQ(made.GetGameObject()->Name(), "CountingManager");
}

TEST_F(SingletonTest, PrefabBaseInstantiatesTheTemplate)
{
    Templates::Register("PrefabManager", [] {
        GameObject* root = GameObject::Create("built");
        root->AddComponent<PrefabManager>()->mMark = 7;
        return root;
    });
    PrefabManager& made = PrefabManager::Instance();
    EXPECT_EQ(made.mMark, 7);
    EXPECT_EQ(made.GetGameObject()->Name(), "PrefabManager");
}

TEST_F(SingletonTest, PrefabBaseWithoutTemplateLogsAndFallsBack)
{
    PrefabManager& made = PrefabManager::Instance();
    EXPECT_EQ(made.mMark, 0);
    EXPECT_EQ(made.GetGameObject()->Name(), "PrefabManager");
}

TEST(ZQVSingletone, SameObjectForTheWholeRun)
{
    PlainSingle& first = PlainSingle::Instance();
    first.mValue = 3;
    EXPECT_FALSE(PlainSingle::IsDestroyed());
    EXPECT_EQ(PlainSingle::Instance().mValue, 3);
    EXPECT_EQ(&PlainSingle::Instance(), &first);
}

} // namespace
} // namespace vel
