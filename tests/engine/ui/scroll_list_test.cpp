/*
 * Checks a scroll list's clipping, its wheel and drag scrolling, and the room its rows take. Each
 * row carries its number in the red channel of its colour, so building the draw list and decoding
 * the solid quads tells which rows are visible. One row far down holds a button whose clicks are
 * counted; it shows whether the pointer reaches clipped content and whether a drag is mistaken for
 * a click.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// Ten rows of 100 in a 400 high list at y 340..740: rows 0..3 show at first.
class ScrollListTest : public WidgetTest {
protected:
    ScrollListTest() {
        Place(list, {960.0f, 540.0f}, {600.0f, 400.0f});
        list.SetSpacing(0.0f);
        list.SetScrollSensitivity(100.0f);
        for (int i = 0; i < 10; ++i) {
            UiImage& row = CreateImage(list.Content()->GetTransform(), "Row",
                                       glm::vec4(static_cast<float>(i) / 10.0f, 0.0f, 0.0f, 1.0f));
            RectTransform::Of(row.GetSceneObject()).SetSizeDelta({0.0f, 100.0f});
        }
        // The index counts from zero, so this is the row with red 0.6, at offsets 600..700 from
        // the top of the content.
        Transform& sixth = list.Content()->GetTransform().GetChild(6);
        Button& button = CreateButton(sixth, "Buy", "Buy");
        button.OnClick().AddListener([this] { ++clicks; });
    }

    // The rows (by number) that are drawn.
    std::set<int> DrawnRows() {
        UiDrawList drawn;
        BuildUiDrawList(drawn);
        std::set<int> rows;
        for (const UiQuad& quad : drawn.Quads()) {
            // The full list width and the absence of green and blue tell the rows from the other
            // quads, such as the button's.
            if (quad.source == UiQuad::Source::Solid && quad.color.g == 0.0f &&
                quad.color.b == 0.0f && quad.rect.Width() == 600.0f) {
                // Rounded, because a tenth times ten may come out just under the whole number and
                // a plain cast would then give the row before.
                rows.insert(static_cast<int>(std::lround(quad.color.r * 10.0f)));
            }
        }
        return rows;
    }
    glm::vec2 SixthRowCentre() {
        return CentreOf(
            *list.Content()->GetTransform().GetChild(6).GetSceneObject().GetComponent<UiImage>());
    }

    ScrollList& list = CreateScrollList(Root(), "List");
    int clicks = 0;
};

TEST_F(ScrollListTest, ClippingHidesTheRowsOutsideTheList) {
    EXPECT_EQ(DrawnRows(), (std::set<int>{0, 1, 2, 3}));
    // Ten rows of 100 less the 400 that show.
    EXPECT_FLOAT_EQ(list.MaxScroll(), 600.0f);

    // The sixth row's button lies below the list: a click there reaches nothing.
    events.Click(SixthRowCentre());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(events.IsPointerOverWidget());
}

TEST_F(ScrollListTest, TheWheelScrollsWithinTheContent) {
    // The result is not needed; the call builds the draw list before the pointer is used.
    DrawnRows();
    events.Scroll(Screen(960.0f, 540.0f), {0.0f, -3.0f});  // three notches down
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 300.0f);
    EXPECT_EQ(DrawnRows(), (std::set<int>{3, 4, 5, 6}));
    // Scrolled by 300, the button's row is the lowest visible one, at y 340..440, so the same
    // click now lands.
    events.Click(SixthRowCentre());
    EXPECT_EQ(clicks, 1);

    // Twenty notches ask for 2000 more, far past either end, so the offset stops at 600 and then
    // at 0.
    events.Scroll(Screen(960.0f, 540.0f), {0.0f, -20.0f});
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 600.0f);
    events.Scroll(Screen(960.0f, 540.0f), {0.0f, 20.0f});
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 0.0f);
}

TEST_F(ScrollListTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    list.SetScrollOffset(300.0f);
    DrawnRows();
    const glm::vec2 start = SixthRowCentre();
    events.PointerDown(start);
    // Screen y grows downwards, so a negative step moves up; the content follows the pointer one
    // to one, from 300 to 450.
    events.PointerMove(start + glm::vec2(0.0f, -150.0f));  // pull the content up
    events.PointerUp(start + glm::vec2(0.0f, -150.0f));
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 450.0f);
}

TEST_F(ScrollListTest, InactiveRowsTakeNoRoom) {
    list.Content()->GetTransform().GetChild(0).GetSceneObject().SetActive(false);
    EXPECT_EQ(DrawnRows(), (std::set<int>{1, 2, 3, 4}));
    // Nine rows are left, and row 4 moves up into view.
    EXPECT_FLOAT_EQ(list.ContentHeight(), 900.0f);
}

}  // namespace
}  // namespace engine
