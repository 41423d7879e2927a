// Start to menu: the game is started offscreen (a returning player, so no consent dialog)
// several times, and the time from starting the process to the menu's first frame having been
// presented is printed for every run against the logo's 3.5 s.
#include <benchmark/benchmark.h>

#include "engine/platform/PlatformServices.h"
#include "game/data/PlayerData.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int RUNS = 5;
constexpr double LOGO_SECONDS = 3.5;
constexpr double GIVE_UP_SECONDS = 30.0;

std::filesystem::path GameBinary()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "apps" / "velocitra";
}

// A player who accepted the privacy policy on an earlier run.
void PrepareReturningPlayer(const std::filesystem::path& aDataDir)
{
    vel::PlatformServices::Start({true, aDataDir.string()});
    vel::PlayerData::Instance().SetPrivacyPolicyAccepted(true);
    vel::PlatformServices::Shutdown();
}

// Seconds from starting the game (just before the fork) to its log saying the menu's first
// frame is on screen; negative if it never was.
double StartToMenu(const std::filesystem::path& aDataDir)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const std::string binary = GameBinary().string();
    const std::string dataDir = aDataDir.string();
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(binary.c_str(), binary.c_str(), "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    double seconds = -1;
    FILE* output = fdopen(pipeEnds[0], "r");
    char line[1024];
    while (output && std::fgets(line, sizeof line, output))
    {
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        if (std::getenv("VELOCITRA_STARTUP_LOG"))
            std::printf("%7.3f %s", now, line);
        if (std::string(line).find("'Menu' on screen") != std::string::npos)
        {
            seconds = now;
            break;
        }
        if (now > GIVE_UP_SECONDS)
            break;
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (output)
        std::fclose(output);
    return seconds;
}

void BM_StartToMenu(benchmark::State& aState)
{
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("velocitra-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    PrepareReturningPlayer(dataDir);
    std::vector<double> runs;
    for (auto _ : aState)
        for (int i = 0; i < RUNS; ++i)
            runs.push_back(StartToMenu(dataDir));
    std::filesystem::remove_all(dataDir);
    std::printf("start to menu, %d runs (goal: within 0.5 s of the logo's %.1f s):", RUNS, LOGO_SECONDS);
    for (double run : runs)
        std::printf(" %.2f s", run);
    const auto [least, most] = std::minmax_element(runs.begin(), runs.end());
    std::printf("; spread %.2f..%.2f s\n", *least, *most);
    aState.counters["min_s"] = *least;
    aState.counters["max_s"] = *most;
}
BENCHMARK(BM_StartToMenu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
