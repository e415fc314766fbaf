// Streams for the fuzzers to start from, all made by our writer so that they are valid:
// every record type, array shape and primitive the reader knows, shared objects, cycles,
// and save files; and texts for the JSON harnesses.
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
// Seeds of each harness by its name: "save_file" (SeedStreams), "save_json" (saves as
// quorvane-save prints them), "settings_file" (settings files); none for another name.
std::vector<Seed> SeedsFor(const std::string& harness);

}  // namespace fuzz
