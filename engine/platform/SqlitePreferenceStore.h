#pragma once

#include "engine/platform/PreferenceEntries.h"
#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace vel
{

// The player's store on disk: one SQLite table of text keys and values, in WAL mode with
// synchronous=FULL, so a set that answers true has reached the disk. Only a file that really is
// corrupt (not a database, or failing its check) is moved aside to
// "<name>.corrupt-<yyyyMMdd-HHmmss>" and the store starts empty. A file that merely cannot be
// used now (locked, unreadable, a full disk) is left untouched: its values are read if they can
// be, the run plays from memory and writes nothing, with one log line and the StorageNotice. A
// write that fails later (a full disk in a race) does the same; the file keeps its last whole
// transaction. Reads are answered from a copy in memory loaded at opening.
class SqlitePreferenceStore final : public IPreferenceStoreInterface
{
public:
    explicit SqlitePreferenceStore(std::filesystem::path aPath);
    // Reads the file without ever writing to it, and plays from memory; aReason says why (logged).
    SqlitePreferenceStore(std::filesystem::path aPath, const std::string& aReadOnlyReason);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view aKey) const override;
    std::optional<std::string> GetString(std::string_view aKey) const override;
    bool SetString(std::string_view aKey, std::string_view aValue) override;
    bool DeleteKey(std::string_view aKey) override;
    bool DeleteAll() override;
    void ReserveNewKeys(std::size_t aCount) override;
    bool BeginTransaction() override;
    bool CommitTransaction() override;
    bool IsSaving() const override;

    // False when even a fresh file could not be created; every call then fails softly.
    bool IsOpen() const;
    const std::filesystem::path& Path() const { return mPath; }
    // Where an unreadable file was moved at opening; empty when nothing was moved.
    const std::filesystem::path& MovedAsidePath() const { return mMovedAside; }
    // Test seam: after aWrites more writes succeed, the next ones fail as on a full disk.
    void SimulateFullDiskAfter(int aWrites);

private:
    bool TryOpen(std::string& aReason, bool& aCorrupt);
    void Close();
    bool MoveAside(const std::string& aReason);
    bool Load(sqlite3* aDb, std::string& aReason);
    void LoadReadOnly();
    void PlayFromMemory(const std::string& aReason);
    bool Run(sqlite3_stmt* aStatement, std::string_view aKey, const std::string_view* aValue);
    bool Exec(const char* aSql);

    std::filesystem::path mPath;
    std::filesystem::path mMovedAside;
    mutable std::mutex mMutex;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mSet = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    PreferenceMap mCache;
    PreferenceEntries<PreferenceMap> mNewEntries;
    bool mMemoryOnly = false;
    int mTransactionDepth = 0;
    bool mTransactionFailed = false;
    int mWritesBeforeFault = -1;
};

} // namespace vel
