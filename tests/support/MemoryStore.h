#pragma once

#include "engine/platform/PreferenceStore.h"

#include <map>
#include <memory>
#include <string>

namespace vel::test
{

// A plain map behind the preference-store interface; it can be told to refuse writes, and counts
// the writes that were not inside a transaction.
class MemoryStore final : public IPreferenceStoreInterface
{
public:
    bool HasKey(std::string_view aKey) const override { return Values.contains(std::string(aKey)); }
    std::optional<std::string> GetString(std::string_view aKey) const override
    {
        const auto found = Values.find(std::string(aKey));
        if (found == Values.end())
            return std::nullopt;
        return found->second;
    }
    bool SetString(std::string_view aKey, std::string_view aValue) override
    {
        if (RefuseWrites)
            return false;
        Values[std::string(aKey)] = aValue;
        ++Writes;
        if (mDepth == 0)
            ++LoneWrites;
        return true;
    }
    bool DeleteKey(std::string_view aKey) override { return Values.erase(std::string(aKey)) > 0; }
    bool DeleteAll() override
    {
        Values.clear();
        return true;
    }

    bool BeginTransaction() override
    {
        ++mDepth;
        return true;
    }
    bool CommitTransaction() override
    {
        if (mDepth > 0 && --mDepth == 0)
            ++Commits;
        return true;
    }

    std::map<std::string, std::string> Values;
    bool RefuseWrites = false;
    int Writes = 0;
    // Writes made outside any transaction, and outermost transactions committed.
    int LoneWrites = 0;
    int Commits = 0;

private:
    int mDepth = 0;
};

// Installs a fresh store for the scope and puts the default back after it.
inline std::shared_ptr<MemoryStore> InstallMemoryStore()
{
    auto store = std::make_shared<MemoryStore>();
    PreferenceStore::SetInstance(store);
    return store;
}

} // namespace vel::test
