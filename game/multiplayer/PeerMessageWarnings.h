#pragma once

#include <string>

namespace vel
{

// Warnings about the messages a peer sent that were dropped. A hostile peer can send a flood
// of bad messages: the first of each kind from each peer gets its line, the rest are only
// counted, and the count gets one line when the room is left or the peer goes.
class PeerMessageWarnings
{
public:
    // Distinct kind-and-peer pairs kept apart; any more share one counter.
    static constexpr int MAX_KEYS = 64;

    // aSource and aKind are our own texts; aPeer is the sender's id as the transport gives it.
    static void Warn(const std::string& aSource, const std::string& aKind, const std::string& aPeer);
    // Logs the count of every kind that was dropped more than once, and forgets them all.
    static void Flush();
    // Forgets every count without a line (a fresh process).
    static void Reset();
    // Drops of that kind from that peer since the last flush.
    static int Count(const std::string& aSource, const std::string& aKind, const std::string& aPeer);
};

} // namespace vel
