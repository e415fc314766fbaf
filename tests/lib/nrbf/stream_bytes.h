// Builds stream bytes by hand for tests: records the writer would never produce, and
// faults the reader must refuse.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbf::testing {

// Appends raw fields to one buffer through chained calls, and does not check that they form a
// valid stream. Header, Library and End compose whole records from Byte, Int32 and String.
class StreamBytes {
public:
    StreamBytes& Byte(std::uint8_t value) {
        bytes.push_back(value);
        return *this;
    }
    StreamBytes& Int32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first; shifting as unsigned keeps negatives well defined, so −5 becomes
            // FB FF FF FF.
            bytes.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    // LengthPrefixedString.
    StreamBytes& String(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        // Seven bits per byte, lowest group first, the top bit marking that more follow: 200
        // becomes C8 01.
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    StreamBytes& Header(std::int32_t rootId) {
        return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0);
    }
    StreamBytes& Library(std::int32_t id, std::string_view name) {
        return Byte(12).Int32(id).String(name);
    }
    StreamBytes& End() { return Byte(11); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes; }

private:
    std::vector<std::uint8_t> bytes;
};

}  // namespace nrbf::testing
