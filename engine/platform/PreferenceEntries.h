#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// A store's keys and their stored text.
using PreferenceMap = std::map<std::string, std::string, std::less<>>;

// An empty stored value with room for a scrambled 64-bit number, for an entry made ahead.
inline std::string RoomForStoredValue()
{
    constexpr std::size_t VALUE_ROOM = 48;
    std::string value;
    value.reserve(VALUE_ROOM);
    return value;
}

// Entries of a map with string keys made ahead for keys not written yet: the first write of a
// new key (a first race's statistics, saved as it ends) takes one instead of allocating.
template <class TMap> class PreferenceEntries
{
public:
    // A key of the game's longest names.
    static constexpr std::size_t KEY_ROOM = 48;

    // Keeps aCount entries ready, each key with room for KEY_ROOM bytes and its value as
    // aMakeValue makes it.
    template <class TMakeValue> void Reserve(std::size_t aCount, TMakeValue aMakeValue)
    {
        mReady.reserve(aCount);
        TMap made;
        while (mReady.size() < aCount)
        {
            std::string key;
            key.reserve(KEY_ROOM);
            key.append(std::to_string(mReady.size()));
            mReady.push_back(made.extract(made.emplace(std::move(key), aMakeValue()).first));
        }
    }

    // Adds aKey (not in aMap yet) with aValue from a ready entry; false when none is left.
    template <class TValue> bool TryInsert(TMap& aMap, std::string_view aKey, const TValue& aValue)
    {
        if (mReady.empty())
            return false;
        typename TMap::node_type entry = std::move(mReady.back());
        mReady.pop_back();
        entry.key().assign(aKey);
        entry.mapped() = aValue;
        aMap.insert(std::move(entry));
        return true;
    }

private:
    std::vector<typename TMap::node_type> mReady;
};

} // namespace vel
