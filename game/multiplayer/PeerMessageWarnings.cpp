/*
 * Keeps one process-wide table of dropped messages, keyed by source, kind and peer. Warn logs the
 * first drop of a key and counts the rest; Flush reports those counts and empties the table, so
 * the next drop is logged again.
 */
#include "game/multiplayer/PeerMessageWarnings.h"

#include "engine/core/Log.h"

#include <map>
#include <tuple>

namespace vel
{

namespace
{

using Key = std::tuple<std::string, std::string, std::string>;

struct Counts
{
    // The count includes the first drop, which already had its own line.
    std::map<Key, int> PerKey;
    int Overflow = 0;
};

Counts& Table()
{
    static Counts counts;
    return counts;
}

std::string PeerText(const std::string& aPeer)
{
    // Ids come from the server; one that is not a short number is not printed as it stands.
    if (aPeer.empty())
        return "?";
    // Such ids all become the same text and so share one key for each source and kind.
    if (aPeer.size() > 12 || aPeer.find_first_not_of("0123456789") != std::string::npos)
        return "(unusual id)";
    return aPeer;
}

} // namespace

void PeerMessageWarnings::Warn(const std::string& aSource, const std::string& aKind, const std::string& aPeer)
{
    Counts& counts = Table();
    const Key key{aSource, aKind, PeerText(aPeer)};
    auto found = counts.PerKey.find(key);
    if (found == counts.PerKey.end())
    {
        // A full table turns away new keys only; those already in it go on counting.
        if (static_cast<int>(counts.PerKey.size()) >= MAX_KEYS)
        {
            if (counts.Overflow++ == 0)
                Log::Warning(aSource + ": more dropped messages of other kinds or peers; counted, not shown");
            return;
        }
        counts.PerKey.emplace(key, 1);
        Log::Warning(aSource + ": " + aKind + " from participant " + std::get<2>(key) +
                     " dropped (more like it are counted)");
        return;
    }
    ++found->second;
}

void PeerMessageWarnings::Flush()
{
    Counts& counts = Table();
    // One is taken off for the line already logged: five drops are reported as "4 more".
    for (const auto& [key, count] : counts.PerKey)
        if (count > 1)
            Log::Warning(std::get<0>(key) + ": " + std::to_string(count - 1) + " more " + std::get<1>(key) +
                         " from participant " + std::get<2>(key) + " dropped");
    if (counts.Overflow > 0)
        Log::Warning("PeerMessageWarnings: " + std::to_string(counts.Overflow) +
                     " more dropped messages of other kinds or peers");
    counts.PerKey.clear();
    counts.Overflow = 0;
}

void PeerMessageWarnings::Reset()
{
    Table() = Counts{};
}

int PeerMessageWarnings::Count(const std::string& aSource, const std::string& aKind, const std::string& aPeer)
{
    const Counts& counts = Table();
    const auto found = counts.PerKey.find(Key{aSource, aKind, PeerText(aPeer)});
    // A drop that went into the overflow counter has no key and gives 0 here.
    return found == counts.PerKey.end() ? 0 : found->second;
}

} // namespace vel
