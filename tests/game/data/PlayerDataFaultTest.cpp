/*
 * Checks what happens when the player's store cannot be trusted as it stands: written with other
 * settings, damaged, or holding numbers outside their range. Tests put raw or encrypted text
 * straight into the in-memory Store, then read through PlayerData and compare the result, the log
 * and the store's contents. StoreCheck::Verify decides whether the settings in force fit the
 * store, and has to run before values are used. The later tests cover the typed getters and
 * setters, which share the stored integers with the plain ones.
 */
#include "DataFixture.h"
#include "engine/platform/StorageNotice.h"
#include "game/data/Config.h"
#include "game/data/Cryp.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/SettingsFile.h"
#include "game/data/StoreCheck.h"
#include "game/data/XOREncryptionDecryption.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vel
{
namespace
{
namespace Keys = PlayerDataKeys;

constexpr std::string_view OTHER_SYMBOLS =
    "EMcdKBWbUfsj9-OHuJRSVn3_ZwaXlT46GFekDCv7m18yIN5ztP.QgqArYo02hxLip";

class PlayerDataFaultTest : public test::DataFixture
{
protected:
    void TearDown() override
    {
        // The settings text and the notice are static and would leak into the next test. They are
        // cleared before the base class restores the default store settings and removes the store.
        SettingsFile::SetText("");
        StorageNotice::Clear();
        DataFixture::TearDown();
    }

    // A played store: cash 777, the check entry of the settings in force.
    void PlayWithTheDefaults()
    {
        // Verify has to come first so that the check entry is made while the store is empty. A
        // failed assertion here leaves this helper, not the calling test.
        ASSERT_EQ(StoreCheck::Verify(), StoreCheck::EResult::eCreated);
        PlayerData::Instance().SetCash(777);
        PlayerData::Instance().SetLanguage(3);
        // Without this, later reads could be answered from the cache and would not show whether
        // the stored text can still be decrypted.
        Restart();
    }
};

// The store is read with settings other than those that wrote it.
struct OtherSettings
{
    // The name becomes part of the test's name; settings is the whole text of a settings file,
    // section line included.
    const char* name;
    const char* settings;
};

class StoreWrittenWithOtherSettings : public PlayerDataFaultTest,
                                      public ::testing::WithParamInterface<OtherSettings>
{
};

TEST_P(StoreWrittenWithOtherSettings, IsNoticedBeforeAnyWriteAndNeverOverwritten)
{
    PlayWithTheDefaults();
    // A copy of the complete map, so that an added check entry would be noticed as well as a
    // changed value.
    const std::map<std::string, std::string> before = Store->Values;

    test::LogCapture log;
    SettingsFile::SetText(GetParam().settings);
    StoreSettings::Reconfigure();
    // Cleared after the settings are applied, so a notice found below was raised by Verify.
    StorageNotice::Clear();
    EXPECT_EQ(StoreCheck::Verify(), StoreCheck::EResult::eMismatch);
    EXPECT_EQ(log.Count("StoreCheck: the save file was written with another store password or symbol table"),
              1);
    EXPECT_TRUE(StorageNotice::Raised());
    // The run plays from defaults in memory; nothing reaches the player's store.
    EXPECT_EQ(PlayerData::Instance().Cash(), 1000);
    // The new value can be read back although the player's store stays as it was, so after a
    // mismatch the writes go to another store. This is why the original has to be installed again
    // below.
    PlayerData::Instance().SetCash(5);
    EXPECT_EQ(PlayerData::Instance().Cash(), 5);
    EXPECT_EQ(Store->Values, before);

    // Back on the right settings, every value is there.
    PreferenceStore::SetInstance(Store);
    StoreSettings::RestoreDefaults();
    // The cache still holds cash 5 from the run in memory; it has to go before 777 can be read
    // from the store.
    Restart();
    EXPECT_EQ(StoreCheck::Verify(), StoreCheck::EResult::eMatching);
    EXPECT_EQ(PlayerData::Instance().Cash(), 777);
    EXPECT_EQ(PlayerData::Instance().Language(), 3);
}

// In the two duplicate cases the later password is the one in force, so the store no longer
// matches. The last case shows that this also holds when the section is opened a second time after
// another one.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoreWrittenWithOtherSettings,
    ::testing::Values(
        OtherSettings{"Password", "[store]\npassword = another-valid-password\n"},
        OtherSettings{"SymbolTable", "[store]\nsymbols = EMcdKBWbUfsj9-OHuJRSVn3_ZwaXlT46GFekDCv7m18yIN5"
                                     "ztP.QgqArYo02hxLip\n"},
        // The later of two lines silently won before; now it is reported too.
        OtherSettings{"DuplicateKey", "[store]\npassword = q7vx2ml9r4tz\npassword = secondvalue\n"},
        OtherSettings{"DuplicateSection", "[store]\n[links]\n[store]\npassword = thirdvalue\n"}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(PlayerDataFaultTest, DuplicateSettingsAreReportedWithoutTheirValues)
{
    // Capturing starts before the text is set, so messages from parsing it are included whenever
    // that happens.
    test::LogCapture log;
    SettingsFile::SetText(
        "[store]\npassword = firstsecret\npassword = secondsecret\n[Store]\nnot a line secret\n");
    EXPECT_EQ(SettingsFile::Get().Duplicates(), 2);
    EXPECT_EQ(log.Count("key 'password' of [store] is given again (first at line 2)"), 1);
    EXPECT_EQ(log.Count("section [Store] is given again (first at line 1)"), 1);
    EXPECT_EQ(log.Count("line 5 skipped"), 1);
    // Both passwords and the malformed line contain this word, so one search finds a leak of any
    // of them.
    for (const std::string& line : log.Lines)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(PlayerDataFaultTest, OlderStoreIsTakenOnOnlyWhenItsNumbersReadBack)
{
    // Values written without a prior Verify make a store that has no check entry. As its numbers
    // decrypt with the settings in force, Verify accepts it and adds the entry.
    PlayerData::Instance().SetCash(777);
    PlayerData::Instance().SetGold(40);
    Restart();
    EXPECT_EQ(StoreCheck::Verify(), StoreCheck::EResult::eCreated);
    EXPECT_TRUE(Store->Values.contains(std::string(StoreCheck::KEY)));

    // Back to a store without the entry, but now under another password. The numbers no longer
    // read back, so Verify must report a mismatch and may not add an entry, which would mark the
    // wrong password as right.
    Store->Values.erase(std::string(StoreCheck::KEY));
    ASSERT_TRUE(StoreSettings::SetPassword("another-valid-password"));
    const std::map<std::string, std::string> before = Store->Values;
    EXPECT_EQ(StoreCheck::Verify(), StoreCheck::EResult::eMismatch);
    EXPECT_EQ(Store->Values, before);
}

TEST_F(PlayerDataFaultTest, PasswordAndSymbolTableAreBoundedAndReported)
{
    test::LogCapture log;
    // Exactly at the limit, so this one must be accepted; the first entry of the list below is one
    // character longer and must be refused.
    const std::string longest(StoreSettings::MAX_PASSWORD_LENGTH, 'z');
    EXPECT_TRUE(StoreSettings::SetPassword(longest));
    // The longest password still scrambles every text it is given.
    EXPECT_TRUE(PlayerPrefsCryp::SetString("t", "~~~ \xc3\xbf ok", longest));
    // The text has characters at the upper end of printable ASCII and a two-byte UTF-8 character,
    // and it must come back byte for byte.
    EXPECT_EQ(PlayerPrefsCryp::GetString("t", "", longest), "~~~ \xc3\xbf ok");
    for (const std::string& bad : {std::string(StoreSettings::MAX_PASSWORD_LENGTH + 1, 'z'),
                                   std::string(1000000, 'z'), std::string("with space")})
        EXPECT_FALSE(StoreSettings::SetPassword(bad));
    EXPECT_FALSE(StoreSettings::SetSymbolTable(std::string(1000000, 'a')));
    // A refused password or table leaves the one in force untouched.
    EXPECT_EQ(StoreSettings::Password(), longest);
    EXPECT_EQ(log.Count("StoreSettings: the store password setting"), 3);
    // The message gives the length of the refused table, which keeps a text of a million
    // characters out of the log.
    EXPECT_EQ(log.Count("StoreSettings: the store symbol setting (1000000 characters)"), 1);
    // Handed straight to the store, an overlong password is refused aloud, not silently.
    EXPECT_FALSE(PlayerPrefsCryp::SetInt("k", 1, std::string(200, 'z')));
    EXPECT_EQ(log.Count("cannot be scrambled with a password of 200 characters"), 1);
    EXPECT_FALSE(Store->Values.contains("k"));
}

// Stored texts that were damaged after they were written.
struct DamagedValue
{
    const char* name;
    // Takes a correctly encrypted text and returns the damaged one. It needs at least two symbols,
    // because one of the cases moves the second to the front.
    std::function<std::string(const std::string& aGood)> damage;
};

class DamagedStoredValue : public PlayerDataFaultTest, public ::testing::WithParamInterface<DamagedValue>
{
};

TEST_P(DamagedStoredValue, GivesTheDefaultWithOneLogLineAndStays)
{
    const std::string good = *Cryp::Encrypt("4242", PlayerData::Password());
    const std::string damaged = GetParam().damage(good);
    // Written straight into the map, past the encryption and the cache, as damage on disk would
    // be.
    Store->Values[std::string(Keys::CASH)] = damaged;
    test::LogCapture log;
    EXPECT_EQ(PlayerData::Instance().Cash(), 1000);
    // The second read must give the same default without logging again; the count below covers
    // both reads.
    EXPECT_EQ(PlayerData::Instance().Cash(), 1000);
    EXPECT_EQ(log.Count("the stored value of \"" + std::string(Keys::CASH) + "\" is damaged"), 1);
    // Reading may not repair or overwrite the entry, so the damaged text stays as it was found.
    EXPECT_EQ(Store->Values[std::string(Keys::CASH)], damaged);
}

// Each case breaks one rule. OddLength repeats a symbol already in use, so its length is what is
// wrong. SymbolOutOfItsPlace keeps the length and uses a known symbol, but puts the second one
// where the first belongs.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedStoredValue,
    ::testing::Values(DamagedValue{"OddLength", [](const std::string& aGood) { return aGood + aGood[0]; }},
                      DamagedValue{"SymbolOutsideTheTable",
                                   [](const std::string& aGood) { return "!" + aGood.substr(1); }},
                      DamagedValue{"SymbolOutOfItsPlace", [](const std::string& aGood)
                                   { return aGood.substr(1, 1) + aGood.substr(1); }},
                      DamagedValue{"Empty", [](const std::string&) { return std::string(); }}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST_F(PlayerDataFaultTest, TooManyDamagedValuesAreLoggedOnlyUpToACap)
{
    test::LogCapture log;
    for (int i = 0; i < 500; ++i)
    {
        Store->Values["k" + std::to_string(i)] = "!";
        PlayerPrefsCryp::GetInt("k" + std::to_string(i), 0, PlayerData::Password());
    }
    // At most 20 warnings and one closing line for 500 damaged keys. The closing line must appear
    // once, not again for each further key.
    EXPECT_LE(log.Lines.size(), 21u);
    EXPECT_EQ(log.Count("further warnings like these are not shown"), 1);
}

// Numbers that read back but are outside what the game can use (a tampered store).
struct OutOfRange
{
    std::string_view key;
    const char* stored;
    // Returns double so that integer settings and the fractional sound level fit one table.
    std::function<double()> read;
    double expected;
};

class StoredValueOutOfRange : public PlayerDataFaultTest, public ::testing::WithParamInterface<OutOfRange>
{
};

TEST_P(StoredValueOutOfRange, IsReadAsASoundValueWithOneLogLine)
{
    // The number is encrypted properly, so it decrypts without complaint and the range check is
    // the part under test.
    Store->Values[std::string(GetParam().key)] = *Cryp::Encrypt(GetParam().stored, PlayerData::Password());
    test::LogCapture log;
    EXPECT_DOUBLE_EQ(GetParam().read(), GetParam().expected);
    EXPECT_DOUBLE_EQ(GetParam().read(), GetParam().expected);
    EXPECT_EQ(log.Count("is outside its range"), 1);
}

// The lambdas in the tables call this when a test reads, not when the tables are built, so they
// see the store that the test's own setup installed.
PlayerData& P()
{
    return PlayerData::Instance();
}

// The replacement depends on the setting. Cash of -50 becomes 0, not the default of 1000 that a
// damaged text gives, and a sound level of 7.5 becomes 1.0. The test names pass through CaseName
// because - and . are not allowed in them.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueOutOfRange,
    ::testing::Values(OutOfRange{Keys::CASH, "-50", [] { return P().Cash(); }, 0},
                      OutOfRange{Keys::GOLD, "-1", [] { return P().Gold(); }, 0},
                      OutOfRange{Keys::LAST_MODE_TYPE, "99", [] { return P().LastModeType(); }, 1},
                      OutOfRange{Keys::LANGUAGE, "12", [] { return P().Language(); }, 0},
                      OutOfRange{Keys::CAMERA_MODE, "0", [] { return P().CameraMode(); }, 1},
                      OutOfRange{Keys::SOUND_LEVEL, "7.5", [] { return P().SoundLevel(); }, 1.0}),
    [](const auto& aInfo)
    { return test::CaseName(aInfo.param.key) + "_" + test::CaseName(aInfo.param.stored); });

// The typed settings read the same stored ints, a damaged one falling back as the int does.
struct TypedSetting
{
    std::string_view name;
    std::string_view key;
    const char* stored;
    // Gives the setting as an integer, whatever its enum type, so one table can hold all of them.
    std::function<int()> read;
    int expected;
};

class TypedSettingRead : public PlayerDataFaultTest, public ::testing::WithParamInterface<TypedSetting>
{
};

TEST_P(TypedSettingRead, FollowsTheStoredInt)
{
    Store->Values[std::string(GetParam().key)] = *Cryp::Encrypt(GetParam().stored, PlayerData::Password());
    EXPECT_EQ(GetParam().read(), GetParam().expected);
}

using EControllerType = Config::Game::Controllers::EControllerType;

int View()
{
    return static_cast<int>(P().CameraView());
}
int Units()
{
    return static_cast<int>(P().UnitSystem());
}
int Language()
{
    return static_cast<int>(P().InterfaceLanguage());
}
int Controller()
{
    return static_cast<int>(P().ControllerType());
}
// The flag is not stored under its own key here: it is derived from the controller mode, which the
// table below sets.
int Throttle()
{
    return P().ControllerAutomaticThrottle() ? 1 : 0;
}

// A controller mode holds two things: twice the type, plus 1 for automatic throttle. So 3 is
// buttons with throttle and 4 is the wheel without. Numbers past the end fall back as a pair, 6
// giving tilt and no throttle. For the others, too, a value outside the range gives a fixed
// choice: camera 5 or 0 gives Overhead, units 2 or -1 metric, language 8 English.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedSettingRead,
    ::testing::Values(
        TypedSetting{"CameraInside", Keys::CAMERA_MODE, "3", View, static_cast<int>(ECameraMode::Inside)},
        TypedSetting{"CameraHood", Keys::CAMERA_MODE, "4", View, static_cast<int>(ECameraMode::Hood)},
        TypedSetting{"CameraTooHigh", Keys::CAMERA_MODE, "5", View, static_cast<int>(ECameraMode::Overhead)},
        TypedSetting{"CameraZero", Keys::CAMERA_MODE, "0", View, static_cast<int>(ECameraMode::Overhead)},
        TypedSetting{"UnitsImperial", Keys::UNITS, "1", Units, static_cast<int>(EUnitSystem::eImperial)},
        TypedSetting{"UnitsTooHigh", Keys::UNITS, "2", Units, static_cast<int>(EUnitSystem::eMetric)},
        TypedSetting{"UnitsNegative", Keys::UNITS, "-1", Units, static_cast<int>(EUnitSystem::eMetric)},
        TypedSetting{"LanguageRussian", Keys::LANGUAGE, "7", Language, static_cast<int>(ELanguage::eRussian)},
        TypedSetting{"LanguageTooHigh", Keys::LANGUAGE, "8", Language, static_cast<int>(ELanguage::eEnglish)},
        TypedSetting{"ButtonsType", Keys::CONTROLLER_MODE, "3", Controller,
                     static_cast<int>(EControllerType::eButtons)},
        TypedSetting{"ButtonsThrottle", Keys::CONTROLLER_MODE, "3", Throttle, 1},
        TypedSetting{"WheelType", Keys::CONTROLLER_MODE, "4", Controller,
                     static_cast<int>(EControllerType::eWheel)},
        TypedSetting{"WheelNoThrottle", Keys::CONTROLLER_MODE, "4", Throttle, 0},
        TypedSetting{"ControllerTooHighType", Keys::CONTROLLER_MODE, "6", Controller,
                     static_cast<int>(EControllerType::eTilt)},
        TypedSetting{"ControllerTooHighThrottle", Keys::CONTROLLER_MODE, "6", Throttle, 0}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The typed setters store the ints the settings always stored.
TEST_F(PlayerDataFaultTest, TypedSettersStoreTheSameInts)
{
    PlayerData& data = P();
    data.SetCameraMode(ECameraMode::Hood);
    data.SetUnits(EUnitSystem::eImperial);
    data.SetLanguage(ELanguage::ePortuguesePortugal);
    data.SetControllerMode(EControllerType::eWheel, true);
    EXPECT_EQ(data.CameraMode(), 4);
    EXPECT_EQ(data.Units(), 1);
    EXPECT_EQ(data.Language(), 6);
    // The wheel with throttle is 4 + 1. The call below replaces both parts at once, so buttons
    // without throttle give 2 and nothing of the earlier flag remains.
    EXPECT_EQ(data.ControllerMode(), 5);
    data.SetControllerMode(EControllerType::eButtons, false);
    EXPECT_EQ(data.ControllerMode(), 2);
}

} // namespace
} // namespace vel
