// Runs the fuzz entry point over the seeds and every truncation of them, so that ordinary
// builds keep the harness compiling and its round-trip checks passing.
#include <gtest/gtest.h>

#include <cstdint>

#include "fuzz/seed_corpus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {
namespace {

TEST(FuzzReplayTest, SeedsAndTheirTruncationsPassTheHarness) {
    const std::vector<Seed> seeds = SeedsFor(QUORVANE_FUZZ_HARNESS);
    ASSERT_FALSE(seeds.empty());
    for (const Seed& seed : seeds) {
        SCOPED_TRACE(seed.name);
        for (std::size_t size = 0; size <= seed.bytes.size(); ++size) {
            EXPECT_EQ(LLVMFuzzerTestOneInput(seed.bytes.data(), size), 0);
        }
    }
}

}  // namespace
}  // namespace fuzz
