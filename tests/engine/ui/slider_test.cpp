/*
 * Checks how a slider limits its value and how the pointer moves it. The parameterised cases set a
 * range and then a value, and compare what is kept. The other tests share a slider of known width
 * and a log of the changes it reports, and turn a fraction of the track into a screen point, so
 * the expected value follows from the point pressed.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

struct ValueCase {
    float min;
    float max;
    bool whole;
    float set;
    float expected;
};

class SliderValueTest : public WidgetTest, public testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueTest, ClampsIntoItsRangeAndSteps) {
    const ValueCase& c = GetParam();
    Slider& slider = CreateSlider(Root(), "Slider");
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // The value goes in after the range and the whole-number setting, so it is limited by the
    // case's own bounds.
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected);
}

// With whole numbers 333.6 rounds to 334, and 50 in 120..480 rises to 120. NaN compares false with
// both bounds, so ordinary clamping would let it through; the slider has to end at 0 instead.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValueTest,
    testing::Values(ValueCase{0, 1, false, 0.8f, 0.8f}, ValueCase{0, 1, false, 1.7f, 1.0f},
                    ValueCase{0, 1, false, -3.0f, 0.0f}, ValueCase{120, 480, true, 333.6f, 334.0f},
                    ValueCase{120, 480, true, 999.0f, 480.0f},
                    ValueCase{120, 480, true, 50.0f, 120.0f},
                    ValueCase{0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0.0f}));

class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        Place(slider, {960.0f, 540.0f},
              {436.0f, 48.0f});  // a track of 400 between the handle's halves
        slider.OnValueChanged().AddListener([this](float value) { changes.push_back(value); });
    }

    // The screen point at a fraction of the track.
    glm::vec2 Along(float fraction) const {
        // The track runs from x 760 to 1160. Fractions beyond 0..1 are allowed and give points
        // past its ends: 1.5 is x 1360.
        return Screen(960.0f - 200.0f + 400.0f * fraction, 540.0f);
    }

    Slider& slider = CreateSlider(Root(), "Slider");
    std::vector<float> changes;
};

TEST_F(SliderTest, NewBoundsPullTheValueInAndReportEachChangeOnce) {
    slider.SetValue(0.8f);
    slider.SetMaxValue(0.5f);  // pulled in
    slider.SetMinValue(0.2f);  // still inside
    slider.SetValue(0.5f);     // no change
    // The first call and the new maximum change the value; the other two leave it at 0.5 and
    // report nothing.
    EXPECT_EQ(changes, (std::vector<float>{0.8f, 0.5f}));
    // The value equals the maximum: (0.5 - 0.2) / (0.5 - 0.2) = 1.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(100.0f);
    slider.SetWholeNumbers(true);

    events.PointerDown(Along(0.25f));
    EXPECT_FLOAT_EQ(slider.Value(), 25.0f);
    // 50.4 on a range of 100, which rounds to 50.
    events.PointerMove(Along(0.504f));
    EXPECT_FLOAT_EQ(slider.Value(), 50.0f);
    events.PointerMove(Along(1.5f));  // past the end
    EXPECT_FLOAT_EQ(slider.Value(), 100.0f);
    events.PointerUp(Along(1.5f));
    // The release repeats the last value, so it adds no entry.
    EXPECT_EQ(changes, (std::vector<float>{25.0f, 50.0f, 100.0f}));
}

TEST_F(SliderTest, TheFillAndTheHandleFollowTheValue) {
    slider.SetValue(0.25f);
    const UiRect handle = slider.HandleRect()->ScreenRect();
    // A quarter of the track is x 860; the handle's middle and the fill's right edge must both be
    // there.
    EXPECT_NEAR(handle.Center().x, Along(0.25f).x, 1e-3f);
    EXPECT_NEAR(slider.FillRect()->ScreenRect().max.x, Along(0.25f).x, 1e-3f);
}

TEST_F(SliderTest, ASliderThatCannotBeUsedIgnoresThePointer) {
    slider.SetInteractable(false);
    events.PointerDown(Along(0.7f));
    events.PointerMove(Along(0.9f));
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace engine
