#pragma once

#include <string>

#include "game/localisation/LocalizedRow.h"

namespace vel
{

// Button and title texts of the in-race menus that have no row in the scene label tables.
namespace RaceScreenTexts
{
inline constexpr LocalizedRow PAUSED = {"PAUSED", "DURAKLATILDI", "PAUSIERT", "PAUSE",
                                        "PAUSA",  "PAUSADO",      "EM PAUSA", "ПАУЗА"};
inline constexpr LocalizedRow CONTINUE = {"CONTINUE",  "DEVAM",     "WEITER",    "CONTINUER",
                                          "CONTINUAR", "CONTINUAR", "CONTINUAR", "ПРОДОЛЖИТЬ"};
inline constexpr LocalizedRow RESTART = {"RESTART",   "YENİDEN BAŞLAT", "NEUSTART",  "RECOMMENCER",
                                         "REINICIAR", "REINICIAR",      "RECOMEÇAR", "ЗАНОВО"};
inline constexpr LocalizedRow MENU = {"MENU", "MENÜ", "MENÜ", "MENU", "MENÚ", "MENU", "MENU", "МЕНЮ"};
inline constexpr LocalizedRow ABANDON = {"ABANDON",   "YARIŞTAN ÇIK", "AUFGEBEN", "ABANDONNER",
                                         "ABANDONAR", "ABANDONAR",    "DESISTIR", "СДАТЬСЯ"};
inline constexpr LocalizedRow FREE_NITRO = {"FREE NITRO",    "BEDAVA NITRO",    "GRATIS-NITRO",
                                            "NITRO GRATUIT", "NITRO GRATIS",    "NITRO GRÁTIS",
                                            "NITRO GRÁTIS",  "БЕСПЛАТНОЕ НИТРО"};
// The driving display's captions.
inline constexpr LocalizedRow SCORE = {"SCORE",  "SKOR",   "PUNKTE", "SCORE",
                                       "PUNTOS", "PONTOS", "PONTOS", "ОЧКИ"};
inline constexpr LocalizedRow TIME = {"TIME", "SÜRE", "ZEIT", "TEMPS", "TIEMPO", "TEMPO", "TEMPO", "ВРЕМЯ"};

// The text in the player's language (English for an index outside the table).
std::string Text(const LocalizedRow& aRow);
} // namespace RaceScreenTexts

} // namespace vel
