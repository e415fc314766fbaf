// UTF-8 helpers: decoding and encoding code points, counting, validating and trimming.
// Ill-formed input never fails: each ill-formed sequence reads as one U+FFFD, taking the
// longest prefix of a valid sequence (at least one byte), as the Unicode standard advises.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

struct DecodedCodePoint {
    char32_t codePoint;  // U+FFFD for an ill-formed sequence
    std::size_t length;  // bytes read [1–4]
    bool valid;
};

// The code point starting at text[offset] [offset < text.size()].
DecodedCodePoint DecodeUtf8(std::string_view text, std::size_t offset);
// Appends the code point; a surrogate or a value above U+10FFFF is written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

std::u32string ToCodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);
// Code points in the text (an ill-formed sequence counts as one).
std::size_t CodePointCount(std::string_view text);
// Well-formed UTF-8: no overlong forms, surrogates, values above U+10FFFF or cut sequences.
bool IsValidUtf8(std::string_view text);
// The first `maxCodePoints` code points of the text, never cutting one in two.
std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints);

// White space as .NET's char.IsWhiteSpace: the Unicode separators Zs, Zl, Zp and the
// controls U+0009–U+000D, U+0085.
bool IsWhiteSpace(char32_t codePoint);
// The text without leading and trailing white space, as .NET's string.Trim.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

}  // namespace text
