/*
 * Checks the operations that build a sentence for the current language, some from fixed texts and
 * some around numbers or names. The builder asks a language provider for the index, and the
 * fixture installs one that returns its own mLanguage, so a test sets that field and then calls.
 * Most tests compare the results with a table of one expected text per language. The rest cover
 * what is inserted, such as long names, markup and placeholders, and which language is used when
 * the index is out of range or no provider is set.
 */
#include "game/localisation/LocalizedStringBuilder.h"
#include "game/data/PlayerData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vel
{
namespace
{

using B = LocalizedStringBuilder;

// The provider captures this fixture, so it must not stay installed after the test. Setting a
// provider returns the former one, which is kept in mOld and put back at the end.
class LocalizedStringBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mOld = B::SetLanguageProvider([this] { return mLanguage; });
    }
    void TearDown() override { B::SetLanguageProvider(std::move(mOld)); }

    // The provider reads this on each call, so a write takes effect without installing anything
    // again.
    int mLanguage = 0;
    B::LanguageProvider mOld;
};

// One row per language: the expected text of an operation called with fixed arguments.
using Expected = std::array<const char*, LANGUAGE_COUNT>;

// aLanguage must be the fixture's mLanguage, because writing it is what changes the provider's
// answer before each call. The field is left at the last language, so code after this helper sets
// it again before relying on it. aExpected is in language index order.
void ExpectPerLanguage(int& aLanguage, const std::function<std::string()>& aCall, const Expected& aExpected)
{
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        aLanguage = language;
        EXPECT_EQ(aCall(), aExpected[language]) << "language " << language;
    }
}

TEST_F(LocalizedStringBuilderTest, FinishLevelBonusPutsTheNumberWhereEachLanguageWantsIt)
{
    // The number sits inside the phrase, and the spacing around it belongs to each language: "12
    // SEC." in English but "12SEK." in German.
    ExpectPerLanguage(mLanguage, [] { return B::FinishLevelBonus(12); },
                      {"-FINISH 12 SEC. EARLY", "-12 SN. ERKEN BİTİR", "-BEENDE 12SEK. ZU FRÜH",
                       "-TERMIER 12SEC. AVANT", "-TERMINA 12 SEG. ANTES ", "-FINALIZAR 12 SEG. CEDO",
                       "-FINALIZAR 12 SEG. CEDO", "-ЗАВЕРШИТЕ НА 12 СЕК РАНЬШЕ"});
}

TEST_F(LocalizedStringBuilderTest, DriveDistanceInTimeJoinsDistanceAndUnitAndPutsTurkishTimeFirst)
{
    // The unit brings its own leading blank: "2.5" and " KM" are joined directly into "2.5 KM". It
    // is inserted as given in each language.
    ExpectPerLanguage(mLanguage, [] { return B::DriveDistanceInTime("2.5", " KM", "60"); },
                      {"DRIVE 2.5 KM IN 60 SEC.", "60 SANİYEDE 2.5 KM SÜR", "FAHRT 2.5 KM IN 60 SEK.",
                       "CONDUIRE 2.5 KM EN 60 SEC.", "CONDUCE 2.5 KM EN 60 SEG.",
                       "CONDUZIR 2.5 KM EM 60 SEG.", "CONDUZIR 2.5 KM EM 60 SEG.",
                       "ПРОЙДИТЕ 2.5 KM ЗА 60 СЕК."});
}

TEST_F(LocalizedStringBuilderTest, OvertakeVehiclesInTimeFollowsEachWordOrder)
{
    // The two values differ so that a swap would show. Turkish puts the second argument first: "90
    // SANİYEDE 30 ARACI SOLLA".
    ExpectPerLanguage(mLanguage, [] { return B::OvertakeVehiclesInTime("30", "90"); },
                      {"OVERTAKE 30 VEHICLES IN 90 SEC.", "90 SANİYEDE 30 ARACI SOLLA",
                       "30 FAHRZEUGE IN 90 SEK. ÜBERHOLT", "RATTRAPER 30 VÉHICULES EN 90 SEC.",
                       "ADELANTAR 30 VEHÍCULOS EN 90 SEG.", "ULTRAPASSE 30 VEÍCULOS EM 90 SEG.",
                       "ULTRAPASSE 30 VEÍCULOS EM 90 SEG.", "ОБГОНИТЕ 30 АВТО ЗА 90 СЕК."});
}

TEST_F(LocalizedStringBuilderTest, MakePointsInTimeKeepsTheSpanishDoubleSpaceAndTheLatinRussianUnit)
{
    ExpectPerLanguage(mLanguage, [] { return B::MakePointsInTime("5000", "120"); },
                      {"MAKE 5000 POINTS IN 120 SEC.", "120 SANİYEDE 5000 PUAN YAP",
                       "MACHE 5000 PUNKTE IN 120 SEK.", "FAITES 5000 POINTS EN 120 SEC.",
                       "HAGA 5000 PUNTOS EN 120  SEG.", "FAÇA 5000 PONTOS EM 120 SEG.",
                       "FAÇA 5000 PONTOS EM 120 SEG.", "СДЕЛАЙТЕ 5000 БАЛЛОВ В 120 CEK."});
    mLanguage = 7;
    // Cyrillic letters that look the same have other bytes, so this search would fail if the unit
    // were retyped in them.
    EXPECT_NE(B::MakePointsInTime("1", "2").find(" CEK."), std::string::npos); // Latin C, E, K
}

TEST_F(LocalizedStringBuilderTest, VehiclePerformanceNotEnoughShowsTheRatingInRed)
{
    mLanguage = 0;
    EXPECT_EQ(
        B::GetVehiclePerformanceNotEnough(250),
        "THIS LEVEL NEEDS [ff0000]250[-] PERFORMANCE RATING. IT IS IMPOSSIBLE TO PASS THIS LEVEL WITH YOUR "
        "CAR.\n\n DO YOU WANT TO UPGRADE YOUR CAR?");
    // One pair per language in index order, split right after the number. Only the beginning of
    // each sentence is pinned here; the full text is compared for English alone.
    const std::vector<std::pair<std::string, std::string>> leadAndTailStart = {
        {"THIS LEVEL NEEDS [ff0000]250", "[-] PERFORMANCE"},
        {"BU BÖLÜM İÇİN  [ff0000]250", "[-] PERFORMANS"},
        {"DIESE EBENE BENÖTIGT [ff0000]250", "[-] LEISTUNGS-"},
        {"CE NIVEAU REQUIERT [ff0000]250", "[-] D'ÉVALUATION"},
        {"ESTE NIVEL REQUIERE CALIFICACIÓN DE RENDIMIENTO [ff0000]250", "[-]ES IMPOSIBLE"},
        {"ESSE NÍVEL PRECISA [ff0000]250", "[-] DA CLASSIFICAÇÃO"},
        {"ESSE NÍVEL PRECISA [ff0000]250", "[-] DA CLASSIFICAÇÃO"},
        {"ДАННЫЙ УРОВЕНЬ ТРЕБУЕТ УЛУЧШЕНИЯ РЕЙТИНГ П.ВОДИТЕЛЬНОСТИ [ff0000]250", "[-] УРОВНЯ"},
    };
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        mLanguage = language;
        const std::string text = B::GetVehiclePerformanceNotEnough(250);
        const auto& [lead, tail] = leadAndTailStart[language];
        // A match at position 0 means the text starts with lead and tail, which also proves that
        // the colour closes directly after the number.
        EXPECT_EQ(text.rfind(lead + tail, 0), 0u) << "language " << language << ": " << text;
        EXPECT_NE(text.find("\n\n"), std::string::npos) << "language " << language;
    }
    mLanguage = 0;
    // A negative rating is printed as it is. The 28 characters are 17 for "THIS LEVEL NEEDS ", 8
    // for the colour tag, 2 for "-3" and 1 for the bracket.
    EXPECT_EQ(B::GetVehiclePerformanceNotEnough(-3).substr(0, 28), "THIS LEVEL NEEDS [ff0000]-3[");
}

TEST_F(LocalizedStringBuilderTest, EngineCylinderByLayout)
{
    // mType picks the layout: 0 is inline, 1 is V and 2 is boxer. Values on either side of that
    // range give an empty text in each language.
    struct Case
    {
        int mType;
        Expected mTexts;
    };
    const Case cases[] = {
        {0,
         {"INLINE 4 CYLINDER", "SIRALI 4 SİLİNDİR", "INLINE 4 ZYLINDER", "MOTEUR À 4 CYL. EN LIGNE",
          "4 CILINDROS EN LÍNEA", "4 CILINDROS EM LINHA", "4 CILINDROS EM LINHA", "ПРЯМОЙ 4 ЦИЛИНДРА"}},
        {1,
         {"V 4 CYLINDER", "V 4 SİLİNDİR", "V 4 ZYLINDER", "MOTEUR À 4 CYL. EN V", "CILINDRO V4",
          "CILINDROS EM V4", "CILINDROS EM V4", "V- ДВИГАТЕЛЬ4 ЦИЛИНДР"}},
        {2,
         {"BOXER 4 CYLINDER", "BOKSÖR 4 SİLİNDİR", "BOXER 4 ZYLINDER", "MOTEUR BOXER À 4 CYL.",
          "BOXER 4 CILINDROS", "BOXER 4 CILINDROS", "BOXER 4 CILINDROS", "BOXER ДВИГ. 4 ЦИЛИНДР"}},
        {3, {"", "", "", "", "", "", "", ""}},
        {-1, {"", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases)
        ExpectPerLanguage(
            mLanguage, [&] { return B::EngineCylinder(4, c.mType); }, c.mTexts);

    // A second cylinder count shows that the number is really inserted and not part of the stored
    // text, also where it follows the V directly.
    mLanguage = 0;
    EXPECT_EQ(B::EngineCylinder(8, 1), "V 8 CYLINDER");
    mLanguage = 4;
    EXPECT_EQ(B::EngineCylinder(8, 1), "CILINDRO V8");
    mLanguage = 7;
    EXPECT_EQ(B::EngineCylinder(8, 1), "V- ДВИГАТЕЛЬ8 ЦИЛИНДР");
    // One byte is enough to tell the scripts apart, since a Cyrillic letter takes two bytes in
    // UTF-8.
    EXPECT_EQ(B::EngineCylinder(8, 1).substr(0, 1), "V"); // Latin V
}

TEST_F(LocalizedStringBuilderTest, EngineTypeAndGearCount)
{
    ExpectPerLanguage(mLanguage, [] { return B::EngineType(true); },
                      {"TURBO CHARGED", "TURBO ŞARJLI", "TURBO GELADEN", "TURBOCOMPRESSEUR", "TURBOCOMPRESOR",
                       "TURBO", "TURBO", "С ТУРБОНАДДУВОМ"});
    ExpectPerLanguage(mLanguage, [] { return B::EngineType(false); },
                      {"NON TURBO", "TURBOSUZ", "KEIN TURBO", "SANS TURBO", "NO TURBOCOMPRESOR", "SEM TURBO",
                       "SEM TURBO", "НЕ ТУРБО"});
    ExpectPerLanguage(mLanguage, [] { return B::GearCount(6); },
                      {"6 - SPEED", "6 - KADEME", "6 - GANG", "6 - VITESSE", "6 - VELOCIDAD",
                       "6 - VELOCIDADE", "6 - VELOCIDADE", "6 - СТУПЕНЧАТЫЙ"});
    mLanguage = 0;
    // Zero and negative counts are not rejected or clamped; the number is simply put in front.
    EXPECT_EQ(B::GearCount(-5), "-5 - SPEED");
    EXPECT_EQ(B::GearCount(0), "0 - SPEED");
}

TEST_F(LocalizedStringBuilderTest, InvitationsUpperCaseTheNameByTheLanguage)
{
    // The name is capitalised by the rules of the shown language, so "vika" becomes "VİKA" with a
    // dotted capital in Turkish and "VIKA" elsewhere.
    ExpectPerLanguage(mLanguage, [] { return B::YouHaveBeenInvited("vika"); },
                      {"YOU HAVE BEEN INVITED TO RACE WITH USER VIKA",
                       "VİKA KULLANICISI TARAFINDAN YARIŞA DAVET EDİLDİNİZ",
                       "SIE WERDEN DAZU EINGELADEN MIT DEM BENUTZER VIKA EIN RENNEN ZU MACHEN",
                       "VOUS AVEZ ÉTÉ INVITÉ À FAIRE LA COURSE AVEC L'UTILISATEUR VIKA",
                       "TE HAN INVITADO A COMPETIR CON EL USUARIO VIKA",
                       "VOCÊ FOI CONVIDADO PARA COMPETIR COM O USUÁRIO VIKA",
                       "VOCÊ FOI CONVIDADO PARA COMPETIR COM O USUÁRIO VIKA",
                       "ВЫ ПРИГЛАШЕНЫ НА ГОНКУ С ПОЛЬЗОВАТЕЛЕМ VIKA"});
    ExpectPerLanguage(mLanguage, [] { return B::PleaseWaitForConnection("ılgaz"); },
                      {"PLEASE WAIT FOR CONNECTION WITH USER ILGAZ",
                       "LÜTFEN ILGAZ KULLANICISI İLE BAĞLANTI KURULMASINI BEKLEYİN",
                       "BITTE AUF DIE VERBINDUNG ZUM NUTZER ILGAZ WARTEN",
                       "VEUILLEZ ATTENDRE LA CONNEXION AVEC L'UTILISATEUR ILGAZ",
                       "ESPERA PARA CONECTARTE CON EL USUARIO ILGAZ", "ESPERE A CONEXÃO COM O  USUÁRIO ILGAZ",
                       "ESPERE A CONEXÃO COM O  USUÁRIO ILGAZ",
                       "ПОЖАЛУЙСТА ДОЖДИТЕСЬ СОЕДИНЕНИЯ С ПОЛЬЗОВАТЕЛЕМ ILGAZ"});
    mLanguage = 7;
    EXPECT_EQ(B::YouHaveBeenInvited("саша"), "ВЫ ПРИГЛАШЕНЫ НА ГОНКУ С ПОЛЬЗОВАТЕЛЕМ САША");
    mLanguage = 0;
    // An empty name is accepted and leaves the blank before it at the end of the sentence.
    EXPECT_EQ(B::YouHaveBeenInvited(""), "YOU HAVE BEEN INVITED TO RACE WITH USER ");
}

TEST_F(LocalizedStringBuilderTest, InsertedNamesCannotOpenMarkupOrPlaceholders)
{
    mLanguage = 0;
    // The opening brackets of the name are doubled, so it shows as plain characters and cannot
    // colour the rest of the sentence.
    EXPECT_EQ(B::YouHaveBeenInvited("[ff0000]red[-]"),
              "YOU HAVE BEEN INVITED TO RACE WITH USER [[FF0000]RED[[-]");
    // Inserted text is not scanned for placeholders again; otherwise "{0}" inside a name would be
    // replaced in its turn.
    EXPECT_EQ(B::PleaseWaitForConnection("{0}{1}"), "PLEASE WAIT FOR CONNECTION WITH USER {0}{1}");
    EXPECT_EQ(B::WhatIsNew("{0}"), "WHAT IS NEW IN v{0} ?");
}

TEST_F(LocalizedStringBuilderTest, InsertedNamesAreBoundedAndKeepToOneLine)
{
    mLanguage = 0;
    const std::string twenty = "abcdefghijklmnopqrst";
    // A name of 20 characters passes whole, while one of 21 is cut to 20 and gets three dots. Line
    // breaks and tabs are removed without a blank in their place.
    const struct
    {
        std::string mName;
        std::string mShown;
    } cases[] = {
        {twenty, twenty},
        {twenty + "u", twenty + "..."},
        {std::string(5000, 'x'), std::string(B::MAX_USER_NAME, 'x') + "..."},
        {"two\nlines\tand\rmore", "twolinesandmore"},
        {"\xd0\xb1\xd0\xbe\xd0\xb1", "\xd0\xb1\xd0\xbe\xd0\xb1"},
        // A broken byte is shown as the replacement mark, never passed on raw.
        {"a\xff", "a\xef\xbf\xbd"},
    };
    // The message shows at most 40 bytes of the name, which keeps the case with 5000 letters
    // readable.
    for (const auto& c : cases)
        EXPECT_EQ(B::ShownUserName(c.mName), c.mShown) << c.mName.substr(0, 40);
    // Characters are counted after the line break is dropped and before the bracket is doubled:
    // "line" takes 4 and "[ff0000]" takes 8, which leaves 8 letters up to "h". Counting the
    // doubled bracket would lose one more letter.
    EXPECT_EQ(B::YouHaveBeenInvited("line\n[ff0000]" + twenty),
              "YOU HAVE BEEN INVITED TO RACE WITH USER LINE[[FF0000]ABCDEFGH...");
}

TEST_F(LocalizedStringBuilderTest, TheUnsavedProgressLineSpeaksEveryLanguage)
{
    ExpectPerLanguage(mLanguage, [] { return B::ProgressNotSaved(); },
                      {"PROGRESS IS NOT BEING SAVED", "İLERLEME KAYDEDİLMİYOR",
                       "FORTSCHRITT WIRD NICHT GESPEICHERT", "LA PROGRESSION N'EST PAS ENREGISTRÉE",
                       "EL PROGRESO NO SE ESTÁ GUARDANDO", "O PROGRESSO NÃO ESTÁ SENDO SALVO",
                       "O PROGRESSO NÃO ESTÁ SENDO SALVO", "ПРОГРЕСС НЕ СОХРАНЯЕТСЯ"});
}

TEST_F(LocalizedStringBuilderTest, WhatIsNewKeepsTheSmallV)
{
    // The v before the number stays small although the sentence is in capitals, and Turkish starts
    // with it.
    ExpectPerLanguage(mLanguage, [] { return B::WhatIsNew("1.2.9"); },
                      {"WHAT IS NEW IN v1.2.9 ?", "v1.2.9 NELER YENİ ?", "WAS IST NEU IN v1.2.9 ?",
                       "QUOI DE NEUF DANS v1.2.9 ?", "¿QUÉ NOVEDADES HAY EN v1.2.9 ?",
                       "O QUE É NOVO NA v1.2.9 ?", "O QUE É NOVO NA v1.2.9 ?", "ЧТО НОВОВО В v1.2.9 ?"});
}

TEST_F(LocalizedStringBuilderTest, LanguageOutsideTheEightShowsEnglish)
{
    // The last value is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit into an int literal.
    for (const int language : {-1, 8, 9, 1000, -2147483647 - 1})
    {
        mLanguage = language;
        EXPECT_EQ(B::UpdateNeeded(), "UPDATE NEEDED !") << language;
        EXPECT_EQ(B::Yes(), "YES") << language;
        EXPECT_EQ(B::FinishLevelBonus(5), "-FINISH 5 SEC. EARLY") << language;
        EXPECT_EQ(B::YouHaveBeenInvited("ali"), "YOU HAVE BEEN INVITED TO RACE WITH USER ALI") << language;
        // LanguageIndex gives the column that is really used and falls back to 0, while Language
        // still reports the number as the provider gave it.
        EXPECT_EQ(B::LanguageIndex(), 0);
        EXPECT_EQ(B::Language(), language);
    }
}

TEST_F(LocalizedStringBuilderTest, WithoutAProviderTheStoredLanguageIsShown)
{
    // With no provider the builder falls back to the language in PlayerData. TearDown still
    // restores the provider from before the test.
    B::SetLanguageProvider(nullptr);
    // PlayerData is shared by the whole process, so the old value is kept here and written back at
    // the end; otherwise later tests would see German.
    const int stored = PlayerData::Instance().Language();
    PlayerData::Instance().SetLanguage(2);
    EXPECT_EQ(B::Language(), 2);
    EXPECT_EQ(B::No(), "NEIN");
    PlayerData::Instance().SetLanguage(stored);
}

TEST_F(LocalizedStringBuilderTest, ALanguageChangeShowsFromTheNextCall)
{
    mLanguage = 0;
    // This is an own string, so it keeps the English text after the switch; only a new call gives
    // the German one.
    const std::string before = B::Instance().Cancel();
    mLanguage = 2;
    EXPECT_EQ(before, "CANCEL");
    EXPECT_EQ(B::Instance().Cancel(), "STORNIEREN");
}

// The shared cells that the catalogue asserts.
TEST_F(LocalizedStringBuilderTest, SharedTexts)
{
    struct Case
    {
        // A plain function pointer is enough because the listed operations are static and take no
        // arguments.
        std::string (*mOperation)();
        int mLanguage;
        const char* mText;
    };
    const Case cases[] = {
        {&B::Crahsed, 2, "CRASHED !"},
        {&B::Reset, 2, "RESET"},
        {&B::Level, 2, "NIVEAU"},
        {&B::Level, 3, "NIVEAU"},
        {&B::Invitation, 3, "INVITATION"},
        {&B::No, 4, "NO"},
        {&B::Ok, 1, "TAMAM"},
        {&B::Done, 1, "TAMAM"},
        {&B::Done, 4, "LISTO"},
        {&B::Ready, 4, "LISTO"},
        {&B::Done, 5, "PRONTO"},
        {&B::Ready, 6, "PRONTO"},
        {&B::Cancel, 4, "CANCELAR"},
        {&B::Cancel, 5, "CANCELAR"},
        {&B::Calibrate, 4, "CALIBRAR"},
        {&B::Cancelled, 4, "CANCELADO"},
        {&B::Waiting, 4, "ESPERANDO..."},
        {&B::Waiting, 6, "ESPERANDO..."},
        {&B::SearchingOpponent, 1, "RAKİP ARANIYOR"},
        {&B::Yes, 4, "SÍ"},
        {&B::Yes, 7, "ДА"},
        {&B::No, 5, "NÃO"},
        {&B::No, 7, "НЕТ"},
        {&B::LeaveToReadPrivacy, 0, "YOU ARE LEAVING GAME TO READ PRIVACY POLICY ON YOUR BROWSER."},
        {&B::DoYouWantToContinue, 0, "DO YOU WANT TO CONTIUNE?"},
        {&B::FinishLevel, 0, "-FINISH LEVEL"},
        {&B::ReachCheckpointsInTime, 0, "REACH CHECKPOINTS IN TIME"},
        {&B::YourDailyBonisIsReady, 5, "Seu bônus diário está pronto!"},
        {&B::YourDailyBonisIsReady, 6, "O seu bónus diário está pronto!"},
        {&B::ThankYouForPlayingVelocitra, 0, "THANK YOU FOR PLAYING VELOCITRA."},
    };
    for (const Case& c : cases)
    {
        mLanguage = c.mLanguage;
        EXPECT_EQ(c.mOperation(), c.mText) << "language " << c.mLanguage;
    }
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        // The English text is used in seven languages; Turkish alone has its own word.
        mLanguage = language;
        EXPECT_EQ(B::Ok(), language == 1 ? "TAMAM" : "OK");
    }
    mLanguage = 1;
    // MessageCatalogueTest expects a line break in at least one language for the message of this
    // name, but the Turkish text must stay on one line.
    EXPECT_EQ(B::SearchingOpponent().find('\n'), std::string::npos);
}

} // namespace
} // namespace vel
