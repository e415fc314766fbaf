/*
 * Covers the two halves of UI drawing: a draw list that groups quads into batches and drops
 * invisible ones, and the builder that fills such a list from the live widgets. The first tests
 * add quads by hand and need no scene. The others set up widgets, call BuildUiDrawList and read
 * back the quads. Building again into the same list replaces its contents, so one list can follow
 * a scene from frame to frame.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// Makes a 10 by 10 quad that is not clipped, so a test changes only the property it is about.
// Moving x is enough to push it out of a clip rectangle.
UiQuad Quad(UiQuad::Source source, float x = 0.0f) {
    UiQuad quad;
    quad.rect = {{x, 0.0f}, {x + 10.0f, 10.0f}};
    quad.clip = noUiClip;
    quad.source = source;
    return quad;
}

// A batch has room for one atlas and one texture side by side, and solid quads need neither. All
// five quads therefore fit in one batch although their sources alternate.
TEST(UiDrawList, SolidQuadsJoinTheBatchOfTheTexturesAroundThem) {
    GlyphAtlas atlas;
    const auto icon = std::make_shared<const Texture>(Image(2, 2));
    const auto other = std::make_shared<const Texture>(Image(2, 2));
    UiDrawList list;
    list.AddQuad(Quad(UiQuad::Source::Solid));
    list.AddQuad(Quad(UiQuad::Source::Atlas), &atlas);
    list.AddQuad(Quad(UiQuad::Source::Texture), nullptr, icon);
    list.AddQuad(Quad(UiQuad::Source::Solid));
    list.AddQuad(Quad(UiQuad::Source::Atlas), &atlas);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].quadCount, 5);

    list.AddQuad(Quad(UiQuad::Source::Texture), nullptr, other);  // another picture: a new batch
    list.BeginPass({});
    list.AddQuad(Quad(UiQuad::Source::Solid));  // another canvas: a new batch
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[1].texture, other);
    EXPECT_EQ(list.Batches()[2].pass, 1);
}

TEST(UiDrawList, ClippedAwayAndTransparentQuadsAreLeftOut) {
    UiDrawList list;
    // This quad covers x from 100 to 110 while its clip ends at 50, so no part of it is left.
    UiQuad outside = Quad(UiQuad::Source::Solid, 100.0f);
    outside.clip = {{0.0f, 0.0f}, {50.0f, 50.0f}};
    UiQuad clear = Quad(UiQuad::Source::Solid);
    clear.color.a = 0.0f;
    list.AddQuad(outside);
    list.AddQuad(clear);
    EXPECT_TRUE(list.Quads().empty());
}

class DrawListBuildTest : public WidgetTest {};

struct FillCase {
    UiFill::Origin origin;
    UiRect rect;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

class ImageFillTest : public WidgetTest, public testing::WithParamInterface<FillCase> {};

// A quarter of the 400 by 100 bar is 100 wide when filled sideways and 25 high when filled upwards
// or downwards. The texture coordinates are cut by the same quarter, so the picture is cropped and
// not squeezed.
TEST_P(ImageFillTest, ABarFillCutsTheImageAndItsPicture) {
    const FillCase& c = GetParam();
    UiImage& bar = CreateImage(Root(), "Bar", glm::vec4(0.20f, 0.80f, 0.36f, 1.0f));
    RectTransform::Of(bar.GetSceneObject()).Place({0.0f, 0.0f}, {400.0f, 100.0f});
    bar.SetSprite({std::make_shared<const Texture>(Image(4, 4)), {0.0f, 0.0f}, {1.0f, 1.0f}});
    // The case names only the origin, and the method follows from it: left and right belong to a
    // horizontal fill, bottom and top to a vertical one.
    const bool horizontal = c.origin == UiFill::Origin::Left || c.origin == UiFill::Origin::Right;
    bar.SetFillMethod(horizontal ? UiFill::Method::Horizontal : UiFill::Method::Vertical);
    bar.SetFillOrigin(c.origin);
    bar.SetFillAmount(0.25f);

    UiDrawList list;
    BuildUiDrawList(list);
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].rect, c.rect);
    EXPECT_EQ(list.Quads()[0].uvMin, c.uvMin);
    EXPECT_EQ(list.Quads()[0].uvMax, c.uvMax);
}

// The kept part lies against the origin: from the right, x starts at 400 - 100 = 300 and u at
// 0.75. Rectangle y runs upwards here, against v, so the bottom strip from y 0 to 25 shows v from
// 0.75 to 1.
INSTANTIATE_TEST_SUITE_P(
    Origins, ImageFillTest,
    testing::Values(FillCase{UiFill::Origin::Left, {{0, 0}, {100, 100}}, {0, 0}, {0.25f, 1}},
                    FillCase{UiFill::Origin::Right, {{300, 0}, {400, 100}}, {0.75f, 0}, {1, 1}},
                    // Texture rows run downwards: the bottom of the picture is v = 1.
                    FillCase{UiFill::Origin::Bottom, {{0, 0}, {400, 25}}, {0, 0.75f}, {1, 1}},
                    FillCase{UiFill::Origin::Top, {{0, 75}, {400, 100}}, {0, 0}, {1, 0.25f}}));

// A ring cannot be cut by shrinking a rectangle, so its quad carries the method and the amount
// along for the renderer. An amount of zero yields no quad at all.
TEST_F(DrawListBuildTest, AnEmptyFillDrawsNothingAndARadialFillGoesToTheRenderer) {
    UiImage& ring = CreateImage(Root(), "Ring", UiStyle::white);
    ring.SetFillMethod(UiFill::Method::Radial360);
    ring.SetFillAmount(0.0f);
    UiDrawList list;
    BuildUiDrawList(list);
    EXPECT_TRUE(list.Quads().empty());

    ring.SetFillAmount(0.3f);
    BuildUiDrawList(list);
    ASSERT_EQ(list.Quads().size(), 1u);
    EXPECT_EQ(list.Quads()[0].fill.method, UiFill::Method::Radial360);
    EXPECT_FLOAT_EQ(list.Quads()[0].fill.amount, 0.3f);
}

// The child is active itself but sits under an inactive parent, which hides it as well. That
// leaves one of the four images.
TEST_F(DrawListBuildTest, InactiveAndDisabledWidgetsAreNotDrawn) {
    CreateImage(Root(), "Shown", UiStyle::white);
    UiImage& hidden = CreateImage(Root(), "Hidden", UiStyle::white);
    CreateImage(hidden.GetTransform(), "Child", UiStyle::white);
    UiImage& disabled = CreateImage(Root(), "Disabled", UiStyle::white);
    hidden.GetSceneObject().SetActive(false);
    disabled.SetEnabled(false);
    UiDrawList list;
    BuildUiDrawList(list);
    EXPECT_EQ(list.Quads().size(), 1u);
}

TEST_F(DrawListBuildTest, GraphicsAddedOrRemovedLaterAreSeenAtTheNextFrame) {
    UiImage& image = CreateImage(Root(), "Image", UiStyle::white);
    UiDrawList list;
    BuildUiDrawList(list);
    ASSERT_EQ(list.Quads().size(), 1u);

    // The four letters add four glyph quads to the image's one.
    image.GetSceneObject().AddComponent<Text>("Kasa");
    BuildUiDrawList(list);
    EXPECT_EQ(list.Quads().size(), 5u);

    // Only the image component is destroyed, not its object, so the text beside it lives on. The
    // four quads left come from the glyph atlas, which shows that the image's quad is the one that
    // went.
    scene.Destroy(image);
    scene.RunCleanup();
    BuildUiDrawList(list);
    EXPECT_EQ(list.Quads().size(), 4u);
    EXPECT_EQ(list.Quads()[0].source, UiQuad::Source::Atlas);
}

}  // namespace
}  // namespace engine
