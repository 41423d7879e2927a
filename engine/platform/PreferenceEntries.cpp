/*
 * Makes map nodes ahead, with room reserved in their strings, so that a later insert can reuse
 * one. Reserve builds them in a scratch map and extracts them; Insert takes one from the back, or
 * builds an entry when none is left.
 */
#include "engine/platform/PreferenceEntries.h"

#include "engine/platform/PreferenceStore.h"

namespace vel
{

namespace
{
// A key of the game's longest names; a value as a scrambled 64-bit number.
constexpr std::size_t KEY_ROOM = 48;
constexpr std::size_t VALUE_ROOM = 48;
} // namespace

void PreferenceEntries::Reserve(std::size_t aCount)
{
    mReady.reserve(aCount);
    Map made;
    while (mReady.size() < aCount)
    {
        std::string key;
        key.reserve(KEY_ROOM);
        key.append(std::to_string(mReady.size()));
        std::string value;
        value.reserve(VALUE_ROOM);
        const auto entry = made.emplace(std::move(key), std::move(value)).first;
        mReady.push_back(made.extract(entry));
    }
}

void PreferenceEntries::Insert(Map& aMap, std::string_view aKey, std::string_view aValue)
{
    if (mReady.empty())
    {
        aMap.emplace(std::string(aKey), StoredValue(aValue));
        return;
    }
    Map::node_type entry = std::move(mReady.back());
    mReady.pop_back();
    // A node's key may be rewritten only while the node is outside a map.
    entry.key().assign(aKey);
    entry.mapped().assign(aValue);
    aMap.insert(std::move(entry));
}

} // namespace vel
