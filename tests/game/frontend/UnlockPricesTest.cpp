/*
 * Buys each unlock of a price table in turn and checks what it costs, what it grants and what is
 * stored. A row holds the button to press, the level to choose first, the price and the flag that
 * tells whether the unlock is owned, so one loop serves the whole table. The level matters because
 * the evening and night buttons sell a different unlock on each track. Player data and the
 * scenario are singletons, so a row starts from a fresh player and sets level and cash before it
 * presses.
 */
#include "engine/core/GameObject.h"
#include "game/data/GameScenario.h"
#include "game/data/GameStats.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/frontend/menu/MenuPurchaseManager.h"
#include "support/EngineFixture.h"
#include "support/GarageMenuStandIn.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace vel::test
{
namespace
{

struct UnlockRow
{
    const char* Name;
    const char* Level; // the track chosen on the track screen, for the light unlocks
    // A plain function pointer, so the lambdas in the table can capture nothing and are handed the
    // shop as an argument.
    void (*Press)(MenuPurchaseManager&);
    int Price;
    // A pointer to a const member function, called on the current player as (Data().*row.Flag)().
    bool (PlayerData::*Flag)() const;
};

// The shop's price list as the lock widgets show it.
const std::array<UnlockRow, 8> ROWS = {{
    {"Desert track", "Highway", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseDesertClicked(); }, 4000,
     &PlayerData::DesertTrackEnabled},
    {"City track", "Highway", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseCityClicked(); }, 8000,
     &PlayerData::CityTrackEnabled},
    {"Highway evening", "Highway", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseEvenningClicked(); },
     2000, &PlayerData::HighwayEveningEnabled},
    {"Desert evening", "Desert", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseEvenningClicked(); }, 4000,
     &PlayerData::DesertEveningEnabled},
    {"City evening", "City", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseEvenningClicked(); }, 8000,
     &PlayerData::CityEveningEnabled},
    {"Highway midnight", "Highway", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseNightClicked(); }, 4000,
     &PlayerData::HighwayNightEnabled},
    {"Desert midnight", "Desert", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseNightClicked(); }, 8000,
     &PlayerData::DesertNightEnabled},
    {"City midnight", "City", [](MenuPurchaseManager& aShop) { aShop.OnPurchaseNightClicked(); }, 16000,
     &PlayerData::CityNightEnabled},
}};

class UnlockPricesTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        mStore = InstallFreshPlayer();
        mShop = GameObject::Create("Menu")->AddComponent<MenuPurchaseManager>();
        Step(1);
    }

    static PlayerData& Data() { return PlayerData::Instance(); }

    // Counts over the whole table, so a result of 1 together with the row's own flag proves that
    // no other unlock came along.
    int Owned() const
    {
        int owned = 0;
        for (const UnlockRow& row : ROWS)
            owned += (Data().*row.Flag)() ? 1 : 0;
        return owned;
    }

    std::shared_ptr<MemoryStore> mStore;
    MenuPurchaseManager* mShop = nullptr;
};

// One short of the price is refused; the price itself buys the row's unlock and no other, and
// the unlock, the cash and the money spent are on the disk.
TEST_F(UnlockPricesTest, EachUnlockCostsItsOwnPriceAndCashEqualToItIsEnough)
{
    for (const UnlockRow& row : ROWS)
    {
        SCOPED_TRACE(row.Name);
        // Without a new player for each row, the unlocks of earlier rows would still be counted by
        // Owned.
        InstallFreshPlayer();
        GameScenario::Instance().SetLevel(row.Level);
        // For a price of 4000 this is 3999: the press must leave both the unlocks and the 3999
        // untouched.
        Data().SetCash(row.Price - 1);
        row.Press(*mShop);
        EXPECT_EQ(Owned(), 0);
        EXPECT_EQ(Data().Cash(), row.Price - 1);

        Data().SetCash(row.Price);
        // Starting from 100 shows that the price is added to the sum rather than replacing it: 100
        // + 4000 = 4100.
        Data().GameStat().SetMoneySpend(100);
        row.Press(*mShop);
        PlayerPrefsCryp::ClearCache(); // read back, as the next run of the game would
        EXPECT_TRUE((Data().*row.Flag)());
        EXPECT_EQ(Owned(), 1);
        EXPECT_EQ(Data().Cash(), 0);
        EXPECT_EQ(Data().GameStat().MoneySpend(), 100 + row.Price);
    }
}

TEST_F(UnlockPricesTest, LightButtonsOnAnUnknownTrackDoNothing)
{
    GameScenario::Instance().SetLevel("Moon");
    // More than the dearest unlock at 16000, so a refusal cannot come from a lack of cash.
    Data().SetCash(100000);
    mShop->OnPurchaseEvenningClicked();
    mShop->OnPurchaseNightClicked();
    EXPECT_EQ(Owned(), 0);
    EXPECT_EQ(Data().Cash(), 100000);
}

} // namespace
} // namespace vel::test
