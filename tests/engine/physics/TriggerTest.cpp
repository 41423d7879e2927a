/*
 * Drives a car-sized box through a tunnel trigger and checks which enter, stay and exit hooks fire
 * on which side. The fixture puts a logging component on both objects; their hooks append text
 * lines to the global gEvents, and FixedStep advances the physics by one step and drains that
 * list. Tests move or switch a collider first, then compare the drained lines with an exact list,
 * so the order of the two sides counts too. Pair state lives in the PhysicsWorld singleton, which
 * is why some tests also check that no pair is left behind.
 */
#include "PhysicsFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vel
{
namespace
{

std::vector<std::string> gEvents;

// Notes "owner:Event:other" for every trigger hook it receives.
class TriggerLog : public Behaviour
{
public:
    void OnTriggerEnter(Collider& aOther) override { Note("Enter", aOther); }
    void OnTriggerStay(Collider& aOther) override { Note("Stay", aOther); }
    void OnTriggerExit(Collider& aOther) override { Note("Exit", aOther); }

private:
    void Note(const char* aKind, Collider& aOther)
    {
        // The owner's name comes first, so one contact seen from both sides gives two different
        // lines, such as "tunnel:Enter:car" and "car:Enter:tunnel".
        gEvents.push_back(GetGameObject()->Name() + ":" + aKind + ":" + aOther.GetGameObject()->Name());
    }
};

using Lines = std::vector<std::string>;

class Triggers : public test::PhysicsFixture
{
protected:
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        gEvents.clear();
        // Sizes are full extents: a depth of 10 around z 100 makes the tunnel span z 95 to 105.
        tunnel = AddBox("tunnel", {0, 0, 100}, {14, 6, 10}, {}, LayerTable::TUNNEL, true);
        tunnel->GetGameObject()->AddComponent<TriggerLog>();
        // With a depth of 5 around z 80 the car spans 77.5 to 82.5, clear of the tunnel, so a test
        // starts without a pair. No trigger flag is passed, which makes it a solid collider.
        car = AddBox("car", {0, 0, 80}, {2, 1.5f, 5}, {}, LayerTable::PLAYER_VEHICLE);
        car->GetGameObject()->AddComponent<TriggerLog>();
    }

    // One fixed step at a time: 0.02 s frames.
    Lines FixedStep()
    {
        Step(1, 0.02);
        Lines lines;
        // Swapping with an empty list returns the lines and clears gEvents at once, so the next
        // call reports its own step only.
        lines.swap(gEvents);
        return lines;
    }

    void MoveCar(float aZ) { car->GetTransform()->SetPosition({0, 0, aZ}); }

    BoxCollider* tunnel = nullptr;
    BoxCollider* car = nullptr;
};

TEST_F(Triggers, EnterStayExitAsACarDrivesThrough)
{
    EXPECT_EQ(FixedStep(), Lines{});
    MoveCar(93); // front at 95.5 touches the entrance at 95
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Enter:car", "car:Enter:tunnel"}));
    MoveCar(100);
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Stay:car", "car:Stay:tunnel"}));
    // The car has not moved since the last step: Stay repeats for as long as the overlap lasts,
    // not just on movement.
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Stay:car", "car:Stay:tunnel"}));
    // At z 110 the rear of the car is at 107.5, past the tunnel's end at 105.
    MoveCar(110);
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Exit:car", "car:Exit:tunnel"}));
    EXPECT_EQ(FixedStep(), Lines{});
    EXPECT_EQ(PhysicsWorld::Instance().TriggerPairCount(), 0u);
}

TEST_F(Triggers, AStepOverTheTriggerRaisesNothing)
{
    // Sampled at fixed steps only: a car that jumps from before to past the box never touched it.
    MoveCar(80);
    FixedStep();
    MoveCar(120);
    EXPECT_EQ(FixedStep(), Lines{});
}

TEST_F(Triggers, OnlyFixedStepsRaiseEvents)
{
    MoveCar(100);
    // Half of the 0.02 s step is only accumulated. The second 0.01 s frame completes it, and the
    // overlap that existed all along is first noticed then.
    Step(1, 0.01); // no fixed step is due yet
    EXPECT_TRUE(gEvents.empty());
    Step(1, 0.01);
    EXPECT_EQ(gEvents, (Lines{"tunnel:Enter:car", "car:Enter:tunnel"}));
}

TEST_F(Triggers, SwitchingOffInsideEndsWithAnExitOnTheLiveSide)
{
    MoveCar(100);
    FixedStep();
    car->SetEnabled(false);
    // The disabled car hears nothing, so the tunnel's line stands alone. Enabling it again must
    // give a new Enter on both sides, not a Stay, because the pair was dropped.
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Exit:car"}));
    car->SetEnabled(true);
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Enter:car", "car:Enter:tunnel"}));
    // Deactivating the whole object has to end the pair just as disabling the collider does.
    car->GetGameObject()->SetActive(false);
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Exit:car"}));
}

TEST_F(Triggers, DestroyedColliderEndsItsPairQuietly)
{
    MoveCar(100);
    FixedStep();
    // Destruction is deferred to the end of the frame, so the next step still finds the pair and
    // reports Stay. The step after it must drop the pair without an Exit, since the other collider
    // no longer exists to be passed to a hook.
    Object::Destroy(car->GetGameObject());
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Stay:car", "car:Stay:tunnel"}))
        << "destroyed at the end of that frame";
    EXPECT_EQ(FixedStep(), Lines{});
    EXPECT_EQ(PhysicsWorld::Instance().TriggerPairCount(), 0u);
}

TEST_F(Triggers, DisabledComponentsHearNothing)
{
    MoveCar(100);
    // Only the listener is disabled, not the collider: the pair still forms and the tunnel still
    // hears about it.
    car->GetGameObject()->GetComponent<TriggerLog>()->SetEnabled(false);
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Enter:car"}));
}

TEST_F(Triggers, TwoTriggersMeetOnceAndSolidsNeverMeet)
{
    BoxCollider* other = AddBox("overtake", {0, 0, 100}, {3, 1, 1}, {}, LayerTable::OVERTAKE_COLLIDER, true);
    other->GetGameObject()->AddComponent<TriggerLog>();
    // The truck spans z 76 to 84 and encloses the car's 77.5 to 82.5, so the two solids really
    // overlap. Without that, their silence would prove nothing.
    BoxCollider* solid = AddBox("truck", {0, 0, 80}, {2, 2, 8}, {}, LayerTable::AI_VEHICLE);
    solid->GetGameObject()->AddComponent<TriggerLog>();
    const Lines events = FixedStep(); // car and truck overlap, but neither is a trigger
    EXPECT_EQ(events, (Lines{"tunnel:Enter:overtake", "overtake:Enter:tunnel"}));
}

TEST_F(Triggers, IgnoredLayerPairsDoNotMeet)
{
    Physics::IgnoreLayerCollision(LayerTable::TUNNEL, LayerTable::PLAYER_VEHICLE);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerTable::PLAYER_VEHICLE, LayerTable::TUNNEL));
    MoveCar(100);
    const Lines ignored = FixedStep();
    // The layer table outlives this test, so the pair is switched back on before the results are
    // compared. The next step then reports Enter, which shows that no pair was recorded while the
    // layers were ignored.
    Physics::IgnoreLayerCollision(LayerTable::TUNNEL, LayerTable::PLAYER_VEHICLE, false);
    EXPECT_EQ(ignored, Lines{});
    EXPECT_EQ(FixedStep(), (Lines{"tunnel:Enter:car", "car:Enter:tunnel"}));
}

TEST_F(Triggers, CollidersOfOneObjectDoNotTriggerEachOther)
{
    BoxCollider* second = car->GetGameObject()->AddComponent<BoxCollider>();
    second->SetIsTrigger(true);
    second->SetSize({4, 4, 8});
    EXPECT_EQ(FixedStep(), Lines{});
}

TEST_F(Triggers, ManyCarsThroughOneTriggerEachGetTheirEvents)
{
    std::vector<BoxCollider*> cars;
    for (int i = 0; i < 5; ++i)
        cars.push_back(AddBox("traffic" + std::to_string(i),
                              {-4.94f + 3.3f * static_cast<float>(i % 4), 0, 100}, {2, 1.5f, 4}, {},
                              LayerTable::AI_VEHICLE));
    const Lines events = FixedStep();
    // Only the tunnel's lines are counted, by prefix, so the order in which the cars are reported
    // does not matter.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& aLine)
                            { return aLine.rfind("tunnel:Enter:traffic", 0) == 0; }),
              5);
}

} // namespace
} // namespace vel
