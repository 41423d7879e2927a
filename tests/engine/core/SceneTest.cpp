/*
 * Registers two small scenes and loads them at once or over several frames, checking progress,
 * activation and which objects survive. The scene builders create the objects, and those still
 * have their Awake ahead of them when the builder sets fields. The last case builds objects from
 * registered templates in the same way, then copies one. Probe makes the order visible by storing
 * in Awake the value it finds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "support/EngineFixture.h"

namespace vel
{
namespace
{

struct Probe : Behaviour
{
    int Value = 0;
    // Stays -1 until Awake has run, so a missing Awake differs from one that came too early and
    // saw 0.
    int AwakeValue = -1;
    void Awake() override { AwakeValue = Value; }
};

class Scenes : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since registering needs the engine set up for this case.
        EngineFixture::SetUp();
        SceneManager::RegisterScene("First", 0, [](Scene&) { GameObject::Create("first object"); });
        SceneManager::RegisterScene(
            "Second", 1,
            [](Scene&) { GameObject::Create("second object")->AddComponent<Probe>()->Value = 3; });
    }
};

TEST_F(Scenes, AsyncLoadReportsProgressThenActivatesAndRaisesLoaded)
{
    std::vector<std::string> loaded;
    const auto handler =
        SceneManager::OnSceneLoaded().Add([&](Scene& aScene) { loaded.push_back(aScene.Name()); });
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    GameObject* kept = GameObject::Create("kept");
    // Takes the object out of the scene's fate: it survives the change to Second, while "first
    // object" goes with its scene.
    Object::DontDestroyOnLoad(kept);
    Ref<GameObject> firstObject(GameObject::Find("first object"));
    ASSERT_TRUE(firstObject);

    auto operation = SceneManager::LoadSceneAsync("Second");
    ASSERT_NE(operation, nullptr);
    std::vector<float> progress;
    // The cap of 20 frames ends the loop if the load never finishes; the assertion after it then
    // fails instead of hanging.
    while (!operation->IsDone() && progress.size() < 20)
    {
        Step();
        progress.push_back(operation->Progress());
    }
    ASSERT_TRUE(operation->IsDone());
    // The last entry is left out of the 0.9 limit because it belongs to the frame that activated
    // the scene and reads 1.0. Before that, progress may stand still but not fall.
    for (std::size_t i = 0; i + 1 < progress.size(); ++i)
    {
        EXPECT_LE(progress[i], 0.9f);
        EXPECT_LE(progress[i], progress[i + 1]);
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // The handler captures locals: it must not outlive this case.
    EXPECT_TRUE(SceneManager::OnSceneLoaded().Remove(handler));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "Second");
    EXPECT_EQ(SceneManager::ActiveScene()->BuildIndex(), 1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    Probe* probe = Object::FindObjectOfType<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->AwakeValue, 3) << "scene builders set fields before Awake";
}

TEST_F(Scenes, ActivationWaitsWhenNotAllowedAndUnknownNamesFail)
{
    auto operation = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(operation, nullptr);
    // Holds the scene back once it is loaded: progress stops at 0.9 and the operation is not done,
    // however many frames pass.
    operation->SetAllowSceneActivation(false);
    EXPECT_FALSE(SceneManager::ActivationDue());
    Step(10);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FALSE(SceneManager::ActivationDue()) << "a held load is not due";
    operation->SetAllowSceneActivation(true);
    // Allowing activation makes the finished load due at once, but the switch itself takes place
    // in the next frame.
    EXPECT_TRUE(SceneManager::ActivationDue());
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FALSE(SceneManager::ActivationDue());
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene(42));
    EXPECT_EQ(SceneManager::SceneNameByBuildIndex(0), "First");
}

TEST_F(Scenes, TemplatesInstantiateAtPoseAndCopyByPath)
{
    Templates::Register("Cars/Box",
                        []
                        {
                            GameObject* root = GameObject::Create("Box");
                            GameObject::Create("Wheel", root->GetTransform());
                            // Value is set after AddComponent, yet Awake sees 9, so Instantiate
                            // holds Awake back until the builder has returned.
                            root->AddComponent<Probe>()->Value = 9;
                            return root;
                        });
    GameObject* made = Templates::Instantiate("Cars/Box", Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->AwakeValue, 9);
    EXPECT_EQ(made->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_NE(made->GetTransform()->Find("Wheel"), nullptr);
    // A copy is made through the template path the instance carries. An object created without a
    // template has no such path and gives null.
    GameObject* copy = Templates::Instantiate(*made, Vector3(0, 0, 10), Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->TemplatePath(), "Cars/Box");
    EXPECT_EQ(Templates::Instantiate("Cars/Missing"), nullptr);
    EXPECT_EQ(Templates::Instantiate(*GameObject::Create("plain"), Vector3::Zero(), Quaternion::Identity()),
              nullptr);
}

} // namespace
} // namespace vel
