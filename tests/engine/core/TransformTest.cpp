/*
 * Checks how world values follow from parents, how reparenting treats pose and activity, and how
 * events behave when handlers change them during a raise. The transform cases build small
 * hierarchies and compare within a tolerance, because rotations leave rounding errors. The event
 * cases need no engine and use the plain test macro.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace vel
{
namespace
{

using Transforms = test::EngineFixture;

void ExpectNear(const Vector3& aActual, const Vector3& aExpected)
{
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-4f);
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-4f);
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-4f);
}

TEST_F(Transforms, WorldValuesFollowParentsAndChangeStampsMove)
{
    Transform* parent = GameObject::Create("p")->GetTransform();
    Transform* child = GameObject::Create("c", parent)->GetTransform();
    child->SetLocalPosition(Vector3(0, 0, 2));
    parent->SetPosition(Vector3(10, 0, 0));
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    // A quarter turn about y carries the child's local +z onto world +x, so 10 + 2 = 12. Doubling
    // the parent's scale below makes it 10 + 4 = 14.
    ExpectNear(child->Position(), Vector3(12, 0, 0));
    ExpectNear(child->Forward(), Vector3(1, 0, 0));

    const auto stamp = child->ChangeStamp();
    parent->SetLocalScale(Vector3(2, 2, 2));
    EXPECT_NE(child->ChangeStamp(), stamp);
    ExpectNear(child->Position(), Vector3(14, 0, 0));
    ExpectNear(child->InverseTransformPoint(Vector3(14, 0, 0)), Vector3::Zero());

    // With true the world pose is kept, so the parent's scale of 2 moves into the child's local
    // scale.
    child->SetParent(nullptr, true);
    ExpectNear(child->Position(), Vector3(14, 0, 0));
    ExpectNear(child->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(Transforms, SetParentRefusesCyclesAndReactivatesByParent)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->GetTransform());
    // Object b is already below a, so this would close a loop; the call changes nothing.
    a->GetTransform()->SetParent(b->GetTransform());
    EXPECT_EQ(a->GetTransform()->Parent(), nullptr);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    b->GetTransform()->SetParent(hidden->GetTransform());
    EXPECT_FALSE(b->ActiveInHierarchy());
    EXPECT_TRUE(b->ActiveSelf());
}

TEST(EventTest, HandlersSeeASnapshotAndRemovalDuringRaise)
{
    Event<int> event;
    std::vector<int> seen;
    // Declared ahead because the first handler captures it by reference and reads it only when
    // raised, after it has its real value.
    Event<int>::HandlerId second = 0;
    event.Add([&](int aValue) {
        seen.push_back(aValue);
        event.Remove(second);
        event.Add([&](int) { seen.push_back(-1); });
    });
    second = event.Add([&](int aValue) { seen.push_back(aValue * 10); });
    event.Invoke(1);
    // The removed handler is skipped though its turn had not come, and the added one waits for the
    // next raise. That leaves 2 - 1 + 1 = 2 handlers.
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(event.Count(), 2u);
}

} // namespace
} // namespace vel

namespace vel
{
namespace
{

TEST(EventTest, SelfRemovalAndNestedRaisesKeepEveryHandlerCallOnce)
{
    Event<int> event;
    std::vector<int> seen;
    Event<int>::HandlerId once = 0;
    once = event.Add([&](int aValue) {
        seen.push_back(aValue);
        // The handler goes on using its captures after removing itself, so its function must stay
        // alive until it returns.
        event.Remove(once);
        if (aValue == 1)
            event.Invoke(2);
    });
    event.Add([&](int aValue) { seen.push_back(aValue * 10); });
    event.Invoke(1);
    // The outer raise logs 1, the nested one reaches only the second handler (20), then the outer
    // one resumes with it (10).
    EXPECT_EQ(seen, (std::vector<int>{1, 20, 10}));
    EXPECT_EQ(event.Count(), 1u);
    event.Clear();
    event.Invoke(3);
    EXPECT_EQ(seen.size(), 3u);
}

} // namespace
} // namespace vel
