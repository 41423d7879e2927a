#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vel
{

// The key/value store of strings behind every persistent player value.
// A successful set is durable when it returns; failures answer false and log one line.
class IPreferenceStoreInterface
{
public:
    virtual ~IPreferenceStoreInterface() = default;

    virtual bool HasKey(std::string_view aKey) const = 0;
    virtual std::optional<std::string> GetString(std::string_view aKey) const = 0;
    virtual bool SetString(std::string_view aKey, std::string_view aValue) = 0;
    virtual bool DeleteKey(std::string_view aKey) = 0;
    virtual bool DeleteAll() = 0;
};

// The store the game uses; tests and headless runs install an in-memory one.
class PreferenceStore
{
public:
    static IPreferenceStoreInterface& Instance();
    static void SetInstance(std::shared_ptr<IPreferenceStoreInterface> aStore);
};

} // namespace vel
