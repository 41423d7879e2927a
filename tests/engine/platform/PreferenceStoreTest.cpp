/*
 * Tests the preference stores at three levels. A parameterised contract runs the same steps on the
 * in-memory and the SQLite store, one test covers the shared instance, and the rest take the
 * SQLite store through reopening, a killed process, damaged files, a lock and an unusable folder.
 * Many of these close one store, change the file with plain file access or a raw SQLite
 * connection, and then open another store on the same path. Each test has its own temporary
 * folder, so no database file is shared between tests.
 */
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vel
{
namespace
{
// A file that cannot be opened reads as an empty string, so callers that need content have to
// check for it.
std::string ReadAll(const std::filesystem::path& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::filesystem::path& aPath, std::string_view aBytes)
{
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    out.write(aBytes.data(), static_cast<std::streamsize>(aBytes.size()));
}

// Finds the damaged databases that a store has renamed. Their side files carry the same
// ".corrupt-" mark and are left out, so the count equals the number of databases moved. The result
// is sorted because directory order is unspecified.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& aFolder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(aFolder))
    {
        const std::string name = entry.path().filename().string();
        const bool sideFile = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.find(".corrupt-") != std::string::npos && !sideFile)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Reads one value straight from a database file, bypassing the store.
std::optional<std::string> ReadRaw(const std::filesystem::path& aPath, const std::string& aKey)
{
    // A failed open, a missing table and a missing key all end as nullopt. The calls to finalize
    // and close run on each of these paths; SQLite accepts null in both, and a failed open can
    // still hand back a handle that needs closing.
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(aPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK)
        {
            // Length -1 binds up to the first NUL, so a key with a NUL inside cannot be looked up
            // here.
            sqlite3_bind_text(statement, 1, aKey.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

using StoreFactory = std::function<std::unique_ptr<IPreferenceStoreInterface>(const std::filesystem::path&)>;

// The parameter pairs a name, used as the test's suffix, with a factory for the store. A new
// implementation joins the contract by adding one pair to the instantiation below.
class PreferenceStoreContract : public ::testing::TestWithParam<std::pair<const char*, StoreFactory>>
{
protected:
    test::TempFolder mFolder;
    // Needs mFolder to be declared first: the factory uses its path, and in reverse order of
    // destruction the store goes before its folder is removed.
    std::unique_ptr<IPreferenceStoreInterface> mStore = GetParam().second(mFolder / "prefs.db");
};

TEST_P(PreferenceStoreContract, RoundTripsOverwritesAndDeletes)
{
    struct Case
    {
        std::string key;
        std::string value;
    };
    // Awkward keys and values that must come back unchanged. The explicit lengths 7 and 3 keep the
    // embedded NULs; without them the strings would end at "nul" and "a".
    const std::vector<Case> cases = {
        {"Money", "1500"},
        {"empty", ""},
        {"", "value under an empty key"},
        {"quote'key\"", "line\nbreak and \t tab"},
        {"utf8", "İstanbul ığdır Привет 🚗"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    // Everything is written before anything is read, so two keys that the store wrongly treats as
    // one would show up as an overwritten value.
    for (const Case& entry : cases)
        ASSERT_TRUE(mStore->SetString(entry.key, entry.value)) << entry.key;
    for (const Case& entry : cases)
    {
        EXPECT_TRUE(mStore->HasKey(entry.key)) << entry.key;
        EXPECT_EQ(mStore->GetString(entry.key), entry.value) << entry.key;
    }

    EXPECT_TRUE(mStore->SetString("Money", "2000"));
    EXPECT_EQ(mStore->GetString("Money"), "2000");

    EXPECT_FALSE(mStore->HasKey("missing"));
    EXPECT_EQ(mStore->GetString("missing"), std::nullopt);

    EXPECT_TRUE(mStore->DeleteKey("Money"));
    EXPECT_FALSE(mStore->HasKey("Money"));
    EXPECT_TRUE(mStore->DeleteKey("Money")); // deleting nothing is not a failure
    EXPECT_TRUE(mStore->HasKey("utf8"));

    EXPECT_TRUE(mStore->DeleteAll());
    for (const Case& entry : cases)
        EXPECT_FALSE(mStore->HasKey(entry.key)) << entry.key;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(
        std::make_pair("InMemory", StoreFactory([](const std::filesystem::path&)
                                                    -> std::unique_ptr<IPreferenceStoreInterface>
                                                { return std::make_unique<InMemoryPreferenceStore>(); })),
        std::make_pair("Sqlite", StoreFactory([](const std::filesystem::path& aPath)
                                                  -> std::unique_ptr<IPreferenceStoreInterface>
                                              { return std::make_unique<SqlitePreferenceStore>(aPath); }))),
    [](const auto& aInfo) { return std::string(aInfo.param.first); });

TEST(PreferenceStore, InstanceIsInMemoryUntilReplaced)
{
    test::TempFolder folder;
    // Null brings back the in-memory default, so the test does not depend on what ran before it.
    PreferenceStore::SetInstance(nullptr);
    EXPECT_NE(dynamic_cast<InMemoryPreferenceStore*>(&PreferenceStore::Instance()), nullptr);

    PreferenceStore::SetInstance(std::make_shared<SqlitePreferenceStore>(folder / "prefs.db"));
    EXPECT_TRUE(PreferenceStore::Instance().SetString("k", "v"));
    EXPECT_NE(dynamic_cast<SqlitePreferenceStore*>(&PreferenceStore::Instance()), nullptr);

    // The default that returns is empty: the key written through the SQLite store is not copied
    // over.
    PreferenceStore::SetInstance(nullptr);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("k"));
}

class SqlitePreferenceStoreTest : public ::testing::Test
{
protected:
    std::filesystem::path DbPath() const { return mFolder / "prefs.db"; }

    test::TempFolder mFolder;
};

// The inner scope destroys the first store, so the second one can take the values only from the
// file. Gold is written twice to show that the last value is the one kept.
TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening)
{
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SetString("Gold", "12"));
        EXPECT_TRUE(store.SetString("Gold", "13"));
        EXPECT_TRUE(store.SetString("Name", "Ayşe"));
    }
    SqlitePreferenceStore store(DbPath());
    EXPECT_EQ(store.GetString("Gold"), "13");
    EXPECT_EQ(store.GetString("Name"), "Ayşe");
    EXPECT_TRUE(store.MovedAsidePath().empty());
}

TEST_F(SqlitePreferenceStoreTest, FileIsInWalModeAndASecondOpenerIsNoLock)
{
    test::LogCapture log;
    SqlitePreferenceStore first(DbPath());
    ASSERT_TRUE(first.SetString("a", "1"));
    // Opened while the first store is still alive. It has to see the first one's write and be able
    // to write itself, without taking the file for damaged or logging a line.
    SqlitePreferenceStore second(DbPath());
    EXPECT_TRUE(second.MovedAsidePath().empty());
    EXPECT_EQ(second.GetString("a"), "1");
    EXPECT_TRUE(second.SetString("b", "2"));
    EXPECT_TRUE(log.Lines().empty());

    // WAL mode is recorded in the database file, so a separate plain connection sees it too.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A child sets a key and is killed the moment the set returns; the parent must find it.
// A store whose table someone dropped starts empty in the same file, and says so once; a fresh
// file says nothing.
TEST_F(SqlitePreferenceStoreTest, ADroppedTableStartsEmptyWithOneLine)
{
    {
        test::LogCapture log;
        SqlitePreferenceStore store(DbPath());
        ASSERT_TRUE(store.SetString("Cash", "900"));
        EXPECT_TRUE(log.Lines().empty());
    }
    // Drops the table with a raw connection, leaving a valid database file that merely lacks it.
    // That is not treated as damage: the store stays on the same file and creates the table again,
    // as the last write shows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE preferences;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // A second capture, so that only lines from this reopening are counted.
    test::LogCapture log;
    SqlitePreferenceStore store(DbPath());
    EXPECT_TRUE(store.IsOpen());
    EXPECT_FALSE(store.GetString("Cash"));
    EXPECT_EQ(log.CountContaining("holds no preferences table"), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(store.SetString("Cash", "1"));
}

// Each round forks a child that writes one key, reports through a pipe and is then killed with
// SIGKILL. No destructor runs in the child, so the value survives only if SetString had already
// handed it to the file. This covers the death of the process, not a loss of power.
TEST_F(SqlitePreferenceStoreTest, SetIsDurableWhenItReturns)
{
    constexpr int ROUNDS = 4;
    for (int round = 0; round < ROUNDS; ++round)
    {
        // The parent closes its copy of the write end, so a child that dies early causes an end of
        // file: read returns 0 and the round fails without waiting for the timeout.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(ready[0]);
            SqlitePreferenceStore store(DbPath());
            const char answer =
                store.SetString("key" + std::to_string(round), "value" + std::to_string(round)) ? 'y' : 'n';
            [[maybe_unused]] const ssize_t wrote = ::write(ready[1], &answer, 1);
            // Keeps the child here until it is killed; if it left this block, it would go on
            // running the test as a second process.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // Waits at most 20000 ms, so a stuck child fails the test instead of hanging it.
        pollfd entry{ready[0], POLLIN, 0};
        char answer = 0;
        const bool answered = ::poll(&entry, 1, 20000) == 1 && ::read(ready[0], &answer, 1) == 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        // Checked after the child is killed and reaped and the pipe is closed, so that a failure
        // leaves neither behind.
        ASSERT_TRUE(answered) << "the child did not report in time";
        ASSERT_EQ(answer, 'y');
        EXPECT_TRUE(WIFSIGNALED(status));

        // Lives until the end of the round, so no SQLite connection of the parent is open at the
        // next fork; SQLite connections must not be carried into a child.
        SqlitePreferenceStore store(DbPath());
        EXPECT_TRUE(store.MovedAsidePath().empty());
        // Checks earlier rounds too: after round 2 the keys key0, key1 and key2 must be there.
        for (int earlier = 0; earlier <= round; ++earlier)
            EXPECT_EQ(store.GetString("key" + std::to_string(earlier)), "value" + std::to_string(earlier));
    }
}

// One way to damage a database. The function gets the path and must leave a non-empty file there
// that the store cannot use.
struct BadFileCase
{
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
};

class SqlitePreferenceStoreBadFile : public ::testing::TestWithParam<BadFileCase>
{
protected:
    test::TempFolder mFolder;
};

TEST_P(SqlitePreferenceStoreBadFile, IsMovedAsideAndStoreStartsEmpty)
{
    const std::filesystem::path path = mFolder / "prefs.db";
    GetParam().spoil(path);
    // Taken before the store opens the file, to compare with the renamed copy later.
    const std::string original = ReadAll(path);
    ASSERT_FALSE(original.empty());

    test::LogCapture log;
    SqlitePreferenceStore store(path);
    ASSERT_TRUE(store.IsOpen());
    // FillDatabase writes key0, so finding it here would mean that data from the damaged file was
    // still in use.
    EXPECT_FALSE(store.HasKey("key0"));
    EXPECT_TRUE(store.SetString("fresh", "1"));

    const auto aside = AsideFiles(mFolder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(store.MovedAsidePath(), aside[0]);
    EXPECT_EQ(ReadAll(aside[0]), original); // kept byte for byte
    EXPECT_EQ(log.CountContaining("SqlitePreferenceStore: " + path.string()), 1u);
    EXPECT_EQ(log.CountContaining("moved to " + aside[0].string()), 1u);

    const std::string name = aside[0].filename().string();
    // The mark ".corrupt-" has 9 characters; what follows is the time stamp, 8 digits, a dash and
    // 6 digits, which makes 15 with the dash at index 8.
    const std::string stamp = name.substr(name.find(".corrupt-") + 9);
    ASSERT_EQ(stamp.size(), 15u) << name; // yyyyMMdd-HHmmss
    EXPECT_EQ(stamp[8], '-');
}

// Writes 400 values of 300 bytes, about 120000 bytes, so the file is far larger than the parts
// that the callers cut off or leave intact. The store is destroyed on return, before the caller
// touches the file.
void FillDatabase(const std::filesystem::path& aPath)
{
    SqlitePreferenceStore store(aPath);
    for (int i = 0; i < 400; ++i)
        store.SetString("key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePreferenceStoreBadFile,
    ::testing::Values(BadFileCase{"Garbage", [](const std::filesystem::path& aPath)
                                  { WriteAll(aPath, "this is not a database, just some text\n"); }},
                      BadFileCase{"TinyFile",
                                  [](const std::filesystem::path& aPath) { WriteAll(aPath, "SQL"); }},
                      BadFileCase{"Truncated",
                                  [](const std::filesystem::path& aPath)
                                  {
                                      FillDatabase(aPath);
                                      // Keeps the first 12288 bytes: the header is still valid,
                                      // but most of the content it refers to is gone.
                                      std::filesystem::resize_file(aPath, 4096 * 3);
                                  }},
                      BadFileCase{"ScrambledPages",
                                  [](const std::filesystem::path& aPath)
                                  {
                                      FillDatabase(aPath);
                                      std::string bytes = ReadAll(aPath);
                                      // Starts after the first 4096 bytes, so the file still
                                      // begins like a proper database and the damage lies further
                                      // in. XOR with a non-zero value changes each byte it
                                      // touches.
                                      for (size_t i = 4096; i < bytes.size(); i += 7)
                                          bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                                      WriteAll(aPath, bytes);
                                  }}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

// The stamp in the new name counts whole seconds and both moves can fall within the same one, so
// the store has to find a free name rather than overwrite the first file. The contents are sorted
// because the test does not rely on the order of the names.
TEST_F(SqlitePreferenceStoreTest, SecondBadFileNeverReplacesTheFirst)
{
    test::LogCapture log;
    WriteAll(DbPath(), "first bad file");
    {
        SqlitePreferenceStore store(DbPath());
    }
    WriteAll(DbPath(), "second bad file");
    {
        SqlitePreferenceStore store(DbPath());
    }
    const auto aside = AsideFiles(mFolder.Path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadAll(aside[0]), ReadAll(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// SQLite finds a write-ahead log by the database's name. One left behind would sit next to the
// fresh database, so it must take the new name together with the file it belongs to.
TEST_F(SqlitePreferenceStoreTest, SideFilesFollowTheMovedFile)
{
    test::LogCapture log;
    WriteAll(DbPath(), "not a database");
    WriteAll(DbPath().string() + "-wal", "stale log");
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_FALSE(store.MovedAsidePath().empty());
        EXPECT_EQ(ReadAll(store.MovedAsidePath().string() + "-wal"), "stale log");
        EXPECT_TRUE(store.SetString("k", "v"));
    }
    SqlitePreferenceStore store(DbPath());
    EXPECT_EQ(store.GetString("k"), "v");
}

// A lock is not damage: the file must be neither moved nor written. The store then reports open
// but not saving, and its writes succeed in memory only. Money reads as 1 in the store while the
// file still holds 777.
TEST_F(SqlitePreferenceStoreTest, LockedDatabaseIsLeftUntouchedAndPlayedFromMemory)
{
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_TRUE(store.SetString("Money", "777"));
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking mode keeps
    // other connections out altogether.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    test::LogCapture log;
    {
        SqlitePreferenceStore store(DbPath());
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.IsSaving());
        EXPECT_TRUE(store.SetString("Money", "1"));
        EXPECT_EQ(store.GetString("Money"), "1");
        EXPECT_TRUE(store.MovedAsidePath().empty());
        EXPECT_EQ(log.CountContaining("plays from memory and saves nothing"), 1u);
    }
    // The lock has to go before ReadRaw can open the file and read from it.
    sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_TRUE(AsideFiles(mFolder.Path()).empty());
    EXPECT_EQ(ReadRaw(DbPath(), "Money"), "777");
}

// The database's parent is a regular file, so it can never be opened. Unlike the locked case there
// is no fallback to memory: writes return false and reads find nothing.
TEST_F(SqlitePreferenceStoreTest, UnusableFolderFailsSoftly)
{
    test::LogCapture log;
    WriteAll(mFolder / "a-file", "x");
    SqlitePreferenceStore store(mFolder / "a-file" / "prefs.db");
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetString("k", "v"));
    EXPECT_EQ(store.GetString("k"), std::nullopt);
    EXPECT_FALSE(store.DeleteAll());
    // Logged once, although several calls fail after the opening.
    EXPECT_EQ(log.CountContaining("SqlitePreferenceStore: cannot open"), 1u);
    EXPECT_EQ(ReadAll(mFolder / "a-file"), "x");
}

} // namespace
} // namespace vel
