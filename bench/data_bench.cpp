// Figures of the scrambled store: a cached integer read (the language index is read at every
// label refresh) and setter calls written through to memory and to SQLite.
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerPrefsCryp.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using namespace vel;

// PlayerData is timed over whichever store is installed in PreferenceStore: each benchmark puts in
// a new one before its first access and takes it out at the end. The read benchmarks write one
// value beforehand and then time the getter alone. The setter benchmarks share one loop, so their
// figures differ by the store behind it.
void BM_GetIntCached(benchmark::State& aState)
{
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    PlayerPrefsCryp::ClearCache();
    PlayerData::Instance().SetLanguage(3);
    for (auto _ : aState)
        benchmark::DoNotOptimize(PlayerData::Instance().Language());
    PreferenceStore::SetInstance(nullptr);
}
BENCHMARK(BM_GetIntCached);

void BM_GetStringUnscrambled(benchmark::State& aState)
{
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    PlayerData::Instance().SetSelectedVehicleName("LamborghiniHurcan");
    for (auto _ : aState)
        benchmark::DoNotOptimize(PlayerData::Instance().SelectedVehicleName());
    PreferenceStore::SetInstance(nullptr);
}
BENCHMARK(BM_GetStringUnscrambled);

void ThousandSetters(benchmark::State& aState)
{
    // The value keeps rising across iterations, 1 to 1000 and then 1001 to 2000, so no call
    // repeats the value before it.
    int value = 0;
    for (auto _ : aState)
    {
        for (int i = 0; i < 1000; ++i)
            PlayerData::Instance().SetCash(++value);
    }
    aState.counters["setters/s"] =
        benchmark::Counter(1000.0 * static_cast<double>(aState.iterations()), benchmark::Counter::kIsRate);
}

void BM_1000SettersMemory(benchmark::State& aState)
{
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    ThousandSetters(aState);
    PreferenceStore::SetInstance(nullptr);
}
BENCHMARK(BM_1000SettersMemory)->Unit(benchmark::kMillisecond);

void BM_1000SettersSqlite(benchmark::State& aState)
{
    // The process id in the name keeps two runs at the same time out of each other's database.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velocitra-data-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block drops this pointer after the installed one is cleared, so the store can
        // close its file before the directory is removed.
        auto store = std::make_shared<SqlitePreferenceStore>(dir / "prefs.db");
        PreferenceStore::SetInstance(store);
        ThousandSetters(aState);
        PreferenceStore::SetInstance(nullptr);
    }
    std::filesystem::remove_all(dir);
}
// A fixed count of three iterations bounds the run at 3000 setters.
BENCHMARK(BM_1000SettersSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
