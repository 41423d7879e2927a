#pragma once

#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <map>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

namespace vel
{

// The player's store on disk: one SQLite table of text keys and values, in WAL mode with
// synchronous=FULL, so a set that answers true has reached the disk. A file that cannot be
// used (not a database, corrupt, locked by another process) is moved aside to
// "<name>.corrupt-<yyyyMMdd-HHmmss>" and the store starts empty. Reads are answered from a
// copy in memory loaded at opening and kept in step with every successful write.
class SqlitePreferenceStore final : public IPreferenceStoreInterface
{
public:
    explicit SqlitePreferenceStore(std::filesystem::path aPath);
    ~SqlitePreferenceStore() override;

    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view aKey) const override;
    std::optional<std::string> GetString(std::string_view aKey) const override;
    bool SetString(std::string_view aKey, std::string_view aValue) override;
    bool DeleteKey(std::string_view aKey) override;
    bool DeleteAll() override;

    // False when even a fresh file could not be created; every call then fails softly.
    bool IsOpen() const;
    const std::filesystem::path& Path() const { return mPath; }
    // Where an unreadable file was moved at opening; empty when nothing was moved.
    const std::filesystem::path& MovedAsidePath() const { return mMovedAside; }

private:
    bool TryOpen(std::string& aReason);
    void Close();
    bool MoveAside(const std::string& aReason);
    bool Load(std::string& aReason);
    bool Run(sqlite3_stmt* aStatement, std::string_view aKey, const std::string_view* aValue);

    std::filesystem::path mPath;
    std::filesystem::path mMovedAside;
    mutable std::mutex mMutex;
    sqlite3* mDb = nullptr;
    sqlite3_stmt* mSet = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    sqlite3_stmt* mDeleteAll = nullptr;
    std::map<std::string, std::string, std::less<>> mCache;
};

} // namespace vel
