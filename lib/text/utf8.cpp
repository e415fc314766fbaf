// UTF-8 decoding by the table of well-formed byte sequences (Unicode, table 3-7).
#include "lib/text/utf8.h"

namespace text {
namespace {

// Converts between UTF-8 bytes and code points. The reading functions walk the text through
// DecodeUtf8 and add the length it reports to their offset, so that length must be at least 1 or
// their loops would never end. The writing functions go through AppendUtf8. Trimming and
// truncating copy nothing: they return views into the caller's text, which must outlive them.
bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

}  // namespace

DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t offset) {
    // Plain char may be signed; without the cast a lead byte such as 0xE2 would be negative and
    // pass the ASCII test below.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const std::size_t available = text.size() - offset;
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return {lead, 1, true};

    // The number of continuation bytes and the range allowed for the first of them, which
    // rules out overlong forms, surrogates and values beyond U+10FFFF.
    int continuations;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value;
    if (InRange(lead, 0xC2, 0xDF)) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        continuations = 2;
        value = lead & 0x0F;
        // With a lower second byte, E0 9F BF would give 0x7FF, which fits in two bytes; with a
        // higher one, ED A0 80 would give the surrogate 0xD800.
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        continuations = 3;
        value = lead & 0x07;
        // Likewise F0 8F BF BF would give 0xFFFF, which fits in three bytes, and F4 90 80 80 would
        // give 0x110000.
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte (80–BF), or C0, C1 and F5–FF, which start no well-formed
        // sequence.
        return {ReplacementCharacter, 1, false};
    }

    for (int i = 1; i <= continuations; ++i) {
        // The text ends inside the sequence: E2 82 at the end is one replacement of length 2.
        if (static_cast<std::size_t>(i) >= available)
            return {ReplacementCharacter, std::size_t(i), false};
        const unsigned char byte = at(i);
        // The byte that does not fit is not consumed, as it may start a code point of its own: E2
        // 41 gives a replacement of length 1, and the next call reads 'A'.
        if (!InRange(byte, i == 1 ? low : 0x80, i == 1 ? high : 0xBF)) {
            return {ReplacementCharacter, static_cast<std::size_t>(i), false};
        }
        // Each continuation byte adds six bits. E2 82 AC: 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    return {value, static_cast<std::size_t>(continuations + 1), true};
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so that U+FFFD takes the three-byte branch.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = ReplacementCharacter;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCodePoint d = DecodeUtf8(text, i);
        out.push_back(d.codePoint);
        i += d.length;
    }
    return out;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    for (const char32_t cp : codePoints)
        AppendUtf8(out, cp);
    return out;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        i += DecodeUtf8(text, i).length;
    return count;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCodePoint d = DecodeUtf8(text, i);
        if (!d.valid)
            return false;
        i += d.length;
    }
    return true;
}

std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size() && count < maxCodePoints; ++count) {
        end += DecodeUtf8(text, end).length;
    }
    // DecodeUtf8 never reports bytes past the end, so `end` is at most text.size().
    return text.substr(0, end);
}

bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view TrimStart(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        const DecodedCodePoint d = DecodeUtf8(text, start);
        if (!d.valid || !IsWhiteSpace(d.codePoint))
            break;
        start += d.length;
    }
    return text.substr(start);
}

std::string_view TrimEnd(std::string_view text) {
    // Walk forward (UTF-8 cannot be decoded backwards safely when ill-formed) and remember
    // where the last non-blank code point ended.
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const DecodedCodePoint d = DecodeUtf8(text, i);
        i += d.length;
        // Blanks inside the text are kept, because a later non-blank moves `end` past them: "a b
        // " sets it to 1, then 3. All-blank text leaves it at 0.
        if (!d.valid || !IsWhiteSpace(d.codePoint))
            end = i;
    }
    return text.substr(0, end);
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

}  // namespace text
