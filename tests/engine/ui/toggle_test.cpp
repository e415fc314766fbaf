/*
 * Checks a single toggle and a group of them by clicking at their centres. The tests follow the
 * state, the check mark and the reported changes, then show how a group turns the previous choice
 * off.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

class ToggleTest : public WidgetTest {
protected:
    Toggle& MakeToggle(float y) {
        Toggle& toggle = CreateToggle(Root(), "Toggle", "Skip the night");
        Place(toggle, {960.0f, y}, {400.0f, 48.0f});
        return toggle;
    }
};

TEST_F(ToggleTest, AClickFlipsItAndShowsTheCheckWhileOn) {
    Toggle& toggle = MakeToggle(540.0f);
    std::vector<bool> changes;
    toggle.OnValueChanged().AddListener([&changes](bool on) { changes.push_back(on); });

    events.Click(CentreOf(toggle));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.CheckGraphic()->Enabled());
    events.Click(CentreOf(toggle));
    // Changes the state and the check mark but not the log, which keeps just the two clicks.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.CheckGraphic()->Enabled());
}

TEST_F(ToggleTest, AGroupKeepsOneOnAndItCannotBeClickedOff) {
    ToggleGroup& group = Root().GetSceneObject().AddComponent<ToggleGroup>();
    Toggle& turkish = MakeToggle(600.0f);
    Toggle& english = MakeToggle(500.0f);
    turkish.SetGroup(&group);
    english.SetGroup(&group);

    events.Click(CentreOf(turkish));
    // Turning this one on is what turns the other off; nothing clicks the first toggle again.
    events.Click(CentreOf(english));
    EXPECT_FALSE(turkish.IsOn());
    EXPECT_TRUE(english.IsOn());
    // A group refuses to be left with nothing on until switching off is allowed below.
    events.Click(CentreOf(english));
    EXPECT_TRUE(english.IsOn());
    EXPECT_EQ(group.ActiveToggle(), &english);

    group.SetAllowSwitchOff(true);
    events.Click(CentreOf(english));
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
