// Stand-in for the engine's preference-store accessor until engine/platform provides it:
// weak, so the engine's definition replaces it. Remove once the engine's accessor is merged.
#include "engine/platform/PreferenceStore.h"

#include <map>

namespace vel
{
namespace
{
// The values live in process memory and are gone when the process ends. DeleteKey tells whether
// the key existed.
class FallbackMemoryStore final : public IPreferenceStoreInterface
{
public:
    bool HasKey(std::string_view aKey) const override { return mValues.contains(std::string(aKey)); }
    std::optional<std::string> GetString(std::string_view aKey) const override
    {
        const auto found = mValues.find(std::string(aKey));
        if (found == mValues.end())
            return std::nullopt;
        return found->second;
    }
    bool SetString(std::string_view aKey, std::string_view aValue) override
    {
        mValues[std::string(aKey)] = aValue;
        return true;
    }
    bool DeleteKey(std::string_view aKey) override { return mValues.erase(std::string(aKey)) > 0; }
    bool DeleteAll() override
    {
        mValues.clear();
        return true;
    }

private:
    std::map<std::string, std::string> mValues;
};

std::shared_ptr<IPreferenceStoreInterface>& Current()
{
    // Built on the first call, so the store exists however early it is asked for.
    static std::shared_ptr<IPreferenceStoreInterface> sStore = std::make_shared<FallbackMemoryStore>();
    return sStore;
}
} // namespace

__attribute__((weak)) IPreferenceStoreInterface& PreferenceStore::Instance()
{
    // The reference must not be kept across SetInstance, which drops this holder's ownership and
    // may destroy the store.
    return *Current();
}

__attribute__((weak)) void PreferenceStore::SetInstance(std::shared_ptr<IPreferenceStoreInterface> aStore)
{
    // Null installs a new empty store, so values written to the earlier one are not carried over.
    Current() = aStore ? std::move(aStore) : std::make_shared<FallbackMemoryStore>();
}

} // namespace vel
