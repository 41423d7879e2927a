// The room server under 1,000 rooms of two simulated players, each sending a car state ten
// times a second over 127.0.0.1: server CPU per room, relay latency (median, 99th
// percentile) and bytes per second per player on the wire. Then the server under attack from
// one host (thousands of connections that never say hello, and a connection that searches as
// fast as it can) while well-behaved pairs meet and race: how many met, how fast, and their
// relay latency.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/NetHost.h"
#include "game/multiplayer/RoomClient.h"
#include "game/multiplayer/RoomProtocol.h"
#include "game/multiplayer/RoomServer.h"

namespace
{
using namespace vel;

// Together with MEASURED_SECONDS this sets how much is sent: 10 a second for 10 s is about 100
// states per player, so about 200,000 in a run with 1,000 rooms.
constexpr int STATES_PER_SECOND = 10;
constexpr double MEASURED_SECONDS = 10.0;
// Must be at least 10: two header bytes and the eight-byte send stamp are written into a payload
// of this size.
constexpr std::size_t STATE_PAYLOAD = 38;

// Reads the CPU time used by the calling thread alone, so it has to be called on the thread being
// measured. Time spent asleep or waiting in a poll does not count.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Uses the steady clock, which never steps backwards. Sender and receiver share this process, so a
// stamp taken at sending can simply be subtracted from the time of arrival.
std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs in phases: start the server on its own thread, bring the players into their rooms, send
// states for the measured time, then stop the server and report. The calling thread plays all the
// clients through one NetHost, and the two threads share only the server and the three atomics.
void Rooms(benchmark::State& aState)
{
    const int ROOMS = static_cast<int>(aState.range(0));
    const int PLAYERS = ROOMS * 2;
    // Keeps lines below warning level out of the run, so that writing them does not weigh on the
    // measured CPU time.
    Log::SetMinimumLevel(ELogLevel::eWarning);
    for (auto _ : aState)
    {
        RoomServer::Options options;
        options.MaxClients = PLAYERS;
        options.MaxRooms = ROOMS;
        // Every simulated player comes from this one machine, all connecting at once.
        options.MaxClientsPerAddress = PLAYERS;
        options.MaxSilentPerAddress = PLAYERS;
        auto server = RoomServer::Start(options);
        if (!server)
        {
            aState.SkipWithError("no server");
            return;
        }
        std::atomic<bool> stop{false};
        // Set by the client thread to mark the measured stretch; the server thread reacts by
        // taking its own CPU clock at both ends.
        std::atomic<bool> measuring{false};
        // Zero means no result yet: the client thread waits for another value before it stops the
        // server.
        std::atomic<double> serverCpu{0.0};
        std::thread serverThread(
            [&]
            {
                double start = 0.0;
                bool started = false;
                while (!stop.load())
                {
                    // The start is read before a poll and the end after one, so the figure is made
                    // of whole polls. Connecting and matchmaking, which come before the flag is
                    // set, are left out.
                    if (!started && measuring.load())
                    {
                        start = ThreadCpuSeconds();
                        started = true;
                    }
                    server->Poll(1);
                    if (started && !measuring.load())
                    {
                        serverCpu.store(ThreadCpuSeconds() - start);
                        started = false;
                    }
                }
            });

        // One host carries all the players, so its byte counters are totals over all of them and
        // are divided by PLAYERS in the report.
        auto clients = NetHost::Client(PLAYERS, RoomProtocol::CHANNEL_COUNT, 10000);
        std::vector<std::uint32_t> peers(PLAYERS);
        // Maps a peer id back to the player's index, because events name only the peer. It grows
        // to the largest id seen, and ids that belong to no player hold -1.
        std::vector<int> indexOf;
        for (int i = 0; i < PLAYERS; ++i)
        {
            peers[i] = clients->Connect("127.0.0.1", server->Port());
            if (indexOf.size() <= peers[i])
                indexOf.resize(peers[i] + 1, -1);
            indexOf[peers[i]] = i;
        }
        // Counts welcomes, while complete below counts players who know that their room holds two.
        int welcomed = 0;
        int complete = 0;
        std::vector<double> latencies;
        // Reserved with a fifth to spare, about 240,000 entries for 2,000 players, so that the
        // vector need not reallocate while latencies are being taken.
        latencies.reserve(static_cast<std::size_t>(PLAYERS * STATES_PER_SECOND * MEASURED_SECONDS * 1.2));
        HostEvent event;
        // Drains the events that are ready without waiting and moves each player one step on:
        // connected sends the hello, welcome sends the search. Latencies are kept only when
        // aMeasure is true.
        auto handle = [&](bool aMeasure)
        {
            while (clients->Service(0, event))
            {
                if (event.Type == EHostEventType::eConnected)
                {
                    clients->Send(event.Peer, 0, RoomProtocol::Hello("1.0.0"), ESendMode::eReliable);
                    continue;
                }
                if (event.Type != EHostEventType::eReceived || event.Data.empty())
                    continue;
                const auto type = static_cast<RoomProtocol::EType>(event.Data[0]);
                if (type == RoomProtocol::EType::eWelcome)
                {
                    ++welcomed;
                    // Players 2n and 2n + 1 ask for the same code and so share a room: 6 and 7
                    // both divide to 3 and search for "bench3".
                    clients->Send(
                        event.Peer, 0,
                        RoomProtocol::JoinOrCreate(65793, "bench" + std::to_string(indexOf[event.Peer] / 2)),
                        ESendMode::eReliable);
                }
                else if (type == RoomProtocol::EType::ePlayerEntered)
                    ++complete;
                else if (type == RoomProtocol::EType::eJoined)
                {
                    // A player is counted once, by whichever message shows the room to be full.
                    // The one who finds a partner present is counted here, with two players
                    // listed; the one who came first sees only itself here and is counted by
                    // ePlayerEntered. Two per room add up to PLAYERS.
                    const auto message = RoomProtocol::Parse(event.Data, 1024);
                    if (message && message->Players.size() == 2)
                        ++complete;
                }
                else if (type == RoomProtocol::EType::eEvent && aMeasure && event.Data.size() >= 8 + 8)
                {
                    // Copied out with memcpy because the stamp may not be aligned in the buffer.
                    // The offset is one byte of type, four of sender, one of code and two of state
                    // header, 8 in all, and the size check above makes sure that eight more bytes
                    // follow.
                    std::int64_t sent = 0;
                    // Type, sender and code come before the relayed payload; its stamp follows the two
                    // header bytes.
                    std::memcpy(&sent, event.Data.data() + 8, sizeof(sent));
                    latencies.push_back(static_cast<double>(NowNs() - sent) * 1e-6);
                }
            }
        };
        // Bounds matchmaking, so that a player who never gets a partner ends the run with an error
        // instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (complete < PLAYERS && std::chrono::steady_clock::now() < deadline)
        {
            handle(false);
            clients->Flush();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (complete < PLAYERS)
        {
            std::printf("rooms_bench: only %d of %d players reached their rooms\n", complete, PLAYERS);
            // The thread must be joined before returning: destroying a joinable std::thread ends
            // the program, and its lambda refers to locals of this iteration.
            stop.store(true);
            serverThread.join();
            aState.SkipWithError("matchmaking did not finish");
            return;
        }

        // One buffer serves all the sends; only the stamp in bytes 2 to 9 changes from one to the
        // next.
        std::vector<std::uint8_t> state(STATE_PAYLOAD, 0);
        state[0] = 2;
        state[1] = 1;
        const std::int64_t period = 1'000'000'000 / STATES_PER_SECOND;
        const std::int64_t begin = NowNs();
        // Spreads the players' first sends evenly over one period, so the server sees a steady
        // stream and not a burst ten times a second. With 2,000 players and a period of 100 ms,
        // neighbours start 50 us apart.
        std::vector<std::int64_t> nextSend(PLAYERS);
        for (int i = 0; i < PLAYERS; ++i)
            nextSend[i] = begin + period * i / PLAYERS;
        // Both byte counters are read here so that the traffic of connecting and joining can be
        // subtracted later.
        const std::uint64_t sentBefore = clients->SentBytes();
        const std::uint64_t receivedBefore = clients->ReceivedBytes();
        measuring.store(true);
        std::int64_t now = begin;
        std::uint64_t states = 0;
        while (now - begin < static_cast<std::int64_t>(MEASURED_SECONDS * 1e9))
        {
            // A pass sends at most one state per player, so a player who has fallen behind by
            // several periods catches up over several passes.
            for (int i = 0; i < PLAYERS; ++i)
            {
                if (nextSend[i] > now)
                    continue;
                // Counted from the time the state was due and not from now, so a late pass does
                // not lower the rate: a state due at 300 ms and sent at 303 ms is followed by one
                // due at 400 ms.
                nextSend[i] += period;
                // The stamp is the time read at the end of the previous pass, so the latency also
                // contains the time spent queuing this pass's states before the flush.
                std::memcpy(state.data() + 2, &now, sizeof(now));
                clients->Send(peers[i], RoomProtocol::UNRELIABLE_CHANNEL, RoomProtocol::Raise(0, state),
                              ESendMode::eUnreliableSequenced);
                ++states;
            }
            clients->Flush();
            handle(true);
            now = NowNs();
        }
        measuring.store(false);
        const double seconds = static_cast<double>(NowNs() - begin) * 1e-9;
        const double up = static_cast<double>(clients->SentBytes() - sentBefore);
        const double down = static_cast<double>(clients->ReceivedBytes() - receivedBefore);
        const double wire = up + down;
        // Waits for the server thread to store its result. If stop were set at once, the thread
        // could leave its loop before it noticed that measuring had ended, and the CPU time would
        // be lost.
        while (serverCpu.load() == 0.0)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stop.store(true);
        serverThread.join();

        std::sort(latencies.begin(), latencies.end());
        // Needs the sorted vector and takes the element at the truncated index: with 1,000
        // latencies, 0.99 * 999 = 989.01 gives index 989. The empty check also keeps size() - 1
        // from wrapping round.
        const auto at = [&](double aFraction) {
            return latencies.empty()
                       ? 0.0
                       : latencies[static_cast<std::size_t>(aFraction * (latencies.size() - 1))];
        };
        // CPU seconds per second of wall time, shared among the rooms. For example, 2 s of CPU
        // over 10 s with 1,000 rooms is 0.2 / 1,000 s, or 200 us per room per second.
        const double cpuPerRoomUs = serverCpu.load() / seconds / ROOMS * 1e6;
        std::printf("rooms_bench: %d rooms, %d players, %d states/s each, %.1f s\n", ROOMS, PLAYERS,
                    STATES_PER_SECOND, seconds);
        std::printf("rooms_bench: server CPU %.1f %% of one core, %.2f us per room per second\n",
                    serverCpu.load() / seconds * 100.0, cpuPerRoomUs);
        std::printf("rooms_bench: relay latency median %.3f ms, p99 %.3f ms, max %.3f ms (%zu of %llu states "
                    "relayed)\n",
                    at(0.5), at(0.99), latencies.empty() ? 0.0 : latencies.back(), latencies.size(),
                    static_cast<unsigned long long>(states));
        std::printf("rooms_bench: %.0f bytes/s per player on the wire: %.0f up, %.0f down (ENet headers "
                    "included, IP and UDP headers not)\n",
                    wire / seconds / PLAYERS, up / seconds / PLAYERS, down / seconds / PLAYERS);
        aState.counters["cpu_core_pct"] = serverCpu.load() / seconds * 100.0;
        aState.counters["latency_p50_ms"] = at(0.5);
        aState.counters["latency_p99_ms"] = at(0.99);
        aState.counters["bytes_per_s_player"] = wire / seconds / PLAYERS;
    }
}

// 1,000 rooms is the load that matters; 100 shows the cost of one relay without the crowd.
BENCHMARK(Rooms)->Arg(1000)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// The connections held open at a time. Of the limits that follow, whichever is reached first ends
// the flood, even if pairs are still meeting.
constexpr int ATTACK_SILENT = 4000;
constexpr int ATTACK_MAX_SECONDS = 60;
constexpr std::uint64_t ATTACK_MAX_CONNECTS = 400'000;
constexpr std::uint64_t ATTACK_MAX_SEARCHES = 5'000'000;
constexpr int PAIR_ROUNDS = 20;
constexpr int PAIR_MESSAGES = 100;

// Sorts the caller's vector in place and returns the element at the truncated index, or 0 when it
// is empty. Callers rely on the sorting afterwards: back() is then the largest value.
double At(std::vector<double>& aValues, double aFraction)
{
    if (aValues.empty())
        return 0.0;
    std::sort(aValues.begin(), aValues.end());
    return aValues[static_cast<std::size_t>(aFraction * static_cast<double>(aValues.size() - 1))];
}

// One host floods the server (everything to 127.0.0.1, bounded in count and time) while pairs of
// well-behaved players meet, one pair after the other, and relay a hundred states each way.
void RoomsUnderAttack(benchmark::State& aState)
{
    // 0: the same pairs without the attack, for the machine's own noise.
    const bool attack = aState.range(0) != 0;
    // Set again because Rooms raises the level to warnings in the same process, and here the info
    // lines are part of what is counted.
    Log::SetMinimumLevel(ELogLevel::eInfo);
    // Atomic because the sink can be called from the server thread while other threads are
    // running.
    std::atomic<std::uint64_t> logLines{0};
    std::atomic<std::uint64_t> logBytes{0};
    Log::Sink previous = Log::SetSink(
        [&](ELogLevel, std::string_view aText)
        {
            ++logLines;
            // Counts one byte more than the text for each line, so a line of 80 bytes adds 81.
            logBytes += aText.size() + 1;
        });
    for (auto _ : aState)
    {
        // Uses the default options, unlike Rooms, which raises the limits per address: here those
        // limits are what is being tested.
        auto server = RoomServer::Start(RoomServer::Options{});
        if (!server)
        {
            aState.SkipWithError("no server");
            // Leaves the loop without returning, so that the earlier log sink is still put back
            // below.
            break;
        }
        const std::uint16_t port = server->Port();
        std::atomic<bool> stop{false};
        std::thread serverThread(
            [&]
            {
                while (!stop.load())
                    server->Poll(1);
            });

        std::atomic<std::uint64_t> connects{0};
        std::atomic<std::uint64_t> searches{0};
        std::atomic<bool> attacking{false};
        std::thread attacker(
            [&]
            {
                if (!attack)
                {
                    // Without the attack the thread only raises the flag that the main thread
                    // waits for, so both variants go through the same waiting and joining.
                    attacking.store(true);
                    return;
                }
                // Two hosts, so that the connections which stay silent and the one which searches
                // are serviced apart. The silent host's connected events are dropped, and no hello
                // is ever sent on it.
                auto silent = NetHost::Client(ATTACK_SILENT, RoomProtocol::CHANNEL_COUNT, 5000);
                auto flood = NetHost::Client(1, RoomProtocol::CHANNEL_COUNT, 5000);
                for (int i = 0; i < ATTACK_SILENT; ++i)
                    if (silent->Connect("127.0.0.1", port) != 0)
                        ++connects;
                std::uint32_t floodPeer = flood->Connect("127.0.0.1", port);
                bool welcomed = false;
                // Raised once the connections have been requested, not once they are answered;
                // they proceed as the loop below services both hosts.
                attacking.store(true);
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(ATTACK_MAX_SECONDS);
                const std::vector<std::uint8_t> search = RoomProtocol::JoinOrCreate(65793, "flood");
                HostEvent event;
                // The limits are tested once per pass. A single pass can therefore run past the
                // connection limit while it answers a batch of disconnects.
                while (!stop.load() && std::chrono::steady_clock::now() < end &&
                       connects.load() < ATTACK_MAX_CONNECTS && searches.load() < ATTACK_MAX_SEARCHES)
                {
                    // Every silent connection the server ends comes straight back.
                    while (silent->Service(0, event))
                        if (event.Type == EHostEventType::eDisconnected &&
                            silent->Connect("127.0.0.1", port) != 0)
                            ++connects;
                    while (flood->Service(0, event))
                    {
                        if (event.Type == EHostEventType::eConnected)
                            flood->Send(floodPeer, 0, RoomProtocol::Hello("1.0.0"), ESendMode::eReliable);
                        else if (event.Type == EHostEventType::eReceived && !event.Data.empty() &&
                                 event.Data[0] == static_cast<std::uint8_t>(RoomProtocol::EType::eWelcome))
                            welcomed = true;
                        else if (event.Type == EHostEventType::eDisconnected)
                        {
                            // Searching has to pause until the new connection is welcomed, and
                            // floodPeer must be replaced because the old id belongs to the
                            // connection that ended.
                            welcomed = false;
                            floodPeer = flood->Connect("127.0.0.1", port);
                            ++connects;
                        }
                    }
                    if (welcomed)
                        for (int i = 0; i < 200; ++i)
                        {
                            // 200 searches per pass, with a sleep of at least 200 us after each
                            // pass, come to at most about a million a second, so the limit of
                            // 5,000,000 takes about five seconds or more to reach.
                            flood->Send(floodPeer, 0, search, ESendMode::eReliable);
                            ++searches;
                        }
                    silent->Flush();
                    flood->Flush();
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
        while (!attacking.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Gives the flood half a second to build up before the first pair connects. The run
        // without an attack waits as well, so the two stay comparable.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

        int met = 0;
        // Pairs that failed to connect or were dropped before both were welcomed. A pair that was
        // welcomed but did not meet in time is in neither this count nor met, so the two need not
        // add up to PAIR_ROUNDS.
        int notWelcomed = 0;
        std::vector<double> meetMs;
        std::vector<double> latencies;
        std::uint64_t relayed = 0;
        std::uint64_t sent = 0;
        for (int round = 0; round < PAIR_ROUNDS; ++round)
        {
            RoomClient a, b;
            const auto onEvent = [&](std::int32_t, std::uint8_t, std::span<const std::uint8_t> aPayload, bool)
            {
                std::int64_t stamp = 0;
                // A payload too short to hold a stamp is ignored, as copying from it would read
                // past its end.
                if (aPayload.size() < sizeof(stamp))
                    return;
                // Here the stamp is at the very start of the payload, where the sending loop below
                // puts it; there are no state header bytes as in Rooms.
                std::memcpy(&stamp, aPayload.data(), sizeof(stamp));
                latencies.push_back(static_cast<double>(NowNs() - stamp) * 1e-6);
                ++relayed;
            };
            a.OnEvent = onEvent;
            b.OnEvent = onEvent;
            // Pumps both clients until aDone holds or the time is up, and returns whether it held.
            // With a condition that is always false it serves as a wait during which both clients
            // keep working.
            const auto pumpUntil = [&](const std::function<bool()>& aDone, double aSeconds)
            {
                const auto limit = std::chrono::steady_clock::now() +
                                   std::chrono::milliseconds(static_cast<int>(aSeconds * 1000));
                while (std::chrono::steady_clock::now() < limit)
                {
                    a.Pump();
                    b.Pump();
                    if (aDone())
                        return true;
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
                return false;
            };
            const std::int64_t start = NowNs();
            // A new code for each round keeps a pair from searching for the room of the pair
            // before it.
            const std::string code = "pair" + std::to_string(round);
            bool lost = false;
            a.OnDisconnected = [&lost] { lost = true; };
            b.OnDisconnected = [&lost] { lost = true; };
            // A lost connection makes the condition true so that the wait ends at once and not
            // after 10 s; the last test then counts it as a failure.
            if (!a.Connect("127.0.0.1", port, "1.0.0") || !b.Connect("127.0.0.1", port, "1.0.0") ||
                !pumpUntil([&] { return lost || (a.IsConnected() && b.IsConnected()); }, 10.0) || lost)
            {
                ++notWelcomed;
                continue;
            }
            a.JoinOrCreate(65793, code);
            b.JoinOrCreate(65793, code);
            if (!pumpUntil([&] { return a.Players().size() == 2 && b.Players().size() == 2; }, 10.0))
                continue;
            ++met;
            // Taken from before the first Connect until both clients list two players, so it
            // covers the whole way into the room.
            meetMs.push_back(static_cast<double>(NowNs() - start) * 1e-6);
            std::vector<std::uint8_t> state(STATE_PAYLOAD, 0);
            for (int i = 0; i < PAIR_MESSAGES; ++i)
            {
                for (RoomClient* client : {&a, &b})
                {
                    const std::int64_t now = NowNs();
                    std::memcpy(state.data(), &now, sizeof(now));
                    client->Raise(0, state, false);
                    ++sent;
                }
                // Spaces the messages 5 ms apart, about 200 a second from each player, and takes
                // in what has arrived meanwhile. If all 20 pairs meet, 20 * 100 * 2 = 4,000 states
                // are sent.
                pumpUntil([] { return false; }, 0.005);
            }
            // Lets the last states arrive before disconnecting; otherwise they would be missing
            // from the relayed count.
            pumpUntil([] { return false; }, 0.05);
            a.Disconnect();
            b.Disconnect();
            // Keeps pumping for 50 ms so that the disconnects can go out before the clients are
            // destroyed at the end of the round.
            pumpUntil([] { return false; }, 0.05);
        }
        stop.store(true);
        attacker.join();
        // Both threads are joined before the report, so the server is no longer being polled when
        // its refusal counts are read.
        serverThread.join();
        using R = RoomServer::ERefusal;
        if (attack)
            std::printf(
                "rooms_bench attack: %d of %d pairs met (%d lost before their hello was answered) while one "
                "host made %llu connections (%d held silent at a time) and sent %llu searches\n",
                met, PAIR_ROUNDS, notWelcomed, static_cast<unsigned long long>(connects.load()),
                ATTACK_SILENT, static_cast<unsigned long long>(searches.load()));
        else
            std::printf("rooms_bench attack: none (the same pairs alone): %d of %d pairs met\n", met,
                        PAIR_ROUNDS);
        // Has to come before meetMs.back(): At sorts the vector, and only then is the last element
        // the maximum. The same holds for latencies below.
        const double meetMedian = At(meetMs, 0.5);
        const double meetMax = meetMs.empty() ? 0.0 : meetMs.back();
        std::printf("rooms_bench attack: meeting took median %.2f ms, max %.2f ms (connect, hello, search, "
                    "join)\n",
                    meetMedian, meetMax);
        const double p50 = At(latencies, 0.5);
        const double p99 = At(latencies, 0.99);
        std::printf(
            "rooms_bench attack: pair relay latency median %.3f ms, p99 %.3f ms, max %.3f ms (%llu of "
            "%llu states relayed)\n",
            p50, p99, latencies.empty() ? 0.0 : latencies.back(), static_cast<unsigned long long>(relayed),
            static_cast<unsigned long long>(sent));
        std::printf(
            "rooms_bench attack: refused %llu silent replaced, %llu silent timed out, %llu over the "
            "address share, %llu over the client limit, %llu search floods; log %llu lines, %llu bytes\n",
            static_cast<unsigned long long>(server->Refusals(R::eSilentReplaced)),
            static_cast<unsigned long long>(server->Refusals(R::eSilentTimedOut)),
            static_cast<unsigned long long>(server->Refusals(R::eAddressLimit)),
            static_cast<unsigned long long>(server->Refusals(R::eClientLimit)),
            static_cast<unsigned long long>(server->Refusals(R::eSearchFlood)),
            static_cast<unsigned long long>(logLines.load()),
            static_cast<unsigned long long>(logBytes.load()));
        aState.counters["pairs_met"] = met;
        aState.counters["latency_p99_ms"] = p99;
        aState.counters["meet_max_ms"] = meetMax;
    }
    // The sink refers to the two counters in this function, so it must be replaced before they go
    // out of scope.
    Log::SetSink(previous);
}

BENCHMARK(RoomsUnderAttack)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
