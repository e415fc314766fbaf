/*
 * Composes the short display strings of the order program. Most functions pick a Turkish or
 * English word through InLanguage and format a value behind it. CategoryLabel instead rewrites an
 * identifier in two passes, first splitting it into words, then replacing a word. Nothing is kept
 * between calls, so a text made before a language change has to be made again.
 */
#include "game/ordering/listing_texts.h"

#include <cctype>

#include "game/localisation/language_control.h"
#include "lib/text/format.h"

namespace game::listing {
namespace {

bool IsLower(const char c) {
    // The cast matters: the character functions are undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool IsUpper(const char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool IsWordCharacter(const char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::string InLanguage(const std::string_view turkish, const std::string_view english) {
    return LanguageControl::CheckLanguage(turkish, english);
}

std::string CategoryLabel(const std::string_view categoryName) {
    std::string spaced;
    for (std::size_t i = 0; i < categoryName.size(); ++i) {
        // A space goes in only between a small letter and a capital, so a run of capitals stays
        // together.
        spaced += categoryName[i];
        if (i + 1 < categoryName.size() && IsLower(categoryName[i]) && IsUpper(categoryName[i + 1]))
            spaced += ' ';
    }
    std::string label;
    for (std::size_t i = 0; i < spaced.size();) {
        // "And" counts only as a whole word, with a non-word character or the end of the text on
        // both sides. "Food And Beverages" gives "Food & Beverages", while the "And" in "Android"
        // is copied letter by letter.
        const bool starts = i == 0 || !IsWordCharacter(spaced[i - 1]);
        const bool ends = i + 3 >= spaced.size() || !IsWordCharacter(spaced[i + 3]);
        if (starts && ends && spaced.compare(i, 3, "And") == 0) {
            label += '&';
            i += 3;
        } else {
            label += spaced[i++];
        }
    }
    return label;
}

std::string CategoryLabel(const Product::Category category) {
    return CategoryLabel(CategoryName(category));
}

std::string QuantityLine(const std::int32_t boxQuantity) {
    return text::Format("<sprite=12> <size=30>{0} {1}", boxQuantity, InLanguage("paket", "pack"));
}

std::string SectionLine(const Section section) {
    return text::Format("{0} {1}", InLanguage("Reyon:", "Section:"), SectionName(section));
}

std::string PriceLine(const money::Decimal& price) {
    return text::Format("{0} ${1:N2}", InLanguage("Fiyat:", "Price:"), price);
}

std::string AmountLine(const std::int32_t amount) {
    return text::Format("{0} {1}", InLanguage("Miktar:", "Amount:"), amount);
}

std::string TotalLine(const money::Decimal& total) {
    return text::Format("{0} ${1:N2}", InLanguage("Toplam:", "Total:"), total);
}

std::string RowTotal(const money::Decimal& total) {
    return text::Format("${0:N2}", total);
}

std::string CartLabel(const std::int32_t units) {
    std::string label = "Cart";
    // At zero the bare word is returned, which is also the tab's first caption.
    if (units > 0)
        label += text::Format("<color=#FFB414> ({0})", units);
    return label;
}

}  // namespace game::listing
