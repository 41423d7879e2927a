#pragma once

#include "engine/platform/PreferenceEntries.h"
#include "engine/platform/PreferenceStore.h"

#include <map>
#include <mutex>

namespace vel
{

// A store that lives as long as the process: tests and headless runs.
class InMemoryPreferenceStore final : public IPreferenceStoreInterface
{
public:
    bool HasKey(std::string_view aKey) const override;
    std::optional<std::string> GetString(std::string_view aKey) const override;
    bool SetString(std::string_view aKey, std::string_view aValue) override;
    bool DeleteKey(std::string_view aKey) override;
    bool DeleteAll() override;
    void ReserveNewKeys(std::size_t aCount) override;

private:
    mutable std::mutex mMutex;
    PreferenceMap mValues;
    PreferenceEntries<PreferenceMap> mNewEntries;
};

} // namespace vel
