#pragma once

#include "engine/math/Vector3.h"
#include "game/shell/singletons/ZQVSingleManager.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace vel
{

class GameObject;

// The garage's car templates by name: each catalogue car under its key, and its floor
// reflection under key + "Reflection". The scene sets the template paths; a name left
// without one is still registered, empty.
class PrefabRefs : public ZQVSingleManager<PrefabRefs>
{
public:
    // The order in which the cars are registered.
    static constexpr std::array<std::string_view, 28> CAR_ORDER = {
        "AudiA4",          "Giulia",
        "AudiTTRS",        "BMW_M4",
        "bmw_1",           "BMW_e39",
        "ChevroletCamaro", "Ferrari488",
        "FordFiesta",      "FordFocusRS",
        "HondaS2000",      "LamborghiniHurcan",
        "MiniCooper",      "MitsubishiLancerEvoX",
        "Porche911",       "RenaultMeganeCoupe",
        "SeatLeonFR",      "smart_fortwo",
        "ToyotaGT86",      "VWAmarok",
        "RangeRoverAuto",  "VWGolfR",
        "VWScirocco",      "AudiR8",
        "FordMustangBoss", "HondaCrx",
        "BMW_e30",         "SubaruImpreza22bsti",
    };
    static constexpr std::string_view REFLECTION_SUFFIX = "Reflection";

    void Awake() override { Init(); }

    // Sets the template path of a car (its key) or of its reflection (key + "Reflection");
    // false for any other name.
    bool SetTemplate(std::string_view aName, std::string aTemplatePath);
    // Builds the registry.
    void Init();
    // A new object from the template registered under aResourceName, at aPosition with the
    // Euler angles aRotation (degrees), named after the last "/" part of the name; null (and a
    // log line) when no template is registered under it.
    GameObject* LoadItem(std::string_view aResourceName, const Vector3& aPosition, const Vector3& aRotation);

private:
    static bool IsRegisteredName(std::string_view aName);

    std::map<std::string, std::string, std::less<>> mTemplates;
    std::map<std::string, std::string, std::less<>> mPrefabsByName;
    bool mBuilt = false;
};

} // namespace vel
