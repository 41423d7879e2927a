#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// The key/value store of strings behind every persistent player value.
// A successful set is durable when it returns, unless the store plays from memory (IsSaving()
// false: a fault met, logged once and shown by StorageNotice); failures answer false and log one
// line.
class IPreferenceStoreInterface
{
public:
    virtual ~IPreferenceStoreInterface() = default;

    virtual bool HasKey(std::string_view aKey) const = 0;
    virtual std::optional<std::string> GetString(std::string_view aKey) const = 0;
    virtual bool SetString(std::string_view aKey, std::string_view aValue) = 0;
    virtual bool DeleteKey(std::string_view aKey) = 0;
    virtual bool DeleteAll() = 0;

    // Writes between Begin and Commit reach the disk together or not at all; pairs may nest and
    // only the outermost commits. Stores without a disk answer true.
    virtual bool BeginTransaction() { return true; }
    virtual bool CommitTransaction() { return true; }
    // False while writes are held in memory only (see StorageNotice).
    virtual bool IsSaving() const { return true; }
    // Room for aCount keys not written yet, so their first writes (during play) allocate nothing
    // in the store; nothing is written.
    virtual void ReserveNewKeys(std::size_t /*aCount*/) {}
};

// Begins a transaction on the current store for its scope and commits it at the end.
class PreferenceTransaction
{
public:
    PreferenceTransaction();
    ~PreferenceTransaction();
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

private:
    std::shared_ptr<IPreferenceStoreInterface> mStore;
};

// A store's copy of a value, with room for a scrambled number to grow into: rewriting a
// statistic with more digits then reuses the storage instead of allocating.
std::string StoredValue(std::string_view aValue);

// The store the game uses; tests and headless runs install an in-memory one.
class PreferenceStore
{
public:
    static IPreferenceStoreInterface& Instance();
    static void SetInstance(std::shared_ptr<IPreferenceStoreInterface> aStore);
    static std::shared_ptr<IPreferenceStoreInterface> Shared();
};

} // namespace vel
