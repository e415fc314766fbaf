// SHA-256 (FIPS 180-4) of a byte string, for identifiers that must not reveal what they
// were made from (the device identifier is a salted hash of the machine's id). Not for
// passwords: it is fast on purpose.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hash {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);
// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);
std::string ToHex(const Sha256Digest& digest);

}  // namespace hash
