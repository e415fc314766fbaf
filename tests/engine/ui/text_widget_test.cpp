/*
 * Checks text widgets through the quads they draw and the sizes they report. The fixture makes a
 * text of font size 30 in a box at a fixed place, and tests either build the draw list and look at
 * its glyph quads or ask the widget for its line count, preferred size and shown font size.
 * Together they cover colour tags, fading, wrapping, automatic sizing, screen size and vertical
 * alignment.
 */
#include <algorithm>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

class TextWidgetTest : public WidgetTest {
protected:
    // Done here and not in a constructor because a fatal assertion needs a function returning
    // void; if it fails, the test body does not run.
    void SetUp() override { ASSERT_TRUE(Text::DefaultFont()) << "DejaVu Sans is needed"; }

    Text& MakeText(const std::string& value, glm::vec2 size) {
        Text& text = CreateText(Root(), "Text", value, 30.0f);
        RectTransform::Of(text.GetSceneObject()).Place({0.0f, 0.0f}, size, {100.0f, 100.0f});
        return text;
    }
    UiDrawList Drawn() {
        UiDrawList list;
        BuildUiDrawList(list);
        return list;
    }
};

TEST_F(TextWidgetTest, ColourTagsColourTheirGlyphsAndTheRestTakesTheTextColour) {
    MakeText("<color=#00a4ff>Kasa</color> • Toplam: $1,234.50", {1200.0f, 60.0f});
    const UiDrawList drawn = Drawn();
    int blue = 0;
    int white = 0;
    for (const UiQuad& quad : drawn.Quads()) {
        ASSERT_EQ(quad.source, UiQuad::Source::Atlas);
        // A tag's colour comes from whole bytes, so it can differ from the constant by half a
        // step, 0.5 / 255 = 0.00196, just inside the tolerance.
        if (glm::all(glm::epsilonEqual(quad.color, UiStyle::accent, 0.002f)))
            ++blue;
        if (quad.color == UiStyle::text)
            ++white;
    }
    EXPECT_EQ(blue, 4);
    EXPECT_EQ(white, 17);  // "•Toplam:$1,234.50", spaces leave no glyph
}

TEST_F(TextWidgetTest, FadingTheTextFadesItsColouredWordsToo) {
    Text& text = MakeText("<color=#00a4ff>Kasa</color> $5", {600.0f, 60.0f});
    text.SetAlpha(0.5f);
    const UiDrawList drawn = Drawn();
    // Four glyphs for "Kasa" and two for "$5"; the space draws nothing.
    ASSERT_EQ(drawn.Quads().size(), 6u);
    for (const UiQuad& quad : drawn.Quads())
        EXPECT_FLOAT_EQ(quad.color.a, 0.5f);
}

TEST_F(TextWidgetTest, WrapsAtItsWidthUnlessTold) {
    Text& text = MakeText("Aşağıdaki ürünleri satmak için izin", {260.0f, 200.0f});
    EXPECT_GT(text.LineCount(), 1);
    EXPECT_LE(text.PreferredSize().x, 260.0f);
    text.SetWrap(false);
    EXPECT_EQ(text.LineCount(), 1);
}

TEST_F(TextWidgetTest, AutoSizeShrinksTheTextUntilItFits) {
    Text& text = MakeText("Sepete Ekle", {120.0f, 50.0f});
    // With wrapping off, the text can't fit by breaking into two lines and has to shrink.
    text.SetWrap(false);
    text.SetAutoSize(true, 10.0f);
    const glm::vec2 size = text.PreferredSize();
    EXPECT_LT(text.ShownFontSize(), 30.0f);
    EXPECT_GE(text.ShownFontSize(), 10.0f);
    // Leaves half a unit of slack over the box's width of 120.
    EXPECT_LE(size.x, 120.5f);
}

TEST_F(TextWidgetTest, KeepsItsSizeInCanvasUnitsAt1280x720) {
    Text& text = MakeText("Fiyat: <size=40>$2.40</size> Toplam", {1200.0f, 80.0f});
    const glm::vec2 large = text.PreferredSize();
    // The same text now covers two thirds as many pixels as at 1920x1080. Its size in canvas units
    // should stay put, apart from small differences in glyph measures, hence the 4%.
    Screen::SetSize(1280, 720);
    const glm::vec2 small = text.PreferredSize();
    EXPECT_NEAR(small.x, large.x, large.x * 0.04f);
    EXPECT_NEAR(small.y, large.y, large.y * 0.04f);
}

TEST_F(TextWidgetTest, MiddleAlignmentCentresTheLinesVertically) {
    Text& text = MakeText("Kasa", {400.0f, 200.0f});
    text.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    const UiDrawList drawn = Drawn();
    // The starting values lie beyond the expected ink, so the first glyph replaces both; with no
    // glyphs the middle would be near 5e8 and the check would fail.
    float top = 0.0f;
    float bottom = 1e9f;
    for (const UiQuad& quad : drawn.Quads()) {
        top = std::max(top, quad.rect.max.y);
        bottom = std::min(bottom, quad.rect.min.y);
    }
    // The box spans 100..300; the ink of "Kasa" sits around its middle.
    EXPECT_NEAR((top + bottom) / 2.0f, 200.0f, 8.0f);
}

}  // namespace
}  // namespace engine
