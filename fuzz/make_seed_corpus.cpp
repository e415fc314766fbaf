// Writes a harness's seeds into a folder, one file each: make_seed_corpus FOLDER [HARNESS]
// (save_file unless named; see SeedsFor).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "fuzz/seed_corpus.h"

// Exits with 2 for a wrong command line or an unknown harness and with 1 when a file cannot be
// written.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_seed_corpus FOLDER [save_file|save_json|settings_file]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string harness = argc == 3 ? argv[2] : "save_file";
    const std::vector<fuzz::Seed> seeds = fuzz::SeedsFor(harness);
    // Checked before the folder is created, so a mistyped harness name leaves nothing behind.
    if (seeds.empty()) {
        std::cerr << "make_seed_corpus: no harness named " << harness << "\n";
        return 2;
    }
    std::error_code failure;
    // The error code stops this from throwing; a folder that could not be made shows up below,
    // when the first file fails to open.
    std::filesystem::create_directories(folder, failure);
    for (const fuzz::Seed& seed : seeds) {
        std::ofstream file(folder / seed.name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()),
                   static_cast<std::streamsize>(seed.bytes.size()));
        // Writing to a stream that did not open fails as well, so one check covers both.
        if (!file) {
            std::cerr << "make_seed_corpus: cannot write into " << folder << "\n";
            return 1;
        }
    }
    return 0;
}
