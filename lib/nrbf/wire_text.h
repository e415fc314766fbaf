// Text as an [MS-NRBF] stream carries it: strings in UTF-8, a Char as the UTF-8 of one
// UTF-16 code unit, a Decimal as its invariant text. Shared by the reader and the writer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nrbf {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The format's Decimal grammar: an optional '-', digits, optionally '.' and digits.
bool IsDecimalText(std::string_view text);
// Appends the UTF-8 of a code unit that is not a surrogate [1–3 bytes].
void AppendUtf8(char16_t unit, std::string& out);
// Bytes of the UTF-8 sequence that `lead` starts [1–4]; 0 when `lead` cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace nrbf
