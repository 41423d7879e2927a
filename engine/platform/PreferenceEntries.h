#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vel
{

// Entries of a store's map made ahead for keys not written yet: the first write of a new key
// (a first race's statistics, saved as it ends) takes one instead of allocating.
class PreferenceEntries
{
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    // Keeps aCount entries ready, each with room for a key and a value of a few dozen bytes.
    void Reserve(std::size_t aCount);
    // Adds aKey (not in aMap yet) with aValue, from a ready entry while one is left.
    void Insert(Map& aMap, std::string_view aKey, std::string_view aValue);

private:
    std::vector<Map::node_type> mReady;
};

} // namespace vel
