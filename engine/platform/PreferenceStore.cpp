/*
 * Keeps one process-wide pointer to the current preference store and groups the writes of a scope
 * into a transaction. Reads and swaps of the pointer happen under one mutex, which does not cover
 * the calls later made on the store. A transaction holds shared ownership, so if the store is
 * swapped midway it still commits on the one it began on.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/InMemoryPreferenceStore.h"

#include <algorithm>
#include <mutex>

namespace vel
{
namespace
{
std::mutex gMutex;

std::shared_ptr<IPreferenceStoreInterface>& Current()
{
    static std::shared_ptr<IPreferenceStoreInterface> store = std::make_shared<InMemoryPreferenceStore>();
    return store;
}
} // namespace

IPreferenceStoreInterface& PreferenceStore::Instance()
{
    std::lock_guard lock(gMutex);
    return *Current();
}

std::shared_ptr<IPreferenceStoreInterface> PreferenceStore::Shared()
{
    std::lock_guard lock(gMutex);
    return Current();
}

std::string StoredValue(std::string_view aValue)
{
    constexpr std::size_t NUMBER_ROOM = 32;
    std::string value;
    // Reserving comes before the copy, so a 5-character value gets room for at least 32
    // characters.
    value.reserve(std::max(aValue.size(), NUMBER_ROOM));
    value.assign(aValue);
    return value;
}

PreferenceTransaction::PreferenceTransaction() : mStore(PreferenceStore::Shared())
{
    mStore->BeginTransaction();
}

PreferenceTransaction::~PreferenceTransaction()
{
    mStore->CommitTransaction();
}

void PreferenceStore::SetInstance(std::shared_ptr<IPreferenceStoreInterface> aStore)
{
    std::lock_guard lock(gMutex);
    // An empty store falls back to memory so Instance() always answers.
    Current() = aStore ? std::move(aStore) : std::make_shared<InMemoryPreferenceStore>();
}

} // namespace vel
