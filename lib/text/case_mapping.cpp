// Case mapping one code point at a time with ICU's u_toupper and u_tolower, which give the
// simple (one-to-one) mappings .NET uses; the Turkish i is the one tailoring .NET applies.
#include "lib/text/case_mapping.h"

#include <unicode/uchar.h>

#include "lib/text/utf8.h"

namespace text {
namespace {

constexpr char32_t DottedCapitalI = 0x0130;  // İ
constexpr char32_t DotlessSmallI = 0x0131;   // ı

// Compares just the part before the first '-' or '_', in any letter case: "tr-TR", "TR_tr" and
// "tr" all give "tr". Without a separator substr keeps the whole name; an empty or three-letter
// language fails the length test.
bool UsesTurkishRules(std::string_view localeName) {
    const auto language = localeName.substr(0, localeName.find_first_of("-_"));
    if (language.size() != 2)
        return false;
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    const char a = lower(language[0]);
    const char b = lower(language[1]);
    return (a == 't' && b == 'r') || (a == 'a' && b == 'z');
}

std::string Map(std::string_view utf8, bool upper, bool turkish) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedCodePoint d = DecodeUtf8(utf8, i);
        i += d.length;
        char32_t c = d.codePoint;
        // One letter per direction is enough: ICU's simple mappings already take İ to i and ı to
        // I, so the opposite direction can go through the common branch.
        if (turkish && upper && c == U'i') {
            c = DottedCapitalI;
        } else if (turkish && !upper && c == U'I') {
            c = DotlessSmallI;
        } else {
            const UChar32 mapped =
                upper ? u_toupper(static_cast<UChar32>(c)) : u_tolower(static_cast<UChar32>(c));
            c = static_cast<char32_t>(mapped);
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace

std::string ToUpper(std::string_view utf8, Culture culture) {
    return Map(utf8, true, culture == Culture::Turkish);
}

std::string ToLower(std::string_view utf8, Culture culture) {
    return Map(utf8, false, culture == Culture::Turkish);
}

std::string ToUpper(std::string_view utf8, std::string_view localeName) {
    return Map(utf8, true, UsesTurkishRules(localeName));
}

std::string ToLower(std::string_view utf8, std::string_view localeName) {
    return Map(utf8, false, UsesTurkishRules(localeName));
}

}  // namespace text
