// Case mapping by culture: the Turkish dotted and dotless i, and .NET's one-to-one mappings.
#include "lib/text/case_mapping.h"

#include <gtest/gtest.h>

namespace text {
namespace {

TEST(CaseMappingTest, TurkishUpperCasingKeepsTheDot) {
    EXPECT_EQ(ToUpper("istanbul", Culture::Turkish), "İSTANBUL");
    EXPECT_EQ(ToUpper("ışık", Culture::Turkish), "IŞIK");
    EXPECT_EQ(ToUpper("şeker dünyası", Culture::Turkish), "ŞEKER DÜNYASI");
    EXPECT_EQ(ToUpper("istanbul", "tr-TR"), "İSTANBUL");
    // A bare language code is enough, and Azerbaijani shares the Turkish dotted mapping.
    EXPECT_EQ(ToUpper("istanbul", "az"), "İSTANBUL");
}

TEST(CaseMappingTest, EnglishUpperCasingDropsTheDot) {
    EXPECT_EQ(ToUpper("istanbul", Culture::English), "ISTANBUL");
    EXPECT_EQ(ToUpper("awesome mart", Culture::English), "AWESOME MART");
    EXPECT_EQ(ToUpper("ışık", Culture::English), "IŞIK");
    EXPECT_EQ(ToUpper("istanbul", Culture::Invariant), "ISTANBUL");
    EXPECT_EQ(ToUpper("istanbul", "en-US"), "ISTANBUL");
}

TEST(CaseMappingTest, LowerCasingByCulture) {
    EXPECT_EQ(ToLower("IŞIK", Culture::Turkish), "ışık");
    EXPECT_EQ(ToLower("İSTANBUL", Culture::Turkish), "istanbul");
    EXPECT_EQ(ToLower("ISTANBUL", Culture::English), "istanbul");
    // The result is a single i, without the combining dot that full Unicode lower-casing would
    // add.
    EXPECT_EQ(ToLower("İ", Culture::English), "i");
    EXPECT_EQ(ToLower("ÇĞÖÜ", Culture::English), "çğöü");
}

TEST(CaseMappingTest, MappingIsOneCodePointToOne) {
    // ß stays, since its full upper case SS would be two code points.
    EXPECT_EQ(ToUpper("straße", Culture::English), "STRAßE");
    EXPECT_EQ(ToUpper("123 $ •", Culture::Turkish), "123 $ •");
    EXPECT_EQ(ToUpper("", Culture::Turkish), "");
    // FF cannot occur in UTF-8, so it becomes U+FFFD (EF BF BD) while its neighbours are still
    // mapped. The literals are split because b would otherwise be read as another hex digit.
    EXPECT_EQ(ToUpper("a\xFF"
                      "b",
                      Culture::English),
              "A\xEF\xBF\xBD"
              "B");
}

}  // namespace
}  // namespace text
