/*
 * Builds the game's run-time messages by picking a template from per-language tables and filling
 * its numbered placeholders. Operations with arguments turn them into text and go through
 * FormatRow, which selects the entry for LanguageIndex and hands it to Format; fixed texts skip
 * that step and come from the message catalogue or straight from a table. Player names first pass
 * through UserName, which bounds, upper-cases and escapes them. GetCarrierModeStrings combines
 * several of these operations into one mission's texts. The state shared by the calls is the
 * language provider; while it is empty, the language comes from PlayerData.
 */
#include "game/localisation/LocalizedStringBuilder.h"

#include "engine/platform/TextUtils.h"
#include "game/data/Config.h"
#include "game/data/PlayerData.h"
#include "game/localisation/LocalisationText.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace vel
{
namespace
{

// Templates: "{0}", "{1}", "{2}" stand for the arguments, in the order the operation takes them.
// Every space of a result stands in its template. Columns as in every table: English, Turkish,
// German, French, Spanish, Portuguese (Brazil), Portuguese (Portugal), Russian.

constexpr LocalizedRow FINISH_LEVEL_BONUS = {"-FINISH {0} SEC. EARLY",   "-{0} SN. ERKEN BİTİR",
                                             "-BEENDE {0}SEK. ZU FRÜH",  "-TERMIER {0}SEC. AVANT",
                                             "-TERMINA {0} SEG. ANTES ", "-FINALIZAR {0} SEG. CEDO",
                                             "-FINALIZAR {0} SEG. CEDO", "-ЗАВЕРШИТЕ НА {0} СЕК РАНЬШЕ"};

// {0} and {1} touch because the unit brings its own leading space: "5", " KM" and "60" give "DRIVE
// 5 KM IN 60 SEC."
constexpr LocalizedRow DRIVE_DISTANCE_IN_TIME = {
    "DRIVE {0}{1} IN {2} SEC.",    "{2} SANİYEDE {0}{1} SÜR",    "FAHRT {0}{1} IN {2} SEK.",
    "CONDUIRE {0}{1} EN {2} SEC.", "CONDUCE {0}{1} EN {2} SEG.", "CONDUZIR {0}{1} EM {2} SEG.",
    "CONDUZIR {0}{1} EM {2} SEG.", "ПРОЙДИТЕ {0}{1} ЗА {2} СЕК."};

// A placeholder's number is the argument's position in the call, not in the sentence. With count
// 10 and time 60 the Turkish entry starts with {1} and reads "60 SANİYEDE 10 ARACI SOLLA".
constexpr LocalizedRow OVERTAKE_VEHICLES_IN_TIME = {
    "OVERTAKE {0} VEHICLES IN {1} SEC.",   "{1} SANİYEDE {0} ARACI SOLLA",
    "{0} FAHRZEUGE IN {1} SEK. ÜBERHOLT",  "RATTRAPER {0} VÉHICULES EN {1} SEC.",
    "ADELANTAR {0} VEHÍCULOS EN {1} SEG.", "ULTRAPASSE {0} VEÍCULOS EM {1} SEG.",
    "ULTRAPASSE {0} VEÍCULOS EM {1} SEG.", "ОБГОНИТЕ {0} АВТО ЗА {1} СЕК."};

// The Spanish unit has two spaces before it; the Russian " CEK." is written in Latin letters.
constexpr LocalizedRow MAKE_POINTS_IN_TIME = {
    "MAKE {0} POINTS IN {1} SEC.",   "{1} SANİYEDE {0} PUAN YAP",     "MACHE {0} PUNKTE IN {1} SEK.",
    "FAITES {0} POINTS EN {1} SEC.", "HAGA {0} PUNTOS EN {1}  SEG.",  "FAÇA {0} PONTOS EM {1} SEG.",
    "FAÇA {0} PONTOS EM {1} SEG.",   "СДЕЛАЙТЕ {0} БАЛЛОВ В {1} CEK."};

// {0} is the red colour tag, {1} the rating; every tail's "[-]" ends the red.
constexpr LocalizedRow VEHICLE_PERFORMANCE_NOT_ENOUGH = {
    "THIS LEVEL NEEDS {0}{1}[-] PERFORMANCE RATING. IT IS IMPOSSIBLE TO PASS THIS LEVEL WITH YOUR CAR.\n\n"
    " DO YOU WANT TO UPGRADE YOUR CAR?",
    "BU BÖLÜM İÇİN  {0}{1}[-] PERFORMANS PUANI GEREKLİ. ŞU ANKİ ARABANIZLA BU BÖLÜMÜ GEÇMEK İMKANSIZ.\n\n"
    " ARACINIZI YÜKSELTMEK İSTER MİSİNİZ?",
    "DIESE EBENE BENÖTIGT {0}{1}[-] LEISTUNGS-BEWERTUNGEN. ES IST NICHT MÖGLICH MIT DEINEM AUTO DIESE "
    "EBENE ZU SCHAFFEN.\n\n MÖCHTEST DU DEIN AUTO UPGRADEN?",
    "CE NIVEAU REQUIERT {0}{1}[-] D'ÉVALUATION DE LA PERFORMANCE. IL EST IMPOSSIBLE DE PASSER CE NIVEAU AVEC "
    "VOTRE VOITURE.\n\n VOULEZ-VOUS AMÉLIORER VOTRE VOITURE?",
    "ESTE NIVEL REQUIERE CALIFICACIÓN DE RENDIMIENTO {0}{1}[-]ES IMPOSIBLE PASAR ESTE NIVEL CON TU COCHE.\n\n"
    " ¿QUIERES MEJORAR TU COCHE?",
    "ESSE NÍVEL PRECISA {0}{1}[-] DA CLASSIFICAÇÃO DE DESEMPENHO. É IMPOSSÍVEL PASSAR ESSE NÍVEL COM SEU "
    "CARRO.\n\nVOCÊ QUER ATUALIZAR SEU CARRO?",
    "ESSE NÍVEL PRECISA {0}{1}[-] DA CLASSIFICAÇÃO DE DESEMPENHO. É IMPOSSÍVEL PASSAR ESSE NÍVEL COM SEU "
    "CARRO.\n\nVOCÊ QUER ATUALIZAR SEU CARRO?",
    "ДАННЫЙ УРОВЕНЬ ТРЕБУЕТ УЛУЧШЕНИЯ РЕЙТИНГ П.ВОДИТЕЛЬНОСТИ {0}{1}[-] УРОВНЯ. ПРОЙТИ НАЭТОТ УРОВЕНЬ НА "
    "ВАШЕЙ МАШИНЕ НЕВОЗМОЖЕН.\n\nВЫ ХОТИТЕ ОБНОВИТЬ СВОЙ АВТОМОБИЛЬ?"};

// By engine layout: inline, V, boxer. "V" and "BOXER" in the Russian texts are Latin letters.
constexpr std::array<LocalizedRow, 3> ENGINE_CYLINDER = {{
    {"INLINE {0} CYLINDER", "SIRALI {0} SİLİNDİR", "INLINE {0} ZYLINDER", "MOTEUR À {0} CYL. EN LIGNE",
     "{0} CILINDROS EN LÍNEA", "{0} CILINDROS EM LINHA", "{0} CILINDROS EM LINHA", "ПРЯМОЙ {0} ЦИЛИНДРА"},
    {"V {0} CYLINDER", "V {0} SİLİNDİR", "V {0} ZYLINDER", "MOTEUR À {0} CYL. EN V", "CILINDRO V{0}",
     "CILINDROS EM V{0}", "CILINDROS EM V{0}", "V- ДВИГАТЕЛЬ{0} ЦИЛИНДР"},
    {"BOXER {0} CYLINDER", "BOKSÖR {0} SİLİNDİR", "BOXER {0} ZYLINDER", "MOTEUR BOXER À {0} CYL.",
     "BOXER {0} CILINDROS", "BOXER {0} CILINDROS", "BOXER {0} CILINDROS", "BOXER ДВИГ. {0} ЦИЛИНДР"},
}};

constexpr LocalizedRow ENGINE_TURBO = {"TURBO CHARGED",  "TURBO ŞARJLI", "TURBO GELADEN", "TURBOCOMPRESSEUR",
                                       "TURBOCOMPRESOR", "TURBO",        "TURBO",         "С ТУРБОНАДДУВОМ"};

constexpr LocalizedRow ENGINE_NON_TURBO = {"NON TURBO",         "TURBOSUZ",  "KEIN TURBO", "SANS TURBO",
                                           "NO TURBOCOMPRESOR", "SEM TURBO", "SEM TURBO",  "НЕ ТУРБО"};

constexpr LocalizedRow GEAR_COUNT = {"{0} - SPEED",      "{0} - KADEME",     "{0} - GANG",
                                     "{0} - VITESSE",    "{0} - VELOCIDAD",  "{0} - VELOCIDADE",
                                     "{0} - VELOCIDADE", "{0} - СТУПЕНЧАТЫЙ"};

constexpr LocalizedRow YOU_HAVE_BEEN_INVITED = {
    "YOU HAVE BEEN INVITED TO RACE WITH USER {0}",
    "{0} KULLANICISI TARAFINDAN YARIŞA DAVET EDİLDİNİZ",
    "SIE WERDEN DAZU EINGELADEN MIT DEM BENUTZER {0} EIN RENNEN ZU MACHEN",
    "VOUS AVEZ ÉTÉ INVITÉ À FAIRE LA COURSE AVEC L'UTILISATEUR {0}",
    "TE HAN INVITADO A COMPETIR CON EL USUARIO {0}",
    "VOCÊ FOI CONVIDADO PARA COMPETIR COM O USUÁRIO {0}",
    "VOCÊ FOI CONVIDADO PARA COMPETIR COM O USUÁRIO {0}",
    "ВЫ ПРИГЛАШЕНЫ НА ГОНКУ С ПОЛЬЗОВАТЕЛЕМ {0}"};

// The Portuguese text has two spaces before "USUÁRIO".
constexpr LocalizedRow PLEASE_WAIT_FOR_CONNECTION = {
    "PLEASE WAIT FOR CONNECTION WITH USER {0}",
    "LÜTFEN {0} KULLANICISI İLE BAĞLANTI KURULMASINI BEKLEYİN",
    "BITTE AUF DIE VERBINDUNG ZUM NUTZER {0} WARTEN",
    "VEUILLEZ ATTENDRE LA CONNEXION AVEC L'UTILISATEUR {0}",
    "ESPERA PARA CONECTARTE CON EL USUARIO {0}",
    "ESPERE A CONEXÃO COM O  USUÁRIO {0}",
    "ESPERE A CONEXÃO COM O  USUÁRIO {0}",
    "ПОЖАЛУЙСТА ДОЖДИТЕСЬ СОЕДИНЕНИЯ С ПОЛЬЗОВАТЕЛЕМ {0}"};

constexpr LocalizedRow WHAT_IS_NEW = {"WHAT IS NEW IN v{0} ?",        "v{0} NELER YENİ ?",
                                      "WAS IST NEU IN v{0} ?",        "QUOI DE NEUF DANS v{0} ?",
                                      "¿QUÉ NOVEDADES HAY EN v{0} ?", "O QUE É NOVO NA v{0} ?",
                                      "O QUE É NOVO NA v{0} ?",       "ЧТО НОВОВО В v{0} ?"};

// The line at the top of the screen while progress lives in memory only.
constexpr LocalizedRow PROGRESS_NOT_SAVED = {
    "PROGRESS IS NOT BEING SAVED",        "İLERLEME KAYDEDİLMİYOR",
    "FORTSCHRITT WIRD NICHT GESPEICHERT", "LA PROGRESSION N'EST PAS ENREGISTRÉE",
    "EL PROGRESO NO SE ESTÁ GUARDANDO",   "O PROGRESSO NÃO ESTÁ SENDO SALVO",
    "O PROGRESSO NÃO ESTÁ SENDO SALVO",   "ПРОГРЕСС НЕ СОХРАНЯЕТСЯ"};

// Returns a reference so that SetLanguageProvider can replace the stored function in place. Being
// a function-local static, it is built on first use, even if that happens during another file's
// static initialisation.
LocalizedStringBuilder::LanguageProvider& Provider()
{
    static LocalizedStringBuilder::LanguageProvider sProvider;
    return sProvider;
}

// One pass over the template: an inserted argument is never scanned for placeholders again.
std::string Format(std::string_view aTemplate, std::initializer_list<std::string_view> aArguments)
{
    std::string result;
    // The extra 32 bytes are only a guess at the arguments' length; the string still grows when
    // they need more.
    result.reserve(aTemplate.size() + 32);
    for (size_t i = 0; i < aTemplate.size(); ++i)
    {
        const char c = aTemplate[i];
        // The bound on i + 2 keeps the look-ahead inside the template. Only a single digit below
        // the argument count matches: with one argument "{0}" is replaced, while "{1}" is copied
        // as it stands. Going byte by byte does not disturb UTF-8, since the bytes of a multi-byte
        // character are never equal to a brace or a digit.
        if (c == '{' && i + 2 < aTemplate.size() && aTemplate[i + 2] == '}' && aTemplate[i + 1] >= '0' &&
            aTemplate[i + 1] < static_cast<char>('0' + aArguments.size()))
        {
            result += *(aArguments.begin() + (aTemplate[i + 1] - '0'));
            // Together with the loop's own increment this skips the three characters of the
            // placeholder.
            i += 2;
        }
        else
        {
            result += c;
        }
    }
    return result;
}

// The argument views may point into temporaries such as std::to_string results. These live until
// the end of the caller's full expression, and the returned string owns its text, so nothing
// refers to them afterwards. The clamped index keeps the row access within its eight entries.
std::string FormatRow(const LocalizedRow& aRow, std::initializer_list<std::string_view> aArguments)
{
    return Format(aRow[LocalizedStringBuilder::LanguageIndex()], aArguments);
}

std::string UserName(std::string_view aUser)
{
    // The order matters. Escaping comes last because doubled brackets would otherwise count
    // towards the name limit, and the cut could split a pair. The name "a[b" becomes "A[B" and
    // then "A[[B", which the label shows as "A[B".
    return EscapeMarkup(UpperCaseForLanguage(LocalizedStringBuilder::ShownUserName(aUser),
                                             LocalizedStringBuilder::LanguageIndex()));
}

} // namespace

std::string LocalizedStringBuilder::ShownUserName(std::string_view aUser)
{
    std::string shown;
    // Counts code points, not bytes, so a two-byte Cyrillic letter uses up one place just as a
    // Latin one does.
    std::size_t characters = 0;
    for (std::size_t at = 0; at < aUser.size();)
    {
        // Decoding also moves the position forward, which is why the loop header has no increment
        // and a skipped control character cannot stall it.
        const char32_t code = TextUtils::NextCodePoint(aUser, at);
        // Line breaks, tabs and other controls would break the box's lines.
        if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            continue;
        // Tested only once another printable character has been read, so a name of exactly 20
        // comes back whole and the 21st triggers the dots. Control characters after the 20th do
        // not count as a cut.
        if (characters == MAX_USER_NAME)
            return shown + "...";
        TextUtils::AppendUtf8(shown, code);
        ++characters;
    }
    return shown;
}

LocalizedStringBuilder::LanguageProvider
LocalizedStringBuilder::SetLanguageProvider(LanguageProvider aProvider)
{
    // Returning the old provider lets a caller put it back when done; the replacement affects the
    // whole process, not just that caller.
    return std::exchange(Provider(), std::move(aProvider));
}

int LocalizedStringBuilder::Language()
{
    // The stored language unless a test or tool installed its own source.
    const LanguageProvider& provider = Provider();
    return provider ? provider() : PlayerData::Instance().Language();
}

int LocalizedStringBuilder::LanguageIndex()
{
    // An index such as -1 or 8 becomes 0 here, so code that indexes a language table should use
    // this value and not Language().
    return ClampLanguage(Language());
}

std::string LocalizedStringBuilder::Message(EMessage aMessage)
{
    return std::string(MessageText(aMessage));
}

std::string_view LocalizedStringBuilder::MessageText(EMessage aMessage)
{
    return MessageCatalogue::Text(aMessage, LanguageIndex());
}

// Fills the outputs in one pass: price, bonus and their captions are set for any mission, while
// the goal text depends on the mission type. Price and bonus are bare numbers, and
// oBonusIsOnlineCredit is passed on for the caller to tell which kind of bonus it is.
void LocalizedStringBuilder::GetCarrierModeStrings(const PlayerData::CarrierInfo& aCarrierInfo,
                                                   std::string& oRaceInfo, std::string& oPriceText,
                                                   std::string& oPrice, std::string& oBonusText,
                                                   std::string& oBonus, bool& oBonusIsOnlineCredit)
{
    using Kind = PlayerData::CarrierInfo::ECarrierInfoType;
    constexpr float KM_PER_MILE = 1.6f;
    // Cleared first because the switch has no default: a type outside its cases leaves the goal
    // empty instead of keeping the caller's earlier text.
    oRaceInfo.clear();
    oPriceText = FinishLevel();
    oPrice = std::to_string(aCarrierInfo.Price);
    oBonus = std::to_string(aCarrierInfo.Bonus);
    oBonusIsOnlineCredit = aCarrierInfo.BonusIsOnlineCredit;

    // The stored distance is divided by 1000 to get kilometres, and by 1.6 more for imperial
    // players: 4000 becomes 4 with " KM", or 2.5 with " MIL".
    float distance = static_cast<float>(aCarrierInfo.Distance) / 1000.0f;
    std::string unit = " KM";
    if (PlayerData::Instance().UnitSystem() == EUnitSystem::eImperial)
    {
        distance /= KM_PER_MILE;
        unit = " MIL";
    }
    const std::string distanceText = TextUtils::FormatFloat(distance, "##.#");
    const std::string timeText = std::to_string(aCarrierInfo.Time);
    oBonusText = FinishLevelBonus(aCarrierInfo.BonusTime);

    switch (aCarrierInfo.Type)
    {
    case Kind::eCheckPoint:
        // The checkpoint goal is a fixed message, so the distance and time texts prepared above go
        // unused for it.
        oRaceInfo = ReachCheckpointsInTime();
        break;
    case Kind::eTime:
        oRaceInfo = DriveDistanceInTime(distanceText, unit, timeText);
        break;
    case Kind::eOvertake:
        // Count holds the vehicles to overtake here, but the points to score in the point-based
        // case below.
        oRaceInfo = OvertakeVehiclesInTime(std::to_string(aCarrierInfo.Count), timeText);
        break;
    case Kind::ePointBased:
        oRaceInfo = MakePointsInTime(std::to_string(aCarrierInfo.Count), timeText);
        break;
    }
}

std::string LocalizedStringBuilder::FinishLevelBonus(int aBonusTime)
{
    // The leading dash belongs to the template: 5 gives "-FINISH 5 SEC. EARLY".
    return FormatRow(FINISH_LEVEL_BONUS, {std::to_string(aBonusTime)});
}

std::string LocalizedStringBuilder::DriveDistanceInTime(std::string_view aDistance, std::string_view aKm,
                                                        std::string_view aTime)
{
    return FormatRow(DRIVE_DISTANCE_IN_TIME, {aDistance, aKm, aTime});
}

std::string LocalizedStringBuilder::OvertakeVehiclesInTime(std::string_view aCount, std::string_view aTime)
{
    return FormatRow(OVERTAKE_VEHICLES_IN_TIME, {aCount, aTime});
}

std::string LocalizedStringBuilder::MakePointsInTime(std::string_view aCount, std::string_view aTime)
{
    return FormatRow(MAKE_POINTS_IN_TIME, {aCount, aTime});
}

std::string LocalizedStringBuilder::GetVehiclePerformanceNotEnough(int aPerformanceRating)
{
    // The colour tag must reach the label as live markup, so it is not escaped as user names are.
    return FormatRow(VEHICLE_PERFORMANCE_NOT_ENOUGH,
                     {Config::Menu::RedColoredTextTag, std::to_string(aPerformanceRating)});
}

std::string LocalizedStringBuilder::EngineCylinder(int aCount, int aType)
{
    // Guards the array access below, as aType is a plain int from the caller. A count of 6 with
    // type 1 gives "V 6 CYLINDER" in English and "CILINDRO V6" in Spanish.
    if (aType < 0 || aType >= static_cast<int>(ENGINE_CYLINDER.size()))
        return {};
    return FormatRow(ENGINE_CYLINDER[aType], {std::to_string(aCount)});
}

std::string LocalizedStringBuilder::EngineType(bool aIsTurbo)
{
    // These rows have no placeholders, so the entry is copied without a pass through Format.
    return std::string((aIsTurbo ? ENGINE_TURBO : ENGINE_NON_TURBO)[LanguageIndex()]);
}

std::string LocalizedStringBuilder::GearCount(int aCount)
{
    return FormatRow(GEAR_COUNT, {std::to_string(aCount)});
}

std::string LocalizedStringBuilder::YouHaveBeenInvited(std::string_view aUser)
{
    // UserName has already escaped the name, and Format does not rescan what it inserts, so a name
    // containing "{0}" stays literal.
    return FormatRow(YOU_HAVE_BEEN_INVITED, {UserName(aUser)});
}

std::string LocalizedStringBuilder::PleaseWaitForConnection(std::string_view aUser)
{
    return FormatRow(PLEASE_WAIT_FOR_CONNECTION, {UserName(aUser)});
}

std::string LocalizedStringBuilder::ProgressNotSaved()
{
    return std::string(PROGRESS_NOT_SAVED[LanguageIndex()]);
}

std::string LocalizedStringBuilder::WhatIsNew(std::string_view aVersion)
{
    // The template supplies the "v", so pass the bare number: "1.2" gives "WHAT IS NEW IN v1.2 ?".
    return FormatRow(WHAT_IS_NEW, {aVersion});
}

} // namespace vel
