/*
 * Converts a car in place rather than building a second one. Apply copies references from the
 * driving controller into a new puppet, takes plates and paint from the set-up component, dresses
 * the puppet and then sorts the object tree into layers. The order is fixed by ownership: a
 * component is read first and destroyed afterwards, and all of it happens before the construction
 * scope closes.
 */
#include "game/vehicle/car/OpponentVehicleSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/Config.h"
#include "game/vehicle/car/EngineSimulator.h"
#include "game/vehicle/car/OpponentVehicleController.h"
#include "game/vehicle/car/PlayerVehicleController.h"
#include "game/vehicle/look/EngineSound.h"
#include "game/vehicle/look/PlayerVehicleSetup.h"

#include <vector>

namespace vel
{

namespace
{

constexpr std::string_view COLLIDERS_PATH =
    "SteeringRotationPoint/LongitudalRotationPoint/LateralRotationPoint/Colliders";
// The horn is the one car sound the opponent's puppet keeps.
constexpr std::string_view KEPT_SOUND = "Horn";

template <class T> void Remove(GameObject& aCar)
{
    if (T* component = aCar.GetComponent<T>())
        Object::DestroyImmediate(component);
}

void RemoveCarSounds(GameObject& aCar)
{
    Transform* sounds = aCar.GetTransform()->Find("Sounds");
    if (sounds == nullptr)
        return;
    // Children are gathered first, since destroying them inside the index loop would change the
    // list being walked.
    std::vector<GameObject*> gone;
    for (int i = 0; i < sounds->ChildCount(); ++i)
    {
        GameObject* child = sounds->GetChild(i)->GetGameObject();
        if (child->Name() != KEPT_SOUND)
            gone.push_back(child);
    }
    for (GameObject* child : gone)
        Object::DestroyImmediate(child);
}

} // namespace

// Counts UTF-8 code points, not bytes: two characters of "aéb" give three bytes, because é takes
// two. A shorter text comes back whole and a count of 0 gives an empty string.
std::string OpponentVehicleSetup::FirstCharacters(std::string_view aText, std::size_t aCount)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < aText.size() && characters < aCount; ++characters)
    {
        // Takes the lead byte, then the continuation bytes (10xxxxxx) that belong to it.
        ++end;
        while (end < aText.size() && (static_cast<unsigned char>(aText[end]) & 0xC0) == 0x80)
            ++end;
    }
    return std::string(aText.substr(0, end));
}

OpponentVehicleController* OpponentVehicleSetup::Apply(GameObject& aCar, const Look& aLook)
{
    PlayerVehicleController* player = aCar.GetComponent<PlayerVehicleController>();
    // Nothing has been changed yet, so a car without this component is left as it was.
    if (player == nullptr)
        return nullptr;
    OpponentVehicleController* puppet = nullptr;
    {
        // The puppet wakes with its references in place.
        ConstructionScope scope;
        puppet = aCar.AddComponent<OpponentVehicleController>();
        puppet->LateralRotationPoint = player->LateralRotationPoint;
        puppet->LongitudalRotationPoint = player->LongitudalRotationPoint;
        puppet->SteeringRotationPoint = player->SteeringRotationPoint;
        puppet->RightParticles = player->RightParticles;
        puppet->LeftParticles = player->LeftParticles;
        puppet->ExplostionTransform = player->ExplostionTransform;
        puppet->MainCollider = player->MainCollider;
        puppet->HornaSound = player->HornaSound.Get();
        puppet->HornaSoundVolume = player->HornaSoundVolume;
        // Exterior and the opponent's own parts; never the cockpit.
        player->SetPartsEnabledState(4);
        // From here player dangles; whatever the puppet needs from it must be copied above.
        Object::DestroyImmediate(player);
        Remove<EngineSimulator>(aCar);
        if (PlayerVehicleSetup* setup = aCar.GetComponent<PlayerVehicleSetup>())
        {
            puppet->Plates = setup->Plates;
            puppet->BodyRendererCount = setup->BodyRendererCount;
            puppet->RimRendererCount = setup->RimRendererCount;
            // The lambda holds its own copy of the paint function because setup is destroyed just
            // below.
            if (PlayerVehicleSetup::PaintTarget paint = setup->Paint)
                puppet->Paint = [paint](bool aBody, const Color& aColor) { paint(aBody, aColor, false); };
            Object::DestroyImmediate(setup);
        }
        // Runs after the plates and paint are handed over; without a set-up component the plate
        // list and paint function are still empty here.
        puppet->SetPlate(FirstCharacters(aLook.Name, PLATE_CHARACTERS));
        puppet->SetBodyColor(aLook.BodyColor);
        puppet->SetRimColor(aLook.RimColor);
        Remove<EngineSound>(aCar);
        RemoveCarSounds(aCar);
    }

    // Colliders authored on the default layer stay there; the rest is the opponent's.
    std::vector<GameObject*> defaultColliders;
    // Must run before the recursive layer change, which overwrites the layer 0 that identifies
    // these colliders. Only direct children are looked at.
    if (Transform* colliders = aCar.GetTransform()->Find(COLLIDERS_PATH))
        for (int i = 0; i < colliders->ChildCount(); ++i)
            if (GameObject* child = colliders->GetChild(i)->GetGameObject(); child->Layer() == 0)
                defaultColliders.push_back(child);
    aCar.SetLayerRecursively(Config::Layers::OpponentVehicleLayer());
    for (GameObject* child : defaultColliders)
        child->SetLayerRecursively(0);
    return puppet;
}

} // namespace vel
