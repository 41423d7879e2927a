/*
 * Exercises ray and box queries against real colliders in a running engine. A table of single-box
 * cases goes through one parameterised test, which builds the box, puts it into the state the case
 * names, casts, and compares the whole hit record. The separate tests below cover what one box and
 * one cast can't show: ordering of several hits, changes between casts, destruction, non-finite
 * input and overlap queries. They call no frame step between a change and the next cast, except
 * where deferred destruction is tested, so queries must pick up changes by themselves.
 */
#include "PhysicsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace vel
{
namespace
{

// What is done to the box before the cast. The trigger flag is passed in when the box is built;
// the other states are applied to a finished collider, so the world has to notice the change.
enum class EState
{
    eLive,
    eInactive,
    eDisabled,
    eParentInactive,
    eTrigger
};

struct RayCase
{
    const char* name;
    // One box of size 2 on the car layer unless the case says otherwise.
    Vector3 boxPosition;
    Vector3 boxEuler;
    EState state;
    Vector3 origin;
    Vector3 direction;
    // Measured in world units along the ray, whatever the length of direction; a hit at exactly
    // this distance counts.
    float maxDistance;
    int mask;
    EQueryTriggerInteraction triggers;
    std::optional<float> distance; // empty: no hit
    // Compared only when a hit is expected, so cases that miss leave it empty.
    Vector3 normal;
};

// CARS and ROAD must stay above CASES, which copies their values: objects in one source file are
// initialised in order of definition, so a later mask could still be 0 when the table is filled.
const int CARS = LayerTable::GetMask("AIVehicle");
const int ROAD = LayerTable::GetMask("Road");
constexpr EQueryTriggerInteraction IGNORE = EQueryTriggerInteraction::eIgnore;
constexpr EQueryTriggerInteraction COLLIDE = EQueryTriggerInteraction::eCollide;
constexpr float FAR = 100.0f;

// Boxes have half size 1, so one at z = 10 is met at 9. Direction (0, 0, 7) still gives 9, not 9 /
// 7. For the box turned about y, the edge is at 10 - 1.41421 and the right face recedes one unit
// per unit of x, so x = 0.3 gives 8.88579. The box turned about z is a diamond reaching 1.41421:
// the ray passes 0.9 away in both x and y, and 0.9 + 0.9 = 1.8 clears it, though an unturned box
// would be hit.
const RayCase CASES[] = {
    {"hit ahead", {0, 0, 10}, {}, EState::eLive, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, 9.0f, {0, 0, -1}},
    {"direction need not be unit",
     {0, 0, 10},
     {},
     EState::eLive,
     {0, 0, 0},
     {0, 0, 7},
     FAR,
     CARS,
     IGNORE,
     9.0f,
     {0, 0, -1}},
    {"miss beside", {3, 0, 10}, {}, EState::eLive, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, {}, {}},
    {"miss behind", {0, 0, -10}, {}, EState::eLive, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, {}, {}},
    {"other layer masked out",
     {0, 0, 10},
     {},
     EState::eLive,
     {0, 0, 0},
     {0, 0, 1},
     FAR,
     ROAD,
     IGNORE,
     {},
     {}},
    {"combined mask",
     {0, 0, 10},
     {},
     EState::eLive,
     {0, 0, 0},
     {0, 0, 1},
     FAR,
     ROAD | CARS,
     IGNORE,
     9.0f,
     {0, 0, -1}},
    {"origin inside", {0, 0, 0.5f}, {}, EState::eLive, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, {}, {}},
    {"inactive object", {0, 0, 10}, {}, EState::eInactive, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, {}, {}},
    {"inactive parent",
     {0, 0, 10},
     {},
     EState::eParentInactive,
     {0, 0, 0},
     {0, 0, 1},
     FAR,
     CARS,
     IGNORE,
     {},
     {}},
    {"disabled collider", {0, 0, 10}, {}, EState::eDisabled, {0, 0, 0}, {0, 0, 1}, FAR, CARS, IGNORE, {}, {}},
    {"trigger passed through",
     {0, 0, 10},
     {},
     EState::eTrigger,
     {0, 0, 0},
     {0, 0, 1},
     FAR,
     CARS,
     IGNORE,
     {},
     {}},
    {"trigger when asked",
     {0, 0, 10},
     {},
     EState::eTrigger,
     {0, 0, 0},
     {0, 0, 1},
     FAR,
     CARS,
     COLLIDE,
     9.0f,
     {0, 0, -1}},
    // Turned 45 degrees the box's edge points at the ray: a ray 0.3 right of it meets the right face.
    {"rotated box",
     {0, 0, 10},
     {0, 45, 0},
     EState::eLive,
     {0.3f, 0, 0},
     {0, 0, 1},
     FAR,
     CARS,
     IGNORE,
     10.3f - 1.41421f,
     {0.70711f, 0, -0.70711f}},
    {"rotated box clears a ray an axis box would meet",
     {1.8f, 0, 10},
     {0, 0, 45},
     EState::eLive,
     {0.9f, 0.9f, 0},
     {0, 0, 1},
     FAR,
     CARS,
     IGNORE,
     {},
     {}},
    {"max distance short", {0, 0, 10}, {}, EState::eLive, {0, 0, 0}, {0, 0, 1}, 8.9f, CARS, IGNORE, {}, {}},
    {"max distance exact",
     {0, 0, 10},
     {},
     EState::eLive,
     {0, 0, 0},
     {0, 0, 1},
     9.0f,
     CARS,
     IGNORE,
     9.0f,
     {0, 0, -1}},
    {"down onto the top face",
     {0, 0, 10},
     {},
     EState::eLive,
     {0, 5, 10},
     {0, -1, 0},
     FAR,
     CARS,
     IGNORE,
     4.0f,
     {0, 1, 0}},
    {"sideways from the left",
     {0, 0, 300},
     {},
     EState::eLive,
     {-5, 0, 300},
     {1, 0, 0},
     FAR,
     CARS,
     IGNORE,
     4.0f,
     {-1, 0, 0}},
    {"backwards along the road",
     {0, 0, -200},
     {},
     EState::eLive,
     {0, 0, 0},
     {0, 0, -1},
     500,
     CARS,
     IGNORE,
     199.0f,
     {0, 0, 1}},
    {"zero direction", {0, 0, 10}, {}, EState::eLive, {0, 0, 0}, {0, 0, 0}, FAR, CARS, IGNORE, {}, {}},
};

// WithParamInterface adds only the parameter, as the fixture already brings the test base class;
// TestWithParam would bring in a second one.
class RaycastTable : public test::PhysicsFixture, public ::testing::WithParamInterface<RayCase>
{
};

TEST_P(RaycastTable, Case)
{
    const RayCase& c = GetParam();
    BoxCollider* box = AddBox("car", c.boxPosition, {2, 2, 2}, c.boxEuler, LayerTable::AI_VEHICLE,
                              c.state == EState::eTrigger);
    if (c.state == EState::eInactive)
        box->GetGameObject()->SetActive(false);
    if (c.state == EState::eDisabled)
        box->SetEnabled(false);
    // The box's own active flag stays set here; it must drop out of queries purely because an
    // ancestor is inactive.
    if (c.state == EState::eParentInactive)
    {
        GameObject* parent = GameObject::Create("parent");
        box->GetTransform()->SetParent(parent->GetTransform());
        parent->SetActive(false);
    }

    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, hit, c.triggers);
    // Has to be an ASSERT: going on after a mismatch could read the distance of a case that has
    // none.
    ASSERT_EQ(any, c.distance.has_value());
    // The overload without a hit record must give the same answer.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers), any);
    if (!any)
    {
        // The record was freshly built, so anything a failed cast wrote into it would show here.
        EXPECT_EQ(hit.distance, 0.0f) << "a miss leaves the record alone";
        EXPECT_FALSE(hit.collider);
        return;
    }
    EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
    EXPECT_NEAR((hit.normal - c.normal).Magnitude(), 0.0f, 1e-4f);
    // The direction is normalised first because distance is in world units: with (0, 0, 7) the raw
    // product would put the point at z = 63 instead of 9.
    EXPECT_NEAR((hit.point - (c.origin + c.direction.Normalized() * *c.distance)).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(hit.collider.Get(), box);
}

INSTANTIATE_TEST_SUITE_P(Physics, RaycastTable, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<RayCase>& aInfo)
                         {
                             std::string name = aInfo.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "hit ahead" becomes "hit_ahead". Names must also stay
                             // unique after this change, so two cases can't differ in punctuation
                             // alone. The cast is needed because isalnum is undefined for negative
                             // char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

using Raycast = test::PhysicsFixture;

TEST_F(Raycast, NearestOfSeveralAndAllInOrder)
{
    // The farther box is created first, so a result in creation order would fail the checks below.
    BoxCollider* far = AddBox("far", {0, 0, 30}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    BoxCollider* near = AddBox("near", {0, 0, 10}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    AddBox("road", {0, -1, 0}, {14, 0, 2000}, {}, LayerTable::ROAD);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS, hit));
    EXPECT_EQ(hit.collider.Get(), near);
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, CARS);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider.Get(), near);
    EXPECT_EQ(all[1].collider.Get(), far);
    // The far box's near face is at 30 - 1 = 29, which is also why a reach of 20 finds only one
    // box.
    EXPECT_FLOAT_EQ(all[1].distance, 29.0f);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, CARS).size(), 1u);
}

TEST_F(Raycast, SeesATransformChangeAtOnce)
{
    BoxCollider* box = AddBox("car", {0, 0, 10}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS, hit));
    box->GetTransform()->SetPosition({0, 0, 50});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS, hit));
    EXPECT_FLOAT_EQ(hit.distance, 49.0f);
    // A parent's move moves the child's box too; a re-centred world moves everything back.
    GameObject* root = GameObject::Create("root");
    box->GetTransform()->SetParent(root->GetTransform());
    // The box sits 50 ahead of its parent, so it lands at z = -350, and a ray from -400 again
    // travels 50 - 1 = 49.
    root->GetTransform()->SetPosition({0, 0, -400});
    ASSERT_TRUE(Physics::Raycast({0, 0, -400}, {0, 0, 1}, 100, CARS, hit));
    EXPECT_FLOAT_EQ(hit.distance, 49.0f);
    box->SetSize({2, 2, 10});
    // The centre offset moves the middle to z = -349 and the new half length is 5, so the near
    // face is at -354, 46 from the origin of the ray.
    box->SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0, -400}, {0, 0, 1}, 100, CARS, hit));
    EXPECT_FLOAT_EQ(hit.distance, 46.0f);
}

TEST_F(Raycast, ScaledBoxAndReEnabledCollider)
{
    BoxCollider* box = AddBox("car", {0, 0, 10}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    // Scale stretches the collider as well: the half length becomes 1 * 3, so the near face moves
    // to 10 - 3 = 7.
    box->GetTransform()->SetLocalScale({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS, hit));
    EXPECT_FLOAT_EQ(hit.distance, 7.0f);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS));
    // The object must be out of the collision world as soon as this returns, with no frame step in
    // between.
    Object::DestroyImmediate(box->GetGameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS));
}

TEST_F(Raycast, HitRecordOutlivesItsCollider)
{
    BoxCollider* box = AddBox("car", {0, 0, 10}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, CARS, hit));
    Object::Destroy(box->GetGameObject());
    Step();
    // The record doesn't keep the collider alive, so code that stores a hit has to check this
    // reference before using it.
    EXPECT_FALSE(hit.collider) << "the reference reads empty once the collider is gone";
}

TEST_F(Raycast, NonFiniteInputsHitNothing)
{
    AddBox("car", {0, 0, 10}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, 100, CARS));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, nan}, 100, CARS));
    // The reach is infinite too, so the distance limit can't be what rejects this ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, -inf}, {0, 0, 1}, inf, CARS));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nan, CARS));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, nan}, {0, 0, 1}, 100, CARS).empty());
    EXPECT_TRUE(Physics::OverlapBox({0, 0, nan}, {1, 1, 1}).empty());
    // Infinite reach is valid input. This hit also shows that the box can be met, so the misses
    // above come from their bad values.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, inf, CARS));
}

TEST_F(Raycast, OverlapBoxFindsTurnedAndMaskedBoxes)
{
    // OverlapBox takes half sizes, unlike AddBox: {1, 1, 1} covers -1 to 1 on each axis, while
    // size {2, 2, 2} describes the same cube.
    BoxCollider* a = AddBox("a", {0, 0, 0}, {2, 2, 2}, {}, LayerTable::AI_VEHICLE);
    // Turned 45 degrees, b reaches to x = 0.886: inside the unit query box, outside the half one.
    BoxCollider* b = AddBox("b", {2.3f, 0, 0}, {2, 2, 2}, {0, 45, 0}, LayerTable::AI_VEHICLE);
    AddBox("road", {0, -1, 0}, {14, 0, 100}, {}, LayerTable::ROAD);
    AddBox("trigger", {0, 0, 0}, {1, 1, 1}, {}, LayerTable::AI_VEHICLE, true);
    // Stable, but not creation order: the world reuses the slots of earlier colliders.
    EXPECT_THAT(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), CARS),
                ::testing::UnorderedElementsAre(a, b));
    // The query now ends at x = 0.5, short of b's corner at 2.3 - 1.41421 = 0.88579.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Quaternion::Identity(), CARS),
              (std::vector<Collider*>{a}));
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), CARS,
                                  EQueryTriggerInteraction::eCollide)
                  .size(),
              3u);
    // Also three, but a different set from the check above: a, b and the road, whose flat surface
    // at y = -1 touches the query's underside. The trigger is left out by default.
    EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity()).size(), 3u)
        << "all layers, road touching";
    // The road reaches to z = 50 and would be found here without the mask.
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 50}, {1, 1, 1}, Quaternion::Identity(), CARS).empty());
}

} // namespace
} // namespace vel
