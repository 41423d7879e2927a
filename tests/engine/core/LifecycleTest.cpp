/*
 * Runs recording behaviours through frames and compares the exact order in which the engine calls
 * their hooks. Every Recorder appends to the shared gLog, so calls on different objects fall into
 * one sequence. Take empties that log as it reads it, which makes a comparison cover just the
 * calls since the previous Take. The later cases turn to lookups, deferred Awake and delayed
 * destruction, and read fields, pointers and Refs instead of the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace vel
{
namespace
{
// Shared by all recorders and outlives a single case, so SetUp clears it.
std::vector<std::string> gLog;

// Records every hook it receives as "tag:Hook".
class Recorder : public Behaviour
{
public:
    explicit Recorder(std::string aTag, int aPriority = 0) : mTag(std::move(aTag)), mPriority(aPriority) {}
    int UpdatePriority() const override { return mPriority; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Notes the hook before running the callback, so whatever the callback triggers is logged
    // after this object's own Update.
    void Update() override
    {
        Note("Update");
        if (OnUpdate)
            OnUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> OnUpdate;

private:
    void Note(const char* aHook) { gLog.push_back(mTag + ":" + aHook); }
    std::string mTag;
    int mPriority;
};

using Lines = std::vector<std::string>;

class Lifecycle : public test::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        gLog.clear();
    }
    // Swapping with an empty vector hands over the lines and clears the log in one step.
    Lines Take()
    {
        Lines lines;
        lines.swap(gLog);
        return lines;
    }
};

TEST_F(Lifecycle, OrderOfHooksOverFramesAndDestroy)
{
    GameObject* object = GameObject::Create("a");
    Recorder* recorder = object->AddComponent<Recorder>("a");
    // Awake and OnEnable run inside AddComponent, before a frame has passed; Start waits for the
    // first frame.
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Start", "a:Update", "a:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate"}));
    Ref<Recorder> ref(recorder);
    // Destroy only marks the object: the Ref still holds, nothing is logged yet, and the object
    // gets one more Update and LateUpdate before its teardown at the end of that frame.
    Object::Destroy(object);
    EXPECT_TRUE(ref);
    EXPECT_EQ(Take(), Lines{});
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(Lifecycle, InactiveParentDefersCreationUntilActivation)
{
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->GetTransform());
    // The child is active itself but its parent is not, so even Awake is held back. It then runs
    // inside SetActive(true), without waiting for a frame.
    child->AddComponent<Recorder>("c");
    Step();
    EXPECT_EQ(Take(), Lines{});
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"c:Awake", "c:OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"c:Start", "c:Update", "c:LateUpdate"}));
    // Deactivating the parent gives the child OnDisable at once, and no Update follows while it is
    // inactive.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"c:OnDisable"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(Lifecycle, ComponentsMadeDuringUpdateStartNextFrame)
{
    GameObject* spawner = GameObject::Create("spawner");
    Recorder* recorder = spawner->AddComponent<Recorder>("s");
    bool spawned = false;
    // The flag limits this to one spawn; otherwise the second frame would log another new object.
    recorder->OnUpdate = [&] {
        if (spawned)
            return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Recorder>("n");
    };
    Take();
    Step();
    // The new object wakes in the middle of the frame but gets neither Update nor LateUpdate in
    // it. In the next frame its Start comes before the Update of the older object.
    EXPECT_EQ(Take(), (Lines{"s:Start", "s:Update", "n:Awake", "n:OnEnable", "s:LateUpdate"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"n:Start", "s:Update", "n:Update", "s:LateUpdate", "n:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyImmediateDuringUpdateTearsDownAtOnce)
{
    GameObject* a = GameObject::Create("a");
    Recorder* first = a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    Step();
    Take();
    // Object a was created first and so updates first. By the time b's turn would come it is gone:
    // its OnDisable and OnDestroy fall between a's Update and LateUpdate, and it has no Update in
    // that frame.
    first->OnUpdate = [b] { Object::DestroyImmediate(b); };
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Update", "b:OnDisable", "b:OnDestroy", "a:LateUpdate"}));
}

TEST_F(Lifecycle, PriorityOrdersUpdatesThenCreationOrder)
{
    // Lower numbers run first, in Update and LateUpdate alike: -5, 0, 0, 10. The two behaviours of
    // priority 0 keep their creation order. The first frame is thrown away because it also holds
    // Awake, OnEnable and Start.
    GameObject::Create("late")->AddComponent<Recorder>("late", 10);
    GameObject::Create("first")->AddComponent<Recorder>("first", -5);
    GameObject::Create("mid")->AddComponent<Recorder>("mid", 0);
    GameObject::Create("mid2")->AddComponent<Recorder>("mid2", 0);
    Step();
    Take();
    Step();
    EXPECT_EQ(Take(), (Lines{"first:Update", "mid:Update", "mid2:Update", "late:Update", "first:LateUpdate",
                             "mid:LateUpdate", "mid2:LateUpdate", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyWhenEnabled)
{
    GameObject* object = GameObject::Create("a");
    Recorder* recorder = object->AddComponent<Recorder>("a");
    // Disabled before its first frame, the behaviour has had OnEnable but no Start. Start is kept
    // for the first frame in which it is enabled.
    recorder->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    recorder->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, ConstructionScopeRunsAwakeAfterFieldsAreSet)
{
    struct Reader : Behaviour
    {
        int Field = 0;
        // -1 tells "Awake has not run" apart from the default 0 and from the 7 set below.
        int SeenInAwake = -1;
        void Awake() override { SeenInAwake = Field; }
    };
    Reader* reader = nullptr;
    {
        // While the scope lives, Awake is held back; leaving the block runs it, after Field is
        // set. Without the scope, AddComponent would run Awake first and it would see 0.
        ConstructionScope scope;
        reader = GameObject::Create("r")->AddComponent<Reader>();
        reader->Field = 7;
        EXPECT_EQ(reader->SeenInAwake, -1);
    }
    EXPECT_EQ(reader->SeenInAwake, 7);
}

TEST_F(Lifecycle, FindsFirstActiveComponentOfDerivedType)
{
    struct Base : Behaviour
    {
    };
    struct Derived : Base
    {
    };
    // The hidden object is created first, so a search that did not skip inactive objects would
    // return its component instead. Passing true counts both.
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Derived>();
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("shown");
    Derived* wanted = shown->AddComponent<Derived>();
    EXPECT_EQ(Object::FindObjectOfType<Base>(), wanted);
    EXPECT_EQ(Object::FindObjectsOfType<Base>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("shown"), shown);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
}

TEST_F(Lifecycle, ComponentLookupsOnSelfChildrenAndParent)
{
    struct Marker : Behaviour
    {
    };
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", mid->GetTransform());
    Marker* onMid = mid->AddComponent<Marker>();
    Marker* onLeaf = leaf->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onMid);
    // The search towards the parents begins at the object itself, so leaf finds its own marker
    // before the one on mid.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onLeaf);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    // This also makes leaf inactive in the hierarchy, so the default search finds neither marker,
    // while the path lookup and the layer change below still reach leaf.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetTransform()->Find("mid/leaf"), leaf->GetTransform());
    root->SetLayerRecursively(9);
    EXPECT_EQ(leaf->Layer(), 9);
}

TEST_F(Lifecycle, DestroyingParentTearsDownChildrenAndDelayedDestroyWaits)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->GetTransform());
    Ref<GameObject> childRef(child);
    Object::Destroy(parent, 0.5f);
    // 10 steps of 0.02 s make 0.2 s, short of the 0.5 s delay; 30 more bring it to 0.8 s, and the
    // child goes with its parent.
    Step(10, 0.02);
    EXPECT_TRUE(childRef);
    Step(30, 0.02);
    EXPECT_FALSE(childRef);
}

} // namespace
} // namespace vel
