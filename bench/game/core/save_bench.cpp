// Saving and loading a large store (200 furniture with 5 shelves each, 500 boxes, 100 custom
// prices, 60 licences). Budget: at most 20 ms each way, file included.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"
#include "game/core/save_system.h"
#include "tests/game/core/sample_game_states.h"

namespace game {
namespace {

// Times the save format in memory first (encoding, decoding, and one after the other) and then the
// full trip through files. The sample store is made before the timed loop in each case, so
// building it costs nothing in the figures. The two file benchmarks work in a new temporary folder
// of their own and remove it at the end, also after a failure.
std::filesystem::path TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in pattern, so the path may only be made from
    // it after the call. A failure gives an empty path.
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void BM_EncodeLargeStore(benchmark::State& state) {
    const GameData store = testing::LargeStore();
    std::size_t bytes = 0;
    for (auto _ : state) {
        EncodeResult encoded = SaveEncoder::Encode(store);
        bytes = encoded.bytes.size();
        benchmark::DoNotOptimize(encoded);
    }
    // Bytes of one save times the number of passes, from which the library works out the
    // throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeLargeStore)->Unit(benchmark::kMillisecond);

void BM_DecodeLargeStore(benchmark::State& state) {
    const EncodeResult encoded = SaveEncoder::Encode(testing::LargeStore());
    for (auto _ : state) {
        DecodeResult decoded = SaveDecoder::Decode(encoded.bytes);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(encoded.bytes.size() * state.iterations()));
}
BENCHMARK(BM_DecodeLargeStore)->Unit(benchmark::kMillisecond);

// What Mono's serialise-then-deserialise is compared with (scripts/bench-mono-save).
void BM_EncodeThenDecodeLargeStore(benchmark::State& state) {
    const GameData store = testing::LargeStore();
    for (auto _ : state) {
        const EncodeResult encoded = SaveEncoder::Encode(store);
        DecodeResult decoded = SaveDecoder::Decode(encoded.bytes);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_EncodeThenDecodeLargeStore)->Unit(benchmark::kMillisecond);

// The whole save: encode, temporary file, flush to disk, rename.
void BM_SaveDataLargeStore(benchmark::State& state) {
    const GameData store = testing::LargeStore();
    const std::filesystem::path folder = TemporaryFolder();
    for (auto _ : state) {
        // The name stays the same, so from the second pass on each save meets the file of the one
        // before.
        const SaveResult saved = SaveSystem::SaveData(store, "GameData", folder);
        if (!saved.ok) {
            state.SkipWithError(saved.message.c_str());
            // SkipWithError doesn't leave a loop that is already running, so the break is needed.
            // The folder is still removed below.
            break;
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDataLargeStore)->Unit(benchmark::kMillisecond);

void BM_LoadDataLargeStore(benchmark::State& state) {
    const std::filesystem::path folder = TemporaryFolder();
    if (!SaveSystem::SaveData(testing::LargeStore(), "GameData", folder).ok) {
        // No return is needed: after an error set here the timed loop runs zero times, and control
        // goes on to the clean-up.
        state.SkipWithError("cannot save the store to load");
    }
    for (auto _ : state) {
        LoadResult loaded = SaveSystem::LoadData("GameData", folder);
        benchmark::DoNotOptimize(loaded);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadDataLargeStore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
