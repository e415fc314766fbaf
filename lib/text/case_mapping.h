// Upper- and lower-casing by a culture's rules, through ICU's case tables. The mapping is
// .NET's: one code point to one (simple case mapping, so "ß" stays "ß"), with the Turkish
// and Azerbaijani dotted and dotless i: under Turkish "istanbul" → "İSTANBUL" and
// "IŞIK" → "ışık"; under English "istanbul" → "ISTANBUL". Ill-formed UTF-8 comes out as
// U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace text {

enum class Culture {
    Invariant,
    English,
    Turkish,
};

std::string ToUpper(std::string_view utf8, Culture culture);
std::string ToLower(std::string_view utf8, Culture culture);

// By locale name ("tr", "tr-TR", "az", "en-US", …): the Turkish rules for Turkish and
// Azerbaijani, the common ones for every other name.
std::string ToUpper(std::string_view utf8, std::string_view localeName);
std::string ToLower(std::string_view utf8, std::string_view localeName);

}  // namespace text
