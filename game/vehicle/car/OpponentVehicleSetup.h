#pragma once

#include "engine/math/Color.h"

#include <string>
#include <string_view>

namespace vel
{

class GameObject;
class OpponentVehicleController;

// Turns a full player car made from its template into the online opponent's puppet: the
// puppet takes the car's pivots, effects, collider, horn, plates and paint; the driving
// model, engine, set-up and engine sounds go; the car moves to the opponent's layer but for
// the colliders that must stay on the default one; the plate shows the opponent's name.
class OpponentVehicleSetup
{
public:
    static constexpr std::size_t PLATE_CHARACTERS = 12;

    struct Look
    {
        std::string Name;
        Color BodyColor = Color::White();
        Color RimColor = Color::White();
    };

    // Answers the puppet, null when aCar is no player car. The car's RtmPlayerSync must be on
    // it already: the puppet finds it when it is made.
    static OpponentVehicleController* Apply(GameObject& aCar, const Look& aLook);
    // The first aCount characters of a UTF-8 text, never cutting one in two.
    static std::string FirstCharacters(std::string_view aText, std::size_t aCount);
};

} // namespace vel
