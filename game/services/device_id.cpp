/*
 * Derives a repeatable identifier by hashing a stored random salt together with the machine id.
 * The salt is read first and checked for its exact form; when the check fails, a new one is made
 * and saved. The hash is then made from whichever salt is in hand.
 */
#include "game/services/device_id.h"

#include <array>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "lib/hash/sha256.h"

namespace game {
namespace {

constexpr std::size_t saltDigits = 64;

std::string ReadFirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // A carriage return or trailing space would otherwise fail the salt check or change the hash.
    // A file that can't be read gives an empty line.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

bool IsSalt(const std::string& text) {
    return text.size() == saltDigits &&
           text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NewSalt() {
    std::random_device entropy;
    std::string bytes;
    // Eight 32-bit words give 32 random bytes, and their digest has the 64 digits that IsSalt
    // accepts on the next run.
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t word = entropy();
        bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
    }
    return hash::Sha256Hex(bytes);
}

}  // namespace

std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& machineIdFile) {
    const std::filesystem::path saltFile = dataFolder / "device_salt";
    std::string salt = ReadFirstLine(saltFile);
    if (!IsSalt(salt)) {
        salt = NewSalt();
        std::error_code ignored;
        std::filesystem::create_directories(dataFolder, ignored);
        if (!engine::WriteFileAtomically(saltFile, salt + "\n"))
            engine::Log::Warning("The device salt could not be stored in " + saltFile.string() +
                                 "; statistics are filed under a new device this run.");
    }
    // With no machine id the hashed text is just the salt and the colon.
    return hash::Sha256Hex(salt + ":" + ReadFirstLine(machineIdFile));
}

}  // namespace game
