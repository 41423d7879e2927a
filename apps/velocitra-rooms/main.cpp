// velocitra-rooms: the room server that online races meet through.
#include "game/multiplayer/RoomServer.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Set by the signal handler and handed to Run. A handler may interrupt any instruction, so it does
// no more than store to this atomic, with no printing or clean-up there.
std::atomic<bool> gStop{false};

void OnSignal(int)
{
    gStop.store(true);
}

// Writes aOut only on success, so a refused text leaves the caller's number as it was.
bool ParseNumber(const char* aText, unsigned long aMax, unsigned long& aOut)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(aText, &end, 10);
    // Text without digits leaves end at aText, and "80x" leaves it at the x, so both are refused.
    // A number too big for unsigned long comes back as ULONG_MAX, which exceeds the limits passed
    // here.
    if (end == aText || *end != '\0' || value > aMax)
        return false;
    aOut = value;
    return true;
}

// --help prints it to standard output, a bad command line to standard error.
void Usage(std::FILE* aOut)
{
    std::fprintf(aOut,
                 "usage: velocitra-rooms [--bind ADDRESS] [--port N] [--timeout-ms N] [--max-rooms N]\n"
                 "                       [--max-clients N] [--max-payload N] [--hello-ms N]\n"
                 "                       [--max-per-address N] [--searches-per-minute N]\n"
                 "  --bind 127.0.0.1 by default; --port 0 (the default) picks a free port and prints it\n");
}

} // namespace

int main(int aArgc, char** aArgv)
{
    vel::RoomServer::Options options;
    for (int i = 1; i < aArgc; ++i)
    {
        const std::string option = aArgv[i];
        if (option == "--help" || option == "-h")
        {
            // Help ends the run at once: later arguments are not looked at, though a bad one
            // before it has already been refused.
            Usage(stdout);
            return 0;
        }
        // Every option takes a value; an unknown one is named before a missing value is.
        const bool hasValue = i + 1 < aArgc;
        const char* value = hasValue ? aArgv[i + 1] : "";
        unsigned long number = 0;
        bool ok = true;
        // In the numeric branches the assignment runs only after the range checks pass, and the
        // comma makes it count as true even when it stores 0, as for --port 0. With --timeout-ms
        // 50, parsing succeeds but the minimum of 100 fails, so TimeoutMs keeps its default.
        if (option == "--bind")
            options.BindAddress = value;
        else if (option == "--port")
            ok = ParseNumber(value, 65535, number) &&
                 (options.Port = static_cast<std::uint16_t>(number), true);
        else if (option == "--timeout-ms")
            ok = ParseNumber(value, 600000, number) && number >= 100 &&
                 (options.TimeoutMs = static_cast<std::uint32_t>(number), true);
        else if (option == "--max-rooms")
            ok = ParseNumber(value, 1000000, number) && (options.MaxRooms = number, true);
        else if (option == "--max-clients")
            ok = ParseNumber(value, 4000, number) && (options.MaxClients = number, true);
        else if (option == "--max-payload")
            ok = ParseNumber(value, 60000, number) && (options.MaxPayload = number, true);
        else if (option == "--hello-ms")
            ok = ParseNumber(value, 600000, number) && number >= 100 &&
                 (options.HelloTimeoutMs = static_cast<std::uint32_t>(number), true);
        else if (option == "--max-per-address")
            ok = ParseNumber(value, 4000, number) && number >= 1 && (options.MaxClientsPerAddress = number, true);
        else if (option == "--searches-per-minute")
            ok = ParseNumber(value, 60000, number) && number >= 1 &&
                 (options.SearchesPerMinute = static_cast<std::uint32_t>(number), true);
        else
        {
            std::fprintf(stderr, "velocitra-rooms: unknown option '%s'\n", option.c_str());
            Usage(stderr);
            return 2;
        }
        // Tested before ok, so that a missing value is not reported as a bad one.
        if (!hasValue)
        {
            std::fprintf(stderr, "velocitra-rooms: %s needs a value\n", option.c_str());
            Usage(stderr);
            return 2;
        }
        // Steps over the value; the loop's own increment then reaches the next option.
        ++i;
        if (!ok)
        {
            std::fprintf(stderr, "velocitra-rooms: bad value for %s: '%s'\n", option.c_str(), value);
            Usage(stderr);
            return 2;
        }
    }
    // Installed before the server starts, so a stop request during start-up is kept in gStop for
    // Run.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    auto server = vel::RoomServer::Start(options);
    if (!server)
        return 1;
    // Asks the server for the port, since options.Port is still 0 when a free one was picked.
    std::printf("velocitra-rooms listening on %s:%u\n", options.BindAddress.c_str(), server->Port());
    // Piped output is normally held in a buffer, so without this a waiting launcher might not see
    // the port while the server runs.
    std::fflush(stdout);
    server->Run(gStop);
    return 0;
}
