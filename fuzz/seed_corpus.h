// Streams for the fuzzers to start from, all made by our writer so that they are valid:
// every record type, array shape and primitive the reader knows, shared objects, cycles,
// and save files.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

struct Seed {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Seed> SeedStreams();

}  // namespace fuzz
