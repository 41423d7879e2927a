/*
 * Stores preferences in an SQLite table and mirrors them in a memory cache that answers the reads.
 * A write goes to the file first and then to the cache. Opening checks the file and loads it
 * whole; a damaged file is renamed and replaced by a fresh one, while one that is merely unusable
 * now is read without being changed. After a fault the store turns memory-only for the rest of its
 * life: writes still reach the cache and report success, but IsSaving() answers false. The public
 * methods take mMutex; the private helpers expect it to be held already, or run during
 * construction.
 */
#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/StorageNotice.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace vel
{
namespace
{
constexpr int BUSY_TIMEOUT_MS = 250;
// sizeof counts the terminating NUL, so 16 bytes are compared; the header in the file ends in a
// NUL as well.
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

enum class EHeader
{
    eEmptyOrSqlite,
    eForeign,
    eUnreadable
};

// A file that exists but does not start with SQLite's header is not ours to open. A file that
// cannot be read says nothing about its contents.
EHeader ReadHeader(const std::filesystem::path& aPath)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(aPath, error);
    // A missing file makes file_size fail and lands here too, so that SQLite may create it.
    if (error || size == 0)
        return EHeader::eEmptyOrSqlite;
    std::ifstream in(aPath, std::ios::binary);
    if (!in)
        return EHeader::eUnreadable;
    char header[sizeof SQLITE_MAGIC] = {};
    in.read(header, sizeof header);
    if (in.bad())
        return EHeader::eUnreadable;
    // A file shorter than 16 bytes cannot hold the header and counts as foreign.
    return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
                   std::memcmp(header, SQLITE_MAGIC, sizeof header) != 0
               ? EHeader::eForeign
               : EHeader::eEmptyOrSqlite;
}

// Only these say the file itself is damaged; every other failure (busy, locked, no permission,
// a full disk, an I/O error) is about this moment and must leave the file alone.
bool IsCorruption(int aCode)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = aCode & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string FileUri(const std::filesystem::path& aPath)
{
    std::string uri = "file:";
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(aPath, error);
    for (const char c : (error ? aPath : absolute).string())
    {
        // "a#b" becomes "a%23b". The percent sign must be escaped too, or a literal "%23" in a
        // file name would be decoded to "#".
        if (c == '%' || c == '?' || c == '#')
        {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
        else
            uri += c;
    }
    return uri;
}

// Renames without ever replacing an existing file: link fails on an existing target.
bool RenameNoReplace(const std::filesystem::path& aFrom, const std::filesystem::path& aTo)
{
    if (::link(aFrom.c_str(), aTo.c_str()) == 0)
    {
        // Between the two calls the file has both names. If the old one cannot be removed, the new
        // one is taken back, so a failure leaves the file where it was.
        if (::unlink(aFrom.c_str()) == 0)
            return true;
        ::unlink(aTo.c_str());
        return false;
    }
    if (errno == EEXIST)
        return false;
    // Reached when link failed for another reason, such as a file system without hard links.
    // rename would replace an existing target, hence the check before it.
    std::error_code error;
    if (std::filesystem::exists(aTo, error))
        return false;
    std::filesystem::rename(aFrom, aTo, error);
    return !error;
}

// An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* aStatement, int aIndex, std::string_view aText)
{
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
    // step; Run clears the bindings before it returns.
    sqlite3_bind_text(aStatement, aIndex, aText.data() ? aText.data() : "", static_cast<int>(aText.size()),
                      SQLITE_STATIC);
}

// Returns the first column of the first row. A row turns aCode into SQLITE_OK; a query without
// rows leaves SQLITE_DONE there, which callers treat as a failure.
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
    bool corrupt = false;
    if (TryOpen(reason, corrupt))
        return;
    // A failed TryOpen may leave a handle, statements or cached rows behind. They must go before
    // the file is renamed or read again.
    Close();
    // With no file there is nothing to protect. The store stays closed rather than memory-only, so
    // IsOpen() answers false and writes fail for want of a statement.
    if (!std::filesystem::exists(mPath, error))
    {
        Log::Error("SqlitePreferenceStore: cannot open " + mPath.string() + " (" + reason +
                   "); nothing will be saved");
        return;
    }
    if (!corrupt)
    {
        LoadReadOnly();
        PlayFromMemory("cannot be used now (" + reason + ")");
        return;
    }
    if (!MoveAside(reason))
    {
        PlayFromMemory("is damaged (" + reason + ") and could not be moved aside");
        return;
    }
    if (!TryOpen(reason, corrupt))
    {
        Close();
        Log::Error("SqlitePreferenceStore: cannot open a fresh " + mPath.string() + " (" + reason +
                   "); nothing will be saved");
    }
}

// Never opens the file for writing. The reason is worded to follow the path in the log line, as in
// "is damaged (...)".
SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path aPath, const std::string& aReadOnlyReason)
    : mPath(std::move(aPath))
{
    LoadReadOnly();
    PlayFromMemory(aReadOnlyReason);
}

SqlitePreferenceStore::~SqlitePreferenceStore()
{
    std::lock_guard lock(mMutex);
    // Closing a connection rolls back its open transaction, so an unfinished one has to be
    // committed before Close().
    if (mDb && mTransactionDepth > 0)
        Exec(mTransactionFailed || mMemoryOnly ? "ROLLBACK" : "COMMIT");
    Close();
}

// On false, aReason says why and aCorrupt whether the file itself is to blame, which decides
// between moving it aside and leaving it. Cleaning up is the caller's part, through Close().
bool SqlitePreferenceStore::TryOpen(std::string& aReason, bool& aCorrupt)
{
    aCorrupt = false;
    const EHeader header = ReadHeader(mPath);
    if (header == EHeader::eForeign)
    {
        aReason = "not a database";
        aCorrupt = true;
        return false;
    }
    if (header == EHeader::eUnreadable)
    {
        aReason = "the file cannot be read";
        return false;
    }
    std::error_code sizeError;
    // Measured before opening, because the WAL switch and the new table give a fresh file content.
    // On error file_size returns the largest value, which is above 0, so sizeError must be checked
    // as well.
    const bool hadContent = std::filesystem::file_size(mPath, sizeError) > 0 && !sizeError;
    if (sqlite3_open_v2(mPath.c_str(), &mDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
    {
        aReason = mDb ? sqlite3_errmsg(mDb) : "out of memory";
        aCorrupt = mDb && IsCorruption(sqlite3_extended_errcode(mDb));
        return false;
    }
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, BUSY_TIMEOUT_MS);
    const auto failed = [&](int aCode)
    {
        aReason = sqlite3_errmsg(mDb);
        aCorrupt = IsCorruption(aCode);
        return false;
    };

    int code = SQLITE_OK;
    const std::string mode = QuerySingleText(mDb, "PRAGMA journal_mode=WAL", code);
    if (code != SQLITE_OK)
        return failed(code);
    if (mode != "wal")
    {
        aReason = "journal mode stays " + mode;
        return false;
    }
    // Damage found by the check arrives as text in a row while the code stays SQLITE_OK, so
    // aCorrupt is set by hand below.
    const std::string check = QuerySingleText(mDb, "PRAGMA quick_check", code);
    if (code != SQLITE_OK)
        return failed(code);
    if (check != "ok")
    {
        aReason = "integrity check: " + check;
        aCorrupt = true;
        return false;
    }
    // A database that lost its table would otherwise start empty without a word.
    if (hadContent &&
        QuerySingleText(mDb,
                        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'",
                        code) == "0" &&
        code == SQLITE_OK)
        Log::Warning("SqlitePreferenceStore: " + mPath.string() +
                     " holds no preferences table; the store starts empty in it");
    // In WAL mode FULL syncs the log at each commit, which a set that is durable on return depends
    // on.
    const char* setup = "PRAGMA synchronous=FULL;"
                        "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    if (sqlite3_exec(mDb, setup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(mDb));
    const auto prepare = [&](const char* aSql, sqlite3_stmt** aStatement) {
        return sqlite3_prepare_v3(mDb, aSql, -1, SQLITE_PREPARE_PERSISTENT, aStatement, nullptr) == SQLITE_OK;
    };
    // Preparing compiles against the schema, so the table must exist by now.
    if (!prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &mSet) ||
        !prepare("DELETE FROM preferences WHERE key = ?1", &mDelete) ||
        !prepare("DELETE FROM preferences", &mDeleteAll))
        return failed(sqlite3_extended_errcode(mDb));
    if (!Load(mDb, aReason))
    {
        aCorrupt = IsCorruption(sqlite3_extended_errcode(mDb));
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::Load(sqlite3* aDb, std::string& aReason)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(aDb, "SELECT key, value FROM preferences", -1, &statement, nullptr);
    // Steps only while code is SQLITE_OK, so a failed prepare skips the loop. An empty table ends
    // in SQLITE_DONE at once and counts as loaded.
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW)
    {
        const auto column = [&](int aIndex)
        {
            // Reading bytes with a length keeps a NUL inside a value. SQLite returns a null
            // pointer for a zero-length blob, hence the "" fallback.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, aIndex));
            return std::string_view(bytes ? bytes : "",
                                    static_cast<size_t>(sqlite3_column_bytes(statement, aIndex)));
        };
        mCache.insert_or_assign(std::string(column(0)), StoredValue(column(1)));
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE)
    {
        aReason = sqlite3_errstr(code);
        // Rows read before the error are dropped, so the cache holds either the whole table or
        // nothing.
        mCache.clear();
        return false;
    }
    return true;
}

// What can be read without writing a byte: a plain read-only opening, else the file as it lies
// (its log not applied). Nothing read leaves the memory empty.
void SqlitePreferenceStore::LoadReadOnly()
{
    for (const bool asItLies : {false, true})
    {
        sqlite3* db = nullptr;
        // immutable=1 tells SQLite that the file cannot change, so it takes no locks. The
        // parameter is understood only in a URI name, which is why the flag goes with it.
        const std::string name = asItLies ? FileUri(mPath) + "?immutable=1" : mPath.string();
        const int flags = SQLITE_OPEN_READONLY | (asItLies ? SQLITE_OPEN_URI : 0);
        std::string reason;
        bool loaded = false;
        if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK)
        {
            sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
            loaded = Load(db, reason);
        }
        sqlite3_close_v2(db);
        if (loaded)
            return;
    }
}

// The first fault wins: later calls return at once, so one log line and one notice appear. The
// notice cuts the reason at " (", turning "is damaged (not a database) and could not be moved
// aside" into "is damaged"; without a bracket the reason stays whole.
void SqlitePreferenceStore::PlayFromMemory(const std::string& aReason)
{
    if (mMemoryOnly)
        return;
    mMemoryOnly = true;
    Log::Error("SqlitePreferenceStore: " + mPath.string() + " " + aReason +
               "; the file is left untouched, this run plays from memory and saves nothing");
    // The screen gets the reason without its details; the log line has them.
    StorageNotice::Raise("the save file " + aReason.substr(0, aReason.find(" (")));
}

bool SqlitePreferenceStore::Exec(const char* aSql)
{
    return mDb && sqlite3_exec(mDb, aSql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Works on a half-opened store, since SQLite ignores null statements and handles, and may be
// called again because the pointers are nulled. Statements are finalised before their connection
// closes.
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
    // The plain time-stamped name is tried first, then the same with "-1", "-2" and so on, for
    // files moved aside within the same second.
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
        // SQLite finds these files by the database's name plus the suffix, so they take the new
        // name too; a log left behind would lie beside the fresh database.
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
    return mDb != nullptr || mMemoryOnly;
}

bool SqlitePreferenceStore::IsSaving() const
{
    std::lock_guard lock(mMutex);
    return mDb != nullptr && !mMemoryOnly;
}

// With 2, two writes through Run succeed and the third meets a full disk; with 0 the next one
// does. A negative count never runs down. DeleteAll does not pass through Run and is not counted.
void SqlitePreferenceStore::SimulateFullDiskAfter(int aWrites)
{
    std::lock_guard lock(mMutex);
    mWritesBeforeFault = aWrites;
}

// True means that the caller may update the cache, not that the file was written: it is also the
// answer in memory-only mode and after a failed write. A null aValue is for statements with a key
// alone.
bool SqlitePreferenceStore::Run(sqlite3_stmt* aStatement, std::string_view aKey,
                                const std::string_view* aValue)
{
    if (mMemoryOnly)
        return true;
    if (!aStatement)
        return false;
    // Starting from SQLITE_FULL makes a simulated fault take the same path as a real one when the
    // block below is skipped.
    int code = SQLITE_FULL;
    if (mWritesBeforeFault != 0)
    {
        if (mWritesBeforeFault > 0)
            --mWritesBeforeFault;
        BindText(aStatement, 1, aKey);
        if (aValue)
            BindText(aStatement, 2, *aValue);
        code = sqlite3_step(aStatement);
        sqlite3_reset(aStatement);
        sqlite3_clear_bindings(aStatement);
    }
    if (code != SQLITE_DONE)
    {
        // The file keeps what it had (a transaction is rolled back whole); the value lives on in
        // memory for this run.
        mTransactionFailed = mTransactionDepth > 0;
        PlayFromMemory("could not be written (" + std::string(sqlite3_errstr(code)) + ")");
    }
    return true;
}

bool SqlitePreferenceStore::BeginTransaction()
{
    std::lock_guard lock(mMutex);
    // The depth is counted even without a usable file, so each Begin still pairs with its Commit.
    // Only the step from 0 to 1 goes on to start a transaction.
    if (mTransactionDepth++ > 0 || mMemoryOnly || !mDb)
        return true;
    mTransactionFailed = false;
    // IMMEDIATE takes the write lock now, so another writer is met here instead of halfway through
    // the group.
    if (Exec("BEGIN IMMEDIATE"))
        return true;
    // With the depth back at 0, the matching Commit falls into its first branch and answers false.
    mTransactionDepth = 0;
    PlayFromMemory("could not start a write (" + std::string(sqlite3_errmsg(mDb)) + ")");
    return false;
}

bool SqlitePreferenceStore::CommitTransaction()
{
    std::lock_guard lock(mMutex);
    if (mTransactionDepth == 0 || --mTransactionDepth > 0)
        return !mMemoryOnly;
    // Autocommit is on when no transaction is open, for instance after SQLite rolled one back
    // itself on a full disk; a COMMIT would then fail.
    if (!mDb || sqlite3_get_autocommit(mDb))
        return !mMemoryOnly;
    if (!mTransactionFailed && !mMemoryOnly && Exec("COMMIT"))
        return true;
    // Copied before the ROLLBACK, which would replace the connection's message.
    const std::string reason = sqlite3_errmsg(mDb);
    Exec("ROLLBACK");
    mTransactionFailed = false;
    PlayFromMemory("could not be written (" + reason + ")");
    return false;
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
    {
        // Entries set aside by ReserveNewKeys are tried first; an ordinary insertion, which may
        // allocate, is the fallback.
        if (!mNewEntries.TryInsert(mCache, aKey, aValue))
            mCache.emplace(std::string(aKey), StoredValue(aValue));
    }
    else
        it->second.assign(aValue);
    return true;
}

void SqlitePreferenceStore::ReserveNewKeys(std::size_t aCount)
{
    std::lock_guard lock(mMutex);
    mNewEntries.Reserve(aCount, RoomForStoredValue);
}

// Deleting an absent key succeeds: the statement matches no row and still ends in SQLITE_DONE.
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
    if (!mMemoryOnly)
    {
        if (!mDeleteAll)
            return false;
        const int code = sqlite3_step(mDeleteAll);
        sqlite3_reset(mDeleteAll);
        if (code != SQLITE_DONE)
        {
            // As in Run, a failed write marks the open transaction for rollback, and the cache is
            // still cleared for this run.
            mTransactionFailed = mTransactionDepth > 0;
            PlayFromMemory("could not be written (" + std::string(sqlite3_errstr(code)) + ")");
        }
    }
    mCache.clear();
    return true;
}

} // namespace vel
