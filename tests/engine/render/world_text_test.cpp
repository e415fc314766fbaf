/*
 * Tests text placed in the world in two stages. The first tests read the layout straight from the
 * component: glyphs, lines, size, pivot, wrapping and shrinking. The later ones build a frame from
 * the scene and count what would be drawn, which needs no window or GL. Each test starts from a
 * fixture with a camera and a usable font, and adds labels to the scene as it goes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/null_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/text/font_locator.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z, and texts put in front of it.
class WorldTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layout depends on the font's measures, so without it the sizes expected below would mean
        // nothing. The assertion also skips creating the camera.
        ASSERT_TRUE(GameFont()) << "DejaVu Sans is needed";
        scene.CreateObject("Camera").AddComponent<Camera>();
    }
    // The returned label belongs to the scene, so the reference holds as long as the object does.
    WorldText& Place(const std::string& text, const glm::vec3& position, float size = 0.1f) {
        SceneObject& object = scene.CreateObject("Label");
        object.GetTransform().SetPosition(position);
        WorldText& label = object.AddComponent<WorldText>();
        label.SetText(text);
        label.SetFontSize(size);
        return label;
    }

    Scene scene;
    FrameBuilder builder;
    RenderFrame frame;
};

TEST_F(WorldTextTest, APriceTagSetsOneGlyphACharacterAndScalesWithItsSize) {
    WorldText& tag = Place("[1/24] $2.49", {0, 0, 1}, 0.01f);
    EXPECT_EQ(tag.Glyphs().size(), 11u);  // the space has no glyph
    EXPECT_EQ(tag.LineCount(), 1);
    const glm::vec2 small = tag.Size();
    EXPECT_GT(small.x, 0.05f);
    EXPECT_LT(small.x, 0.08f);
    // Size must grow in step with the font size. The tolerance is a thousandth of the expected
    // value, so it is equally strict for small and large text.
    for (const float scale : {0.5f, 2.0f, 10.0f}) {
        tag.SetFontSize(0.01f * scale);
        EXPECT_NEAR(tag.Size().x, small.x * scale, small.x * scale * 1e-3f) << scale;
        EXPECT_NEAR(tag.Size().y, small.y * scale, small.y * scale * 1e-3f) << scale;
    }
}

TEST_F(WorldTextTest, ThePivotPlacesTheBlockAndAlignmentLinesItsLinesUp) {
    WorldText& text = Place("wide line\nab", {0, 0, 1});
    struct Case {
        glm::vec2 pivot;
        glm::vec2 low, high;  // where the block's corners must lie [fractions of its size]
    };
    // With pivot (0, 0) the block runs from 0 to its size, with (1, 1) from minus its size to 0,
    // and with the middle half to each side. The slack of 0.01 is a tenth of the font size, for
    // glyphs that stick out a little.
    for (const Case& c : {Case{{0, 0}, {0, 0}, {1, 1}}, Case{{1, 1}, {-1, -1}, {0, 0}},
                          Case{{0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.5f}}}) {
        text.SetPivot(c.pivot);
        const glm::vec2 size = text.Size();
        glm::vec2 min(1e9f), max(-1e9f);
        for (const WorldGlyph& glyph : text.Glyphs()) {
            min = glm::min(min, glyph.min);
            max = glm::max(max, glyph.max);
        }
        EXPECT_GE(min.x, c.low.x * size.x - 0.01f);
        EXPECT_GE(min.y, c.low.y * size.y - 0.01f);
        EXPECT_LE(max.x, c.high.x * size.x + 0.01f);
        EXPECT_LE(max.y, c.high.y * size.y + 0.01f);
    }
    // The short second line's first letter moves with the alignment.
    const auto secondLineStart = [&text] { return text.Glyphs()[8].min.x; };
    // The first line has eight glyphs, as its space has none, so index 8 is the "a" of the second
    // line. That line is the shorter one and has room to move.
    text.SetAlignment(TextAlignment::Left);
    const float left = secondLineStart();
    text.SetAlignment(TextAlignment::Center);
    const float centre = secondLineStart();
    text.SetAlignment(TextAlignment::Right);
    const float right = secondLineStart();
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
}

TEST_F(WorldTextTest, LongTextWrapsWithinItsWidthAndTagsColourIt) {
    WorldText& text = Place("<color=#FF0000>Fresh</color> bread every morning", {0, 0, 1});
    text.SetMaxWidth(0.8f);
    EXPECT_GT(text.LineCount(), 1);
    EXPECT_LE(text.Size().x, 0.8f + 1e-3f);
    EXPECT_EQ(text.Glyphs().front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(text.Glyphs().back().color, glm::vec4(1.0f));
}

TEST_F(WorldTextTest, AutoSizeShrinksALongLabelToItsWidthInsteadOfBreakingIt) {
    WorldText& label = Place("[16/16] $12.49", {0, 0, 1}, 0.02f);
    label.SetMaxWidth(0.1f);
    label.SetAutoSize(true);
    EXPECT_EQ(label.LineCount(), 1);
    // Shrinking stops at the width itself: the label fills 0.1 and is not made smaller than
    // needed.
    EXPECT_NEAR(label.Size().x, 0.1f, 1e-4f);
    EXPECT_LT(label.ShownFontSize(), 0.02f);
    label.SetText("$1");
    EXPECT_EQ(label.ShownFontSize(), 0.02f) << "short text keeps its size";
    // ... and stays centred on the pivot, not in a box as wide as the label.
    glm::vec2 min(1e9f), max(-1e9f);
    for (const WorldGlyph& glyph : label.Glyphs()) {
        min = glm::min(min, glyph.min);
        max = glm::max(max, glyph.max);
    }
    // For a block centred on 0 the two edges cancel out, so their sum shows how far it is off.
    EXPECT_NEAR(min.x + max.x, 0.0f, 0.004f);
}

TEST_F(WorldTextTest, BadValuesAndBrokenTextStayDrawable) {
    // Two bytes that are not valid UTF-8, and a colour tag with no usable value.
    WorldText& text = Place("\xff\xfe ok <color=#zz>", {0, 0, 1});
    text.SetFontSize(std::nanf(""));
    text.SetMaxWidth(-3.0f);
    text.SetPivot({std::nanf(""), 2.0f});
    EXPECT_FALSE(text.Glyphs().empty());
    EXPECT_TRUE(std::isfinite(text.Size().x));
    // Comparing with NaN is false, so this also fails if the bad size had been kept.
    EXPECT_GT(text.FontSize(), 0.0f);
    text.SetText("");
    EXPECT_TRUE(text.Glyphs().empty());
}

TEST_F(WorldTextTest, FiveHundredTagsDrawInOneBatchLeavingOutTheUnreadableAndUnseen) {
    // Lays the tags out as 25 columns and 20 rows, x from -1.5 to 1.38 and y from -0.5 to 0.45,
    // all at distance 1.5.
    for (int i = 0; i < 500; ++i)
        Place("[7/16] $2.49", {float(i % 25) * 0.12f - 1.5f, float(i / 25) * 0.05f - 0.5f, 1.5f},
              0.012f);
    Place("far away", {0, 0, 400.0f}, 0.012f);
    Place("behind", {0, 0, -2.0f});
    const RenderStats stats = builder.Build({1280, 720}, frame);
    EXPECT_EQ(stats.texts, 500);
    ASSERT_EQ(frame.textBatches.size(), 1u);
    // Each tag has 11 glyphs and each glyph is a quad of four vertices, so 5500 quads and 22000
    // vertices. The far label and the one behind the camera add nothing.
    EXPECT_EQ(frame.textBatches[0].quadCount, 500u * 11u);
    EXPECT_EQ(frame.textVertices.size(), 500u * 11u * 4u);
    EXPECT_EQ(NullBackend::CountDrawCalls(frame), 2);  // the sky and the text
}

TEST_F(WorldTextTest, SmallTextFadesBeforeItIsLeftOut) {
    WorldText& text = Place("$2.49", {0, 0, 1.0f}, 0.012f);
    builder.Build({1280, 720}, frame);
    ASSERT_FALSE(frame.textVertices.empty());
    EXPECT_EQ(frame.textVertices[0].color[3], 255);
    // The same frame is built again at growing distance: opaque at 1, partly faded at 2.3 and 2.7,
    // gone at 4. The last check also shows that Build replaces the earlier contents and does not
    // add to them.
    for (const float distance : {2.3f, 2.7f}) {
        text.GetTransform().SetPosition({0, 0, distance});
        builder.Build({1280, 720}, frame);
        ASSERT_FALSE(frame.textVertices.empty()) << distance;
        EXPECT_LT(frame.textVertices[0].color[3], 255) << distance;
    }
    text.GetTransform().SetPosition({0, 0, 4.0f});
    builder.Build({1280, 720}, frame);
    EXPECT_TRUE(frame.textVertices.empty());
}

TEST_F(WorldTextTest, HeadlessTheRendererDrawsNothingYetTheLayoutIsThere) {
    Time::Reset();
    FrameLoop loop(scene);
    Renderer renderer(loop, std::make_unique<NullBackend>());
    WorldText& text = Place("[1/24] $2.49", {0, 0, 1}, 0.012f);
    // The renderer is attached to the loop, so running a frame gives it its turn. With the null
    // backend it counts no texts and returns an empty picture, while the label still lays itself
    // out when asked.
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(renderer.LastFrameStats().texts, 0);
    EXPECT_TRUE(renderer.RenderToImage(64, 64).IsEmpty());
    EXPECT_EQ(text.Glyphs().size(), 11u);
}

}  // namespace
}  // namespace engine
