/*
 * Runs one scenario against a table of storage faults: a store seeded with Money 777 and Gold 12
 * must play on from memory without saving while the fault lasts, and show the seeded values again
 * once it is gone. The parameterized test seeds the file, then calls the fault's apply, open and
 * undo in that order. Those steps share the fixture, which records the SQLite connection, child
 * process or mount that a fault created, so that TearDown can release them even when a test stops
 * early. Two separate tests cover nested transactions and the folder lock.
 */
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/StorageNotice.h"

#include "PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vel
{
namespace
{
constexpr const char* DB_NAME = "preferences.db";

// Declared ahead because the callbacks in StoreFault take the fixture, while the fixture itself is
// parameterized on StoreFault.
class StoreFaultFixture;

// One fault the store meets at start or in play. Every case starts from a store holding the
// player's earlier values and checks that they are still on disk once the fault is gone.
struct StoreFault
{
    // Doubles as the suffix of the generated test name, so it must be unique and free of spaces or
    // punctuation.
    const char* name;
    // Brings the fault on; false when this machine cannot (the case is then skipped).
    std::function<bool(StoreFaultFixture&)> apply;
    // Opens the store the way the game would under the fault, and writes one value.
    std::function<std::shared_ptr<IPreferenceStoreInterface>(StoreFaultFixture&)> open;
    // Runs after the test has dropped its store, and must leave the file readable and writable for
    // the reopening that follows.
    std::function<void(StoreFaultFixture&)> undo;
    // Whether the run still sees the earlier values while it plays from memory.
    bool earlierValuesSeen;
};

class StoreFaultFixture : public ::testing::TestWithParam<StoreFault>
{
public:
    std::filesystem::path Disk() const { return mFolder / "disk"; }
    std::filesystem::path DbPath() const { return Disk() / DB_NAME; }

    // Also runs after a skip or a failed ASSERT, when undo was not reached. Each resource is
    // therefore guarded by its own marker, which undo resets where it has already released it.
    void TearDown() override
    {
        PlatformServices::Shutdown();
        Paths::SetDataDir({});
        if (Holder)
        {
            sqlite3_exec(Holder, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(Holder);
        }
        if (Child > 0)
        {
            ::kill(Child, SIGKILL);
            ::waitpid(Child, nullptr, 0);
        }
        // A lazy unmount detaches the disk even if something still has a file open on it, and it
        // has to happen before mFolder is destroyed.
        if (Mounted)
            ::umount2(Disk().c_str(), MNT_DETACH);
        StorageNotice::Clear();
    }

    test::TempFolder mFolder;
    // Non-null while a second connection is open; it may hold an exclusive transaction.
    sqlite3* Holder = nullptr;
    pid_t Child = -1;
    bool Mounted = false;
};

std::shared_ptr<IPreferenceStoreInterface> OpenPlain(StoreFaultFixture& aFixture)
{
    return std::make_shared<SqlitePreferenceStore>(aFixture.DbPath());
}

// Fills what is left of the small disk, so the next byte written fails for want of space.
void FillDisk(const std::filesystem::path& aDisk)
{
    // Writes whole blocks until one fails, then single bytes to use up a last partial block. The
    // loops end only when space runs out, so aDisk must be a small mounted disk, not a normal
    // folder. If the file cannot be opened, fd is -1 and both loops are skipped.
    const int fd = ::open((aDisk / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0)
    {
    }
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0)
    {
    }
    if (fd >= 0)
        ::close(fd);
}

// Each entry lists name, apply, open, undo and earlierValuesSeen, in the order of the fields.
const StoreFault FAULTS[] = {
    {"FullDisk",
     [](StoreFaultFixture& aFixture)
     {
         // A real full disk where a small memory disk can be mounted; else the store's seam.
         std::error_code error;
         std::filesystem::remove_all(aFixture.Disk(), error);
         std::filesystem::create_directories(aFixture.Disk());
         aFixture.Mounted = ::mount("tmpfs", aFixture.Disk().c_str(), "tmpfs", 0, "size=256k") == 0;
         {
             // The folder was emptied and perhaps mounted over, which removes the values the test
             // seeded. They are written again with the same numbers, 777 and 12, because the final
             // checks compare against those. The inner scope closes this store before the disk is
             // filled.
             SqlitePreferenceStore store(aFixture.DbPath());
             store.SetString("Money", "777");
             store.SetString("Gold", "12");
         }
         if (aFixture.Mounted)
             FillDisk(aFixture.Disk());
         return true;
     },
     [](StoreFaultFixture& aFixture) -> std::shared_ptr<IPreferenceStoreInterface>
     {
         auto store = std::make_shared<SqlitePreferenceStore>(aFixture.DbPath());
         // Without a mount the disk has plenty of room, so the store is told to act as if it were
         // full.
         if (!aFixture.Mounted)
             store->SimulateFullDiskAfter(0);
         // A race's worth of writes: the disk fills up inside the transaction.
         PreferenceTransaction transaction;
         // Fifty values of 2000 bytes come to 100,000 bytes, far more than a filled disk can take.
         for (int i = 0; i < 50; ++i)
             store->SetString("stat" + std::to_string(i), std::string(2000, 'v'));
         return store;
     },
     [](StoreFaultFixture& aFixture)
     {
         std::error_code error;
         std::filesystem::remove(aFixture.Disk() / "filler", error);
     },
     true},
    {"FullDiskAfterSomeWrites", [](StoreFaultFixture&) { return true; },
     [](StoreFaultFixture& aFixture) -> std::shared_ptr<IPreferenceStoreInterface>
     {
         auto store = std::make_shared<SqlitePreferenceStore>(aFixture.DbPath());
         // Three writes follow a limit of two, so the failure arrives with the transaction partly
         // done. Neither 778 nor 13 may reach the file, and Games must not exist there afterwards.
         store->SimulateFullDiskAfter(2);
         PreferenceStore::SetInstance(store);
         PreferenceTransaction transaction;
         store->SetString("Money", "778");
         store->SetString("Gold", "13");
         store->SetString("Games", "1");
         return store;
     },
     [](StoreFaultFixture&) {}, true},
    {"LockHeldByAnotherConnection",
     [](StoreFaultFixture& aFixture)
     {
         // BEGIN EXCLUSIVE keeps the database locked until COMMIT, so the store under test cannot
         // even read it; hence earlierValuesSeen is false for this case.
         return sqlite3_open(aFixture.DbPath().c_str(), &aFixture.Holder) == SQLITE_OK &&
                sqlite3_exec(aFixture.Holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr,
                             nullptr, nullptr) == SQLITE_OK;
     },
     OpenPlain,
     [](StoreFaultFixture& aFixture)
     {
         sqlite3_exec(aFixture.Holder, "COMMIT;", nullptr, nullptr, nullptr);
         sqlite3_close(aFixture.Holder);
         aFixture.Holder = nullptr;
     },
     false},
    {"UnreadableFile",
     [](StoreFaultFixture& aFixture)
     {
         // Both folders stay open to everyone, so another user can reach the file and only the
         // file's own permissions refuse the read.
         std::filesystem::permissions(aFixture.mFolder.Path(), std::filesystem::perms(0755));
         std::filesystem::permissions(aFixture.Disk(), std::filesystem::perms(0755));
         std::filesystem::permissions(aFixture.DbPath(), std::filesystem::perms::none);
         return true;
     },
     [](StoreFaultFixture& aFixture) -> std::shared_ptr<IPreferenceStoreInterface>
     {
         // The super-user reads any file: open as nobody, as a player's own account would.
         const int previous = ::setfsuid(65534);
         // The store has to be constructed between the two setfsuid calls, since only there are
         // file checks made as the other user.
         auto store = std::make_shared<SqlitePreferenceStore>(aFixture.DbPath());
         ::setfsuid(static_cast<uid_t>(previous));
         return store;
     },
     [](StoreFaultFixture& aFixture)
     { std::filesystem::permissions(aFixture.DbPath(), std::filesystem::perms(0644)); },
     false},
    {"AnotherRunOwnsTheFolder",
     [](StoreFaultFixture& aFixture)
     {
         int ready[2];
         if (::pipe(ready) != 0)
             return false;
         aFixture.Child = ::fork();
         if (aFixture.Child == 0)
         {
             // The child takes the lock itself and reports whether it got it. It then sleeps until
             // killed, which keeps the lock object alive and stops the child from returning into
             // the test runner and running the tests a second time.
             DataFolderLock lock(aFixture.Disk());
             const char answer = lock.Owned() ? 'y' : 'n';
             [[maybe_unused]] const ssize_t wrote = ::write(ready[1], &answer, 1);
             for (;;)
                 ::pause();
         }
         ::close(ready[1]);
         // The parent's copy of the write end is closed by now, so a child that dies early shows
         // up as end of file instead of a wait. Otherwise the wait is limited to 20 seconds.
         pollfd entry{ready[0], POLLIN, 0};
         char answer = 0;
         const bool owned =
             ::poll(&entry, 1, 20000) == 1 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
         ::close(ready[0]);
         return owned;
     },
     [](StoreFaultFixture& aFixture) -> std::shared_ptr<IPreferenceStoreInterface>
     {
         PlatformServices::Start({true, aFixture.Disk()});
         return PreferenceStore::Shared();
     },
     [](StoreFaultFixture& aFixture)
     {
         PlatformServices::Shutdown();
         ::kill(aFixture.Child, SIGKILL);
         ::waitpid(aFixture.Child, nullptr, 0);
         // Marks the child as already reaped, so TearDown does not signal a process number that
         // may have been reused.
         aFixture.Child = -1;
     },
     true},
};

TEST_P(StoreFaultFixture, KeepsTheFileAndEveryEarlierValue)
{
    const StoreFault& fault = GetParam();
    std::filesystem::create_directories(Disk());
    {
        SqlitePreferenceStore store(DbPath());
        ASSERT_TRUE(store.SetString("Money", "777"));
        ASSERT_TRUE(store.SetString("Gold", "12"));
    }
    if (!fault.apply(*this))
        GTEST_SKIP() << "this machine cannot bring on the fault";

    // Clears any notice left from seeding or apply, so a raised one must come from opening or
    // using the store under the fault.
    StorageNotice::Clear();
    {
        test::LogCapture log;
        const std::shared_ptr<IPreferenceStoreInterface> store = fault.open(*this);
        if (fault.earlierValuesSeen)
        {
            // Gold reads 13 when the failed transaction had already changed it in memory, and 12
            // in the other cases that see earlier values.
            EXPECT_TRUE(store->GetString("Gold") == "12" || store->GetString("Gold") == "13");
        }
        EXPECT_TRUE(store->SetString("Money", "1"));
        EXPECT_EQ(store->GetString("Money"), "1"); // the run plays on from memory
        EXPECT_FALSE(store->IsSaving());
        // Exactly one message, although another value is written after the fault was met: the
        // warning must not repeat with each write.
        EXPECT_EQ(log.CountContaining("plays from memory and saves nothing"), 1u);
        EXPECT_EQ(log.CountContaining("moved to"), 0u);
        EXPECT_TRUE(StorageNotice::Raised());
        // A case may have installed the store as the shared instance. Dropping that reference too
        // lets the store go before undo runs.
        PreferenceStore::SetInstance(nullptr);
    }
    fault.undo(*this);

    // A store that cannot be reached is not a damaged one, so no file may have been set aside
    // under a .corrupt- name.
    for (const auto& entry : std::filesystem::directory_iterator(Disk()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    SqlitePreferenceStore reopened(DbPath());
    EXPECT_TRUE(reopened.IsSaving());
    EXPECT_EQ(reopened.GetString("Money"), "777");
    EXPECT_EQ(reopened.GetString("Gold"), "12");
    EXPECT_FALSE(reopened.HasKey("Games")); // the failed transaction left nothing behind
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultFixture, ::testing::ValuesIn(FAULTS),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

TEST(StoreTransaction, CommitsEveryWriteTogether)
{
    test::TempFolder folder;
    const std::filesystem::path path = folder / DB_NAME;
    {
        // Money is written before the inner commit and Gold after it, so both being present on
        // reopening shows that the inner commit did not end the outer transaction.
        SqlitePreferenceStore store(path);
        ASSERT_TRUE(store.BeginTransaction());
        ASSERT_TRUE(store.BeginTransaction()); // nested: only the outer one commits
        store.SetString("Money", "10");
        EXPECT_TRUE(store.CommitTransaction());
        store.SetString("Gold", "5");
        EXPECT_TRUE(store.CommitTransaction());
        EXPECT_TRUE(store.IsSaving());
    }
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetString("Money"), "10");
    EXPECT_EQ(reopened.GetString("Gold"), "5");
}

TEST(DataFolderLock, OneOwnerAtATimeAndFreeAgainAfterIt)
{
    test::TempFolder folder;
    auto first = std::make_unique<DataFolderLock>(folder.Path());
    ASSERT_TRUE(first->Owned());
    // The second lock is refused even within one process, which is why the reason names this
    // process's own id.
    DataFolderLock second(folder.Path());
    EXPECT_FALSE(second.Owned());
    EXPECT_EQ(second.Reason(),
              "is in use by another run of the game (process " + std::to_string(::getpid()) + ")");
    first.reset();
    EXPECT_TRUE(DataFolderLock(folder.Path()).Owned());
}

} // namespace
} // namespace vel
