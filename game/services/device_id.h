// The device identifier the statistics are filed under: the SHA-256 of a random salt made
// once per installation (kept in the data folder as "device_salt") and the machine's id
// (/etc/machine-id). The machine's id never leaves the computer, and the identifier stays
// the same from one run to the next for as long as the data folder is kept. Without a
// machine id the salt alone makes it, so it is still stable.
#pragma once

#include <filesystem>
#include <string>

namespace game {

// 64 lower-case hexadecimal digits. Makes the salt file when it is missing or damaged;
// if the salt cannot be stored, the identifier lasts for this run only (logged).
std::string DeviceUniqueIdentifier(const std::filesystem::path& dataFolder,
                                   const std::filesystem::path& machineIdFile = "/etc/machine-id");

}  // namespace game
