// Writes the seed streams into a folder, one file each: make_seed_corpus FOLDER.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "fuzz/seed_corpus.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seed_corpus FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    for (const fuzz::Seed& seed : fuzz::SeedStreams()) {
        std::ofstream file(folder / (seed.name + ".nrbf"), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()),
                   static_cast<std::streamsize>(seed.bytes.size()));
        if (!file) {
            std::cerr << "make_seed_corpus: cannot write into " << folder << "\n";
            return 1;
        }
    }
    return 0;
}
