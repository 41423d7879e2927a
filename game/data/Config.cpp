/*
 * Forwards the graphics switches to the stored player data and packs the online race settings into
 * one shared word, which the getters unpack again.
 */
#include "game/data/Config.h"

#include "game/data/PlayerData.h"

namespace vel::Config
{
namespace
{
std::uint32_t gGameVariant = 0;
} // namespace

namespace Game::Graphics
{
bool MirrorsEnabled()
{
    return PlayerData::Instance().MirrorsEnabled();
}

void SetMirrorsEnabled(bool aValue)
{
    PlayerData::Instance().SetMirrorsEnabled(aValue);
}

bool FloatingDashboardEnabled()
{
    return PlayerData::Instance().FloatingDashboardEnabled();
}

void SetFloatingDashboardEnabled(bool aValue)
{
    PlayerData::Instance().SetFloatingDashboardEnabled(aValue);
}
} // namespace Game::Graphics

namespace Game::Multiplayer
{
void SetGameVariant(EMapType aMapType, std::uint32_t aLapCount)
{
    // eTWO with 3 laps gives 2 + 256 + 196608 = 196866.
    gGameVariant =
        static_cast<std::uint32_t>(aMapType) | (MultiplayerCompatibilityVersion << 8) | (aLapCount << 16);
}

std::uint32_t GameVariant()
{
    return gGameVariant;
}

void SetGameVariatRaw(std::uint32_t aVariant)
{
    gGameVariant = aVariant;
}

EMapType GetMapTypeFromVariant()
{
    const std::uint32_t map = gGameVariant & 0xFF;
    // The word may have been set raw, so other values, including the initial 0, fall back to eONE.
    if (map == 1 || map == 2 || map == 4)
        return static_cast<EMapType>(map);
    return EMapType::eONE;
}

int GetLapCountFromVariant()
{
    // Four bits hold 0 to 15 laps.
    return static_cast<int>((gGameVariant >> 16) & 15);
}
} // namespace Game::Multiplayer

} // namespace vel::Config
