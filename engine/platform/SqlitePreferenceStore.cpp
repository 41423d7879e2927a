#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace vel
{
namespace
{
constexpr int BUSY_TIMEOUT_MS = 250;
constexpr char SQLITE_MAGIC[] = "SQLite format 3";

std::string TimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A file that exists but does not start with SQLite's header is not ours to open.
bool HasForeignHeader(const std::filesystem::path& aPath)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(aPath, error);
    if (error || size == 0)
        return false;
    std::ifstream in(aPath, std::ios::binary);
    char header[sizeof SQLITE_MAGIC] = {};
    in.read(header, sizeof header);
    return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
           std::memcmp(header, SQLITE_MAGIC, sizeof header) != 0;
}

// Renames without ever replacing an existing file: link fails on an existing target.
bool RenameNoReplace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo)
{
    if (::link(aFrom.c_str(), aTo.c_str()) == 0)
    {
        if (::unlink(aFrom.c_str()) == 0)
            return true;
        ::unlink(aTo.c_str());
        return false;
    }
    if (errno == EEXIST)
        return false;
    std::error_code error;
    if (std::filesystem::exists(aTo, error))
        return false;
    std::filesystem::rename(aFrom, aTo, error);
    return !error;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* aStatement, int aIndex, std::string_view aText)
{
    sqlite3_bind_text(aStatement, aIndex, aText.data() ? aText.data() : "", static_cast<int>(aText.size()),
                      SQLITE_STATIC);
}

std::string QuerySingleText(sqlite3* aDb, const char* aSql, int& aCode)
{
    sqlite3_stmt* statement = nullptr;
    aCode = sqlite3_prepare_v2(aDb, aSql, -1, &statement, nullptr);
    std::string text;
    if (aCode == SQLITE_OK)
    {
        aCode = sqlite3_step(statement);
        if (aCode == SQLITE_ROW)
        {
            const unsigned char* value = sqlite3_column_text(statement, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            aCode = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return text;
}
} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path aPath) : mPath(std::move(aPath))
{
    std::error_code error;
    if (mPath.has_parent_path())
        std::filesystem::create_directories(mPath.parent_path(), error);
    std::string reason;
    if (TryOpen(reason))
        return;
    Close();
    if (!std::filesystem::exists(mPath, error))
    {
        Log::Error("SqlitePreferenceStore: cannot open " + mPath.string() + " (" + reason +
                   "); nothing will be saved");
        return;
    }
    if (!MoveAside(reason))
        return;
    if (!TryOpen(reason))
    {
        Close();
        Log::Error("SqlitePreferenceStore: cannot open a fresh " + mPath.string() + " (" + reason +
                   "); nothing will be saved");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    std::lock_guard lock(mMutex);
    Close();
}

bool SqlitePreferenceStore::TryOpen(std::string& aReason)
{
    if (HasForeignHeader(mPath))
    {
        aReason = "not a database";
        return false;
    }
    if (sqlite3_open_v2(mPath.c_str(), &mDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        aReason = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, BUSY_TIMEOUT_MS);

    int code = SQLITE_OK;
    const std::string mode = QuerySingleText(mDb, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK || mode != "wal")
    {
        aReason = code == SQLITE_OK ? "journal mode stays " + mode : sqlite3_errmsg(mDb);
        return false;
    }
    const std::string check = QuerySingleText(mDb, "PRAGMA quick_check", code);
    if (code != SQLITE_OK || check != "ok")
    {
        aReason = code == SQLITE_OK ? "integrity check: " + check : sqlite3_errmsg(mDb);
        return false;
    }
    const char* setup = "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    if (sqlite3_exec(mDb, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        aReason = sqlite3_errmsg(mDb);
        return false;
    }
    const auto prepare = [&](const char* aSql, sqlite3_stmt** aStatement) {
        return sqlite3_prepare_v3(mDb, aSql, -1, SQLITE_PREPARE_PERSISTENT, aStatement, nullptr) == SQLITE_OK;
    };
    if (!prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &mSet) ||
        !prepare("DELETE FROM preferences WHERE key = ?1", &mDelete) ||
        !prepare("DELETE FROM preferences", &mDeleteAll))
    {
        aReason = sqlite3_errmsg(mDb);
        return false;
    }
    return Load(aReason);
}

bool SqlitePreferenceStore::Load(std::string& aReason)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(mDb, "SELECT key, value FROM preferences", -1, &statement, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW)
    {
        const auto column = [&](int aIndex)
        {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, aIndex));
            return std::string(bytes ? bytes : "",
                               static_cast<size_t>(sqlite3_column_bytes(statement, aIndex)));
        };
        mCache.insert_or_assign(column(0), column(1));
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
    {
        aReason = sqlite3_errstr(code);
        mCache.clear();
        return false;
    }
    return true;
}

void SqlitePreferenceStore::Close()
{
    mCache.clear();
    for (sqlite3_stmt** statement : {&mSet, &mDelete, &mDeleteAll})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(mDb);
    mDb = nullptr;
}

bool SqlitePreferenceStore::MoveAside(const std::string& aReason)
{
    const std::string base = mPath.string() + ".corrupt-" + TimeStamp();
    std::filesystem::path target = base;
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        if (RenameNoReplace(mPath, target))
            break;
        std::error_code error;
        if (!std::filesystem::exists(mPath, error))
        {
            Log::Error("SqlitePreferenceStore: " + mPath.string() + " (" + aReason +
                       ") vanished while being moved aside");
            return false;
        }
        target = base + "-" + std::to_string(attempt);
    }
    if (std::filesystem::exists(mPath))
    {
        Log::Error("SqlitePreferenceStore: " + mPath.string() + " (" + aReason +
                   ") could not be moved aside; it is left untouched and nothing will be saved");
        return false;
    }
    // The side files follow the main one so the pair can still be opened together.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
    {
        const std::filesystem::path side = mPath.string() + suffix;
        std::error_code error;
        if (std::filesystem::exists(side, error))
            RenameNoReplace(side, target.string() + suffix);
    }
    mMovedAside = target;
    Log::Error("SqlitePreferenceStore: " + mPath.string() + " could not be used (" + aReason +
               "); moved to " + target.string() + "; starting on an empty store");
    return true;
}

bool SqlitePreferenceStore::IsOpen() const
{
    std::lock_guard lock(mMutex);
    return mDb != nullptr;
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* aStatement, std::string_view aKey,
                                const std::string_view* aValue)
{
    if (!aStatement)
        return false;
    BindText(aStatement, 1, aKey);
    if (aValue)
        BindText(aStatement, 2, *aValue);
    const int code = sqlite3_step(aStatement);
    sqlite3_reset(aStatement);
    sqlite3_clear_bindings(aStatement);
    if (code != SQLITE_DONE)
    {
        Log::Error("SqlitePreferenceStore: write of '" + std::string(aKey) +
                   "' failed: " + sqlite3_errstr(code));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::HasKey(std::string_view aKey) const
{
    std::lock_guard lock(mMutex);
    return mCache.find(aKey) != mCache.end();
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view aKey) const
{
    std::lock_guard lock(mMutex);
    const auto it = mCache.find(aKey);
    if (it == mCache.end())
        return std::nullopt;
    return it->second;
}

bool SqlitePreferenceStore::SetString(std::string_view aKey, std::string_view aValue)
{
    std::lock_guard lock(mMutex);
    if (!Run(mSet, aKey, &aValue))
        return false;
    const auto it = mCache.find(aKey);
    if (it == mCache.end())
        mCache.emplace(std::string(aKey), std::string(aValue));
    else
        it->second.assign(aValue);
    return true;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view aKey)
{
    std::lock_guard lock(mMutex);
    if (!Run(mDelete, aKey, nullptr))
        return false;
    if (const auto it = mCache.find(aKey); it != mCache.end())
        mCache.erase(it);
    return true;
}

bool SqlitePreferenceStore::DeleteAll()
{
    std::lock_guard lock(mMutex);
    if (!mDeleteAll)
        return false;
    const int code = sqlite3_step(mDeleteAll);
    sqlite3_reset(mDeleteAll);
    if (code != SQLITE_DONE)
    {
        Log::Error(std::string("SqlitePreferenceStore: delete all failed: ") + sqlite3_errstr(code));
        return false;
    }
    mCache.clear();
    return true;
}

} // namespace vel
