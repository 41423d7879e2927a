/*
 * Checks the fixed table that ties layer numbers 0 to 31 to names and to the bits of an int mask,
 * in both directions and at its limits. Failed lookups give neutral answers, so a bad name selects
 * nothing instead of a wrong layer.
 */
#include "engine/physics/LayerTable.h"

#include <gtest/gtest.h>

namespace vel
{
namespace
{

struct NamedLayer
{
    const char* name;
    int layer;
};

TEST(LayerTable, NamesAndIndicesAgree)
{
    for (const NamedLayer c :
         {NamedLayer{"Default", 0}, NamedLayer{"TransparentFX", 1}, NamedLayer{"Ignore Raycast", 2},
          NamedLayer{"Water", 4}, NamedLayer{"UI", 5}, NamedLayer{"Road", 8}, NamedLayer{"RoadBarrier", 9},
          NamedLayer{"Tunnel", 10}, NamedLayer{"AIVehicle", 11}, NamedLayer{"PlayerVehicle", 12},
          NamedLayer{"OpponentVehicle", 13}, NamedLayer{"OvertakeCollider", 14}})
    {
        EXPECT_EQ(LayerTable::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerTable::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerTable::LayerToName(LayerTable::AI_VEHICLE), "AIVehicle");
}

TEST(LayerTable, UnknownNamesAndIndicesAnswerEmpty)
{
    EXPECT_EQ(LayerTable::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerTable::NameToLayer(""), -1);
    // Names are case-sensitive: "Road" is layer 8, "road" is unknown.
    EXPECT_EQ(LayerTable::NameToLayer("road"), -1);
    // Layer 3 lies inside the table but has no name, while 32 and -1 lie outside it.
    EXPECT_EQ(LayerTable::LayerToName(3), "");
    EXPECT_EQ(LayerTable::LayerToName(31), "");
    EXPECT_EQ(LayerTable::LayerToName(32), "");
    EXPECT_EQ(LayerTable::LayerToName(-1), "");
}

TEST(LayerTable, MasksCombineNamedLayers)
{
    EXPECT_EQ(LayerTable::GetMask("AIVehicle"), 1 << 11);
    EXPECT_EQ(LayerTable::GetMask("AIVehicle", "PlayerVehicle", "OpponentVehicle"),
              (1 << 11) | (1 << 12) | (1 << 13));
    // The unknown name adds no bits, leaving 256 for Road alone.
    EXPECT_EQ(LayerTable::GetMask("Road", "Nope"), 1 << 8);
    EXPECT_EQ(LayerTable::GetMask(), 0);
    // Bit 31 is the sign bit, so this mask is negative; a membership test has to compare with !=
    // 0, not > 0.
    EXPECT_EQ(LayerTable::MaskOf(31), static_cast<int>(0x80000000u));
    EXPECT_EQ(LayerTable::MaskOf(-1), 0);
    EXPECT_FALSE(LayerTable::InMask(LayerTable::IGNORE_RAYCAST, LayerTable::DEFAULT_RAYCAST_LAYERS));
    EXPECT_TRUE(LayerTable::InMask(LayerTable::DEFAULT, LayerTable::DEFAULT_RAYCAST_LAYERS));
    EXPECT_TRUE(LayerTable::InMask(31, LayerTable::ALL_LAYERS));
}

} // namespace
} // namespace vel
