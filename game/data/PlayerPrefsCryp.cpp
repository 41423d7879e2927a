/*
 * Stores numbers and texts as scrambled strings in PreferenceStore and reads them back. A write
 * scrambles and stores the text form, and only then updates the cache of its number type; a read
 * of a number tries that cache first and otherwise checks, descrambles and parses the stored
 * string. Texts take the same road without a cache. The caches are not told of each other's
 * writes, so a name must keep one type: after SetInt and then SetFloat under one name, GetInt
 * still answers the old integer.
 */
#include "game/data/PlayerPrefsCryp.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceEntries.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WarningLimiter.h"
#include "game/data/Cryp.h"
#include "game/data/DataText.h"
#include "game/data/StoreSettings.h"
#include "game/data/XOREncryptionDecryption.h"

#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace vel
{
namespace
{
// Transparent hashing lets the caches be searched with a string_view without building a
// std::string; the standard guarantees equal hashes for a string and a view of the same text.
struct KeyHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>{}(aKey); }
};

template <class T> using Cache = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

Cache<std::int32_t>& IntCache()
{
    static Cache<std::int32_t> sCache;
    return sCache;
}

Cache<float>& FloatCache()
{
    static Cache<float> sCache;
    return sCache;
}

Cache<std::int64_t>& LongCache()
{
    static Cache<std::int64_t> sCache;
    return sCache;
}

std::unordered_set<std::string, KeyHash, std::equal_to<>>& ReportedKeys()
{
    static std::unordered_set<std::string, KeyHash, std::equal_to<>> sKeys;
    return sKeys;
}

WarningLimiter& Warnings()
{
    static WarningLimiter sWarnings("PlayerPrefsCryp");
    return sWarnings;
}

void ReportUnreadable(std::string_view aName)
{
    PlayerPrefsCryp::ReportOnce(aName, "is damaged or does not parse; its default is used");
}

// The scramble's own form, whole: an even count of symbols, each of the table's first 64 at
// its place's phase. Anything else was damaged after it was written.
bool IsWellFormed(std::string_view aStored)
{
    const std::string& table = XOREncryptionDecryption::SymbolTable();
    std::string_view body = aStored;
    if (!body.empty() && body.front() == table[StoreSettings::SYMBOL_COUNT - 1])
        body.remove_prefix(1);
    if (body.size() % 2 != 0)
        return false;
    // The place g counts from after the optional leading mark. The symbol at g = 5 must stand at a
    // table index such as 1, 5 or 9; index 6 leaves remainder 2 instead of 1 and fails the whole
    // text.
    for (std::size_t g = 0; g < body.size(); ++g)
    {
        const std::size_t n = table.find(body[g]);
        if (n == std::string::npos || n >= StoreSettings::SYMBOL_COUNT - 1 || n % 4 != g % 4)
            return false;
    }
    return true;
}

bool Store(std::string_view aName, std::string_view aText, std::string_view aPassword)
{
    // One buffer for every write: saving a race's results allocates nothing here.
    thread_local std::string scrambled = []
    {
        std::string buffer;
        buffer.reserve(512);
        return buffer;
    }();
    if (!Cryp::EncryptInto(aText, aPassword, scrambled))
    {
        // Only an empty or overlong password gets here; never silently.
        Warnings().Warn("a value of \"" + std::string(aName) + "\" cannot be scrambled with a password of " +
                        std::to_string(aPassword.size()) + " characters; it is not stored");
        return false;
    }
    return PreferenceStore::Instance().SetString(aName, scrambled);
}

// Cache entries made ahead for keys not written yet (PlayerPrefsCryp::ReserveNewKeys).
template <class T> PreferenceEntries<Cache<T>>& ReadyEntries()
{
    static PreferenceEntries<Cache<T>> sReady;
    return sReady;
}

template <class T> void ReserveEntries(Cache<T>& aCache, std::size_t aCount)
{
    ReadyEntries<T>().Reserve(aCount, [] { return T{}; });
    // Makes the room now, so that inserting this many new names later needs no rehash.
    aCache.reserve(aCache.size() + aCount);
}

template <class T, class Format>
bool SetCached(Cache<T>& aCache, std::string_view aName, T aValue, std::string_view aPassword, Format aFormat)
{
    // The store comes first: if it refuses, the cache keeps its earlier value and does not run
    // ahead of what is stored.
    if (!Store(aName, aFormat(aValue), aPassword))
        return false;
    // A known name is overwritten in place; a new one takes an entry made ahead, and only when
    // that fails is one built on the spot.
    if (auto found = aCache.find(aName); found != aCache.end())
        found->second = aValue;
    else if (!ReadyEntries<T>().TryInsert(aCache, aName, aValue))
        aCache.emplace(std::string(aName), aValue);
    return true;
}

template <class T, class Format, class Parse>
T GetCached(Cache<T>& aCache, std::string_view aName, T aDefaultValue, std::string_view aPassword,
            Format aFormat, Parse aParse)
{
    // A hit answers at once, so neither the default nor the password is looked at.
    if (auto found = aCache.find(aName); found != aCache.end())
        return found->second;
    const std::optional<std::string> stored = PreferenceStore::Instance().GetString(aName);
    // A missing value is not cached, so a later call with another default gets that other default.
    if (!stored)
        return aDefaultValue;
    // An empty text is no number: it was cut short, not written. It still reads as the first
    // default asked for.
    if (stored->empty())
        ReportUnreadable(aName);
    const std::optional<std::string> text =
        IsWellFormed(*stored) ? Cryp::Decrypt(*stored, aPassword, aFormat(aDefaultValue)) : std::nullopt;
    const std::optional<T> value = text ? aParse(*text) : std::nullopt;
    if (!value)
    {
        ReportUnreadable(aName);
        return aDefaultValue;
    }
    aCache.emplace(std::string(aName), *value);
    return *value;
}

// Takes the 64-bit type so that one formatter serves both integer caches; a std::int32_t widens
// without loss.
std::string FormatInt(std::int64_t aValue)
{
    return DataText::FormatInt(aValue);
}
} // namespace

bool PlayerPrefsCryp::SetInt(std::string_view aName, std::int32_t aValue, std::string_view aPassword)
{
    return SetCached(IntCache(), aName, aValue, aPassword, FormatInt);
}

std::int32_t PlayerPrefsCryp::GetInt(std::string_view aName, std::int32_t aDefaultValue,
                                     std::string_view aPassword)
{
    return GetCached(IntCache(), aName, aDefaultValue, aPassword, FormatInt, DataText::ParseInt32);
}

bool PlayerPrefsCryp::SetFloat(std::string_view aName, float aValue, std::string_view aPassword)
{
    // NaN and the infinities are turned away before the store or the cache is touched, so the
    // previous value stays.
    if (!std::isfinite(aValue))
        return false;
    return SetCached(FloatCache(), aName, aValue, aPassword, DataText::FormatFloat);
}

float PlayerPrefsCryp::GetFloat(std::string_view aName, float aDefaultValue, std::string_view aPassword)
{
    return GetCached(FloatCache(), aName, aDefaultValue, aPassword, DataText::FormatFloat,
                     DataText::ParseFloat);
}

bool PlayerPrefsCryp::SetLong(std::string_view aName, std::int64_t aValue, std::string_view aPassword)
{
    return SetCached(LongCache(), aName, aValue, aPassword, FormatInt);
}

std::int64_t PlayerPrefsCryp::GetLong(std::string_view aName, std::int64_t aDefaultValue,
                                      std::string_view aPassword)
{
    return GetCached(LongCache(), aName, aDefaultValue, aPassword, FormatInt, DataText::ParseInt64);
}

bool PlayerPrefsCryp::SetString(std::string_view aName, std::string_view aValue, std::string_view aPassword)
{
    return Store(aName, aValue, aPassword);
}

std::string PlayerPrefsCryp::GetString(std::string_view aName, std::string_view aDefaultValue,
                                       std::string_view aPassword)
{
    const std::optional<std::string> stored = PreferenceStore::Instance().GetString(aName);
    if (!stored)
        return std::string(aDefaultValue);
    std::optional<std::string> text =
        IsWellFormed(*stored) ? Cryp::Decrypt(*stored, aPassword, aDefaultValue) : std::nullopt;
    if (!text)
    {
        ReportUnreadable(aName);
        return std::string(aDefaultValue);
    }
    // The move is explicit because returning *text would copy the string out of the optional.
    return std::move(*text);
}

void PlayerPrefsCryp::ReserveNewKeys(std::size_t aCount)
{
    // The types of the coming keys are not known here, so each cache is prepared for the full
    // count: 10 new keys reserve 10 integers, 10 floats and 10 longs.
    ReserveEntries(IntCache(), aCount);
    ReserveEntries(FloatCache(), aCount);
    ReserveEntries(LongCache(), aCount);
    PreferenceStore::Instance().ReserveNewKeys(aCount);
}

void PlayerPrefsCryp::ClearCache()
{
    // The stored strings are not touched: the next read of a number goes back to the store, and a
    // damaged key can be reported again.
    IntCache().clear();
    FloatCache().clear();
    LongCache().clear();
    ReportedKeys().clear();
    Warnings().Reset();
}

void PlayerPrefsCryp::ReportOnce(std::string_view aName, std::string_view aWhat)
{
    // Only the name decides: a second report on the same key is dropped even when aWhat differs.
    if (ReportedKeys().contains(aName))
        return;
    ReportedKeys().emplace(aName);
    Warnings().Warn("the stored value of \"" + std::string(aName) + "\" " + std::string(aWhat));
}

} // namespace vel
