/*
 * Keeps preferences in a map behind one mutex, which each method holds for its whole body. A write
 * to a new key first takes an entry set aside by ReserveNewKeys and builds one when none is left;
 * a write to a known key reuses its string.
 */
#include "engine/platform/InMemoryPreferenceStore.h"

namespace vel
{

bool InMemoryPreferenceStore::HasKey(std::string_view aKey) const
{
    std::lock_guard lock(mMutex);
    return mValues.find(aKey) != mValues.end();
}

std::optional<std::string> InMemoryPreferenceStore::GetString(std::string_view aKey) const
{
    std::lock_guard lock(mMutex);
    const auto it = mValues.find(aKey);
    if (it == mValues.end())
        return std::nullopt;
    // This hands out a copy, because a reference into the map could be changed or erased by
    // another thread after the lock is released.
    return it->second;
}

bool InMemoryPreferenceStore::SetString(std::string_view aKey, std::string_view aValue)
{
    std::lock_guard lock(mMutex);
    const auto it = mValues.find(aKey);
    if (it == mValues.end())
    {
        if (!mNewEntries.TryInsert(mValues, aKey, aValue))
            mValues.emplace(std::string(aKey), StoredValue(aValue));
    }
    else
        it->second.assign(aValue);
    return true;
}

void InMemoryPreferenceStore::ReserveNewKeys(std::size_t aCount)
{
    std::lock_guard lock(mMutex);
    mNewEntries.Reserve(aCount, RoomForStoredValue);
}

bool InMemoryPreferenceStore::DeleteKey(std::string_view aKey)
{
    std::lock_guard lock(mMutex);
    const auto it = mValues.find(aKey);
    if (it != mValues.end())
        mValues.erase(it);
    return true;
}

bool InMemoryPreferenceStore::DeleteAll()
{
    std::lock_guard lock(mMutex);
    mValues.clear();
    return true;
}

} // namespace vel
