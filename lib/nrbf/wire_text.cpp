/*
 * Checks and produces the text forms that the stream carries. IsValidUtf8 walks a string sequence
 * by sequence, taking the length from Utf8SequenceLength and leaving the remaining rules to
 * IsScalarSequence. IsDecimalText and AppendUtf8 stand alone, and nothing here keeps state.
 */
#include "lib/nrbf/wire_text.h"

namespace nrbf {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Whether the sequence of `length` bytes at `text` is the shortest form of a scalar value.
bool IsScalarSequence(const unsigned char* text, std::size_t length) {
    // The caller must have made sure that `length` bytes can be read.
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(text[i])) {
            return false;
        }
    }
    const unsigned char lead = text[0];
    const unsigned char second = length > 1 ? text[1] : 0;
    switch (length) {
        case 1:
            return true;
        case 2:
            // C0 and C1 could only encode values below U+0080, which fit in one byte.
            return lead >= 0xC2;
        case 3:
            if (lead == 0xE0) {
                return second >= 0xA0;  // overlong below U+0800
            }
            return lead != 0xED || second < 0xA0;  // U+D800–U+DFFF are surrogates
        case 4:
            if (lead == 0xF0) {
                return second >= 0x90;  // overlong below U+10000
            }
            return lead < 0xF4 || (lead == 0xF4 && second < 0x90);  // above U+10FFFF
        default:
            return false;
    }
}

}  // namespace

// Returns 0 for bytes that cannot start a sequence: 80 to C1 and F5 to FF.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(bytes[i]);
        // The order matters: the length is held against what remains before IsScalarSequence reads
        // that far.
        if (length == 0 || length > text.size() - i || !IsScalarSequence(bytes + i, length)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Accepts "-12.50" and "007"; refuses "", "-", ".5", "5.", "+1" and "1e5", since digits are
// required on both sides of a point and nothing may follow.
bool IsDecimalText(std::string_view text) {
    std::size_t i = text.starts_with('-') ? 1 : 0;
    // Advances `i` past a run of digits and tells whether there was at least one.
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (!digits()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    return i == text.size();
}

// Encodes U+20AC as E2 82 AC. A surrogate would come out as three invalid bytes, so callers must
// exclude it first, as WriteRaw does.
void AppendUtf8(char16_t unit, std::string& out) {
    const unsigned value = unit;
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
}

}  // namespace nrbf
