// Platform services: durable preference writes and reads, Base64 and number formatting.
// The store lives under the working folder (not /tmp, often a RAM disk where fsync is free).
#include "engine/platform/Base64.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/platform/TextUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
using namespace vel;

// Times the platform layer through Google Benchmark: SQLite-backed preferences, Base64 both ways,
// and float formatting and parsing. The two store benchmarks share one path per process, so each
// closes its store and deletes the folder before the next one opens it. Setup such as filling the
// store or building the payload stays outside the timed loops.
constexpr int KEYS = 1000;

std::filesystem::path BenchStorePath()
{
    // The process id keeps two benches started from the same folder out of each other's database.
    const std::filesystem::path folder =
        std::filesystem::current_path() / ("platform-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "prefs.db";
}

void RemoveBenchStore(const std::filesystem::path& aPath)
{
    // With an error code the removal reports failure instead of throwing, and the result is
    // dropped: a leftover folder does not end the run.
    std::error_code error;
    std::filesystem::remove_all(aPath.parent_path(), error);
}

void BM_DurablePreferenceWrites(benchmark::State& aState)
{
    // The inner block ends the store's life before its folder is removed.
    const std::filesystem::path path = BenchStorePath();
    {
        SqlitePreferenceStore store(path);
        int round = 0;
        for (auto _ : aState)
        {
            // Adding the round changes each key's value every time: key5 gets 5, then 6, then 7,
            // so no round rewrites what the previous one stored.
            for (int i = 0; i < KEYS; ++i)
                benchmark::DoNotOptimize(
                    store.SetString("key" + std::to_string(i), std::to_string(round + i)));
            ++round;
        }
    }
    RemoveBenchStore(path);
    aState.SetItemsProcessed(aState.iterations() * KEYS);
    // Rate and invert together give seconds per write: 3 rounds are 3000 writes, and if they took
    // 6 s, that is 500 a second, inverted 0.002.
    aState.counters["us_per_write"] = benchmark::Counter(
        static_cast<double>(aState.iterations() * KEYS),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
// Real time, because a thread waiting on the disk uses hardly any CPU time and the rates would
// look far too high.
BENCHMARK(BM_DurablePreferenceWrites)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PreferenceReads(benchmark::State& aState)
{
    const std::filesystem::path path = BenchStorePath();
    {
        SqlitePreferenceStore store(path);
        // Every key exists before timing starts, so the loop measures hits only if these writes
        // succeed.
        for (int i = 0; i < KEYS; ++i)
            store.SetString("key" + std::to_string(i), std::string(64, 'v'));
        for (auto _ : aState)
            for (int i = 0; i < KEYS; ++i)
                benchmark::DoNotOptimize(store.GetString("key" + std::to_string(i)));
    }
    RemoveBenchStore(path);
    aState.SetItemsProcessed(aState.iterations() * KEYS);
}
BENCHMARK(BM_PreferenceReads)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> Payload()
{
    std::vector<uint8_t> bytes(64 * 1024);
    // The cast keeps the low 8 bits: 7, 138, then 269 wraps to 13. As 131 is odd, each run of 256
    // bytes holds every byte value once.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

void BM_Base64Encode64KiB(benchmark::State& aState)
{
    const std::vector<uint8_t> bytes = Payload();
    for (auto _ : aState)
        benchmark::DoNotOptimize(Base64::Encode(bytes));
    aState.SetBytesProcessed(aState.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_Base64Encode64KiB)->Unit(benchmark::kMicrosecond);

void BM_Base64Decode64KiB(benchmark::State& aState)
{
    const std::string text = Base64::Encode(Payload());
    // Kept outside the loop so its storage can be reused; its final size counts decoded bytes, the
    // same measure the encoder uses.
    std::vector<uint8_t> out;
    for (auto _ : aState)
        benchmark::DoNotOptimize(Base64::Decode(text, out));
    aState.SetBytesProcessed(aState.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_Base64Decode64KiB)->Unit(benchmark::kMicrosecond);

void BM_FormatFloat(benchmark::State& aState, const char* aPattern)
{
    float value = 0.0f;
    for (auto _ : aState)
    {
        benchmark::DoNotOptimize(TextUtils::FormatFloat(value, aPattern));
        // A new value each pass; longer runs reach numbers with more digits.
        value += 1.37f;
    }
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK_CAPTURE(BM_FormatFloat, pattern_0_00, "0.00");
BENCHMARK_CAPTURE(BM_FormatFloat, pattern_hash, "##.#");
BENCHMARK_CAPTURE(BM_FormatFloat, grouped, "#,0");
BENCHMARK_CAPTURE(BM_FormatFloat, general_G7, "G");

void BM_ParseFloat(benchmark::State& aState)
{
    for (auto _ : aState)
        benchmark::DoNotOptimize(TextUtils::ParseFloat(" 1234.5678 "));
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_ParseFloat);

} // namespace

BENCHMARK_MAIN();
