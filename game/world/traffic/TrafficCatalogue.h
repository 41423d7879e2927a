/*
 * A compile-time table from which VehicleManager fills its pool: it walks the rows in order, loads
 * each row's template as many times as the mode asks and numbers the cars as it goes. Row order
 * therefore decides the car ids. PoolSize adds up the copies for one mode, and the assertion below
 * it pins both totals, so an edit that changes either stops the build until the expected numbers
 * change too.
 */
#pragma once

#include <array>
#include <string_view>

namespace vel
{

// The traffic car models in creation order (trucks, buses and vans first, then cars) and how
// many cars of each the pool holds.
namespace TrafficCatalogue
{

enum class EBodyType
{
    eTruck,
    eBus,
    eVan,
    eSuv,
    eSedan,
    eHatchback,
    eWagon,
    ePickup,
    eLimousine
};

// Rows are filled by position, so a field added, removed or moved here shifts the values after it
// in every row, and two swapped floats would still compile.
struct Model
{
    std::string_view Template;
    int Copies;
    int OnlineCopies;
    EBodyType Body;
    // Collider box, metres.
    float Width;
    float Height;
    float Length;
    // Speed band, m/s; only its width matters outside online races.
    float MinSpeed;
    float MaxSpeed;
    // Set per row and not derived from Body: of the two eVan rows, one has it and the other does
    // not.
    bool TruckHorn;
    // Body colour, 0xRRGGBB.
    unsigned Color;
};

// An extra row would not compile, while a missing one would leave a zeroed model with no copies at
// the end. If every load succeeds, the sixth row gets ids 5 and 6 offline, 20 to 23 online.
inline constexpr std::array<Model, 23> MODELS = {{
    {"DAF_XF_2013", 1, 4, EBodyType::eTruck, 2.5f, 3.8f, 13.5f, 18.0f, 24.0f, true, 0xC8C8C8},
    {"Renault_Magnum_2011", 1, 4, EBodyType::eTruck, 2.5f, 3.9f, 13.0f, 18.0f, 24.0f, true, 0xB02020},
    {"MB_Unimog_U5023_2013", 1, 4, EBodyType::eTruck, 2.4f, 3.0f, 6.5f, 18.0f, 25.0f, true, 0xE0A000},
    {"Setra_S411_HD_2009", 1, 4, EBodyType::eBus, 2.55f, 3.5f, 10.5f, 19.0f, 26.0f, true, 0x2050A0},
    {"Nissan_Atleon_2004", 1, 4, EBodyType::eVan, 2.3f, 3.0f, 7.5f, 18.0f, 25.0f, true, 0xF0F0F0},
    {"BMW_3_ActiveHybrid_2013", 2, 4, EBodyType::eSedan, 1.8f, 1.45f, 4.6f, 20.0f, 30.0f, false, 0x1A1A1A},
    {"Hyundai_I20", 2, 4, EBodyType::eHatchback, 1.7f, 1.5f, 4.0f, 20.0f, 28.0f, false, 0xC03030},
    {"Renault_Clio_2013", 2, 4, EBodyType::eHatchback, 1.73f, 1.45f, 4.06f, 20.0f, 28.0f, false, 0xE06010},
    {"Honda_CRV_2013", 2, 4, EBodyType::eSuv, 1.82f, 1.68f, 4.55f, 20.0f, 29.0f, false, 0x707880},
    {"Hyundai_Santa_Fe_2013", 2, 4, EBodyType::eSuv, 1.88f, 1.7f, 4.7f, 20.0f, 29.0f, false, 0x305030},
    {"Mazda_2_2011", 2, 4, EBodyType::eHatchback, 1.7f, 1.47f, 3.9f, 20.0f, 28.0f, false, 0x3070D0},
    {"Peugeot_301_2013", 2, 4, EBodyType::eSedan, 1.75f, 1.47f, 4.44f, 20.0f, 29.0f, false, 0xD8D8D0},
    {"Range_Rover_2012", 2, 4, EBodyType::eSuv, 1.98f, 1.84f, 5.0f, 21.0f, 31.0f, false, 0x202830},
    {"Skoda_Octavia_Combi_2013", 2, 4, EBodyType::eWagon, 1.81f, 1.46f, 4.66f, 20.0f, 30.0f, false, 0x608040},
    {"VW_Golf_VII_2013", 2, 4, EBodyType::eHatchback, 1.8f, 1.45f, 4.26f, 20.0f, 30.0f, false, 0x9AA0A8},
    {"Ford_Focus_ST_Wagon_2012", 2, 4, EBodyType::eWagon, 1.82f, 1.5f, 4.56f, 21.0f, 31.0f, false, 0x1060C0},
    {"VW_T5_Multivan_2011", 2, 4, EBodyType::eVan, 1.9f, 1.97f, 5.0f, 19.0f, 27.0f, false, 0xE8E0C8},
    {"MB_S600_Guard_Pullman_2010", 2, 4, EBodyType::eLimousine, 1.9f, 1.5f, 6.36f, 20.0f, 30.0f, false,
     0x101010},
    {"Kia_Picanto_2017", 2, 4, EBodyType::eHatchback, 1.6f, 1.48f, 3.6f, 19.0f, 27.0f, false, 0x90C020},
    {"2013_Isuzu_DMax", 2, 4, EBodyType::ePickup, 1.86f, 1.78f, 5.3f, 19.0f, 28.0f, false, 0xA03018},
    {"Volvo_V60_2015", 2, 4, EBodyType::eWagon, 1.87f, 1.48f, 4.64f, 21.0f, 31.0f, false, 0x506070},
    {"VW_CC_2013", 2, 4, EBodyType::eSedan, 1.86f, 1.42f, 4.8f, 21.0f, 31.0f, false, 0x602030},
    {"Audi_S7_Sportback_2013", 2, 4, EBodyType::eSedan, 1.91f, 1.41f, 4.98f, 22.0f, 33.0f, false, 0x303438},
}};

// Offline the first five rows give 1 each and the other eighteen 2 each, 5 + 36 = 41; online it is
// 23 * 4 = 92.
constexpr int PoolSize(bool aOnline)
{
    int total = 0;
    for (const Model& model : MODELS)
        total += aOnline ? model.OnlineCopies : model.Copies;
    return total;
}

static_assert(PoolSize(false) == 41 && PoolSize(true) == 92);

} // namespace TrafficCatalogue

} // namespace vel
