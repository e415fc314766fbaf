// The MS-NRBF reader and writer alone, on the stream of a large store.
#include <benchmark/benchmark.h>

#include "game/core/save_encoder.h"
#include "lib/nrbf/stream_reader.h"
#include "lib/nrbf/stream_writer.h"
#include "tests/game/core/sample_game_states.h"

namespace nrbf {
namespace {

// Times the reader and the writer separately on the bytes of one encoded store; the input is built
// before each timed loop, so encoding, and for the writer the first read, stays out of the
// measurement.
std::vector<std::uint8_t> LargeStream() {
    return game::SaveEncoder::Encode(game::testing::LargeStore()).bytes;
}

void BM_ReadStream(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LargeStream();
    for (auto _ : state) {
        ReadResult read = ReadStream(bytes);
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size() * state.iterations()));
}
BENCHMARK(BM_ReadStream)->Unit(benchmark::kMicrosecond);

void BM_WriteStream(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = LargeStream();
    const ReadResult read = ReadStream(bytes);
    for (auto _ : state) {
        WriteResult written = WriteStream(read.graph);
        benchmark::DoNotOptimize(written);
    }
    // The writer's rate is counted in the bytes of the stream the graph was read from, not in the
    // size of what WriteStream returns.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes.size() * state.iterations()));
}
BENCHMARK(BM_WriteStream)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nrbf
