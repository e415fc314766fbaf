/*
 * Drives an input field as a player would, with clicks, typed text and key presses sent through
 * the fixture's events, and checks the text that results. The fixture places one field and records
 * the values it reports, so a test can compare the final text as well as the sequence of changes.
 * Typed text reaches the field only while it is focused, so tests click it first. The
 * parameterised cases cover filtering by content type and the character limit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "tests/engine/ui/widget_fixture.h"

namespace engine {
namespace {

// A limit of 0 leaves the length unrestricted.
struct TypingCase {
    const char* name;
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
};

// The field and the list are initialised where they are declared, before the constructor body
// runs, so the listener can already use both.
class InputFieldTest : public WidgetTest {
protected:
    InputFieldTest() {
        Place(field, {960.0f, 540.0f}, {420.0f, 64.0f});
        field.OnValueChanged().AddListener(
            [this](const std::string& value) { values.push_back(value); });
    }
    // Clicks the middle of the field, so this point has to match the one given to Place in the
    // constructor.
    void Focus() { events.Click(Screen(960.0f, 540.0f)); }

    InputField& field = CreateInputField(Root(), "Field", "Amount");
    std::vector<std::string> values;
};

class InputFieldTypingTest : public InputFieldTest,
                             public testing::WithParamInterface<TypingCase> {};

TEST_P(InputFieldTypingTest, KeepsOnlyWhatTheContentTypeAndLimitAllow) {
    const TypingCase& c = GetParam();
    field.SetContentType(c.type);
    field.SetCharacterLimit(c.limit);
    Focus();
    events.TextInput(c.typed);
    EXPECT_EQ(field.GetText(), c.expected);
    // The label must show the same characters as the stored text, tags included.
    EXPECT_EQ(field.TextComponent()->GetText(), c.expected);
}

using Type = InputField::ContentType;
// In "12.5.3a,7" the first point stays while the second, the letter and the comma go, giving
// "12.537". "1234.56" with a limit of 5 stops right after the point. "Çağrı" is 5 characters but 8
// bytes in UTF-8, so a limit counted in bytes would cut it short. The byte C3 opens a two-byte
// sequence that "(" cannot finish, so it is dropped and "(" stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldTypingTest,
    testing::Values(
        TypingCase{"DecimalOnePointDigitsOnly", Type::DecimalNumber, 0, "12.5.3a,7", "12.537"},
        TypingCase{"DecimalLeadingMinusOnly", Type::DecimalNumber, 0, "-4-2", "-42"},
        TypingCase{"DecimalWithinTheLimit", Type::DecimalNumber, 5, "1234.56", "1234."},
        TypingCase{"IntegerRefusesThePoint", Type::IntegerNumber, 0, "3.14", "314"},
        TypingCase{"StandardCountsCharactersNotBytes", Type::Standard, 5, "ÇağrıŞ", "Çağrı"},
        TypingCase{"StandardDropsControlsAndBrokenBytes", Type::Standard, 0, "a\tb\n\xC3(c",
                   "ab(c"},
        TypingCase{"StandardKeepsTagsAsTyped", Type::Standard, 0, "<b>x", "<b>x"}),
    [](const testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, TypesNothingUntilSelectedAndStopsWhenThePressLandsElsewhere) {
    events.TextInput("a");
    Focus();
    events.TextInput("b");
    events.Click(Screen(100.0f, 100.0f));  // empty canvas
    events.TextInput("c");
    EXPECT_EQ(field.GetText(), "b");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, EditingKeysWorkAtTheCaret) {
    Focus();
    events.TextInput("1234");
    events.KeyDown(UiKey::Left);
    events.KeyDown(UiKey::Left);
    events.KeyDown(UiKey::Backspace);  // 1|34
    events.TextInput("9");             // 19|34
    events.KeyDown(UiKey::Delete);     // 19|4
    events.KeyDown(UiKey::Home);
    events.KeyDown(UiKey::Backspace);  // nothing before the caret
    EXPECT_EQ(field.GetText(), "194");
    // One entry per change of the text: "1234" arrives as a whole, and moving the caret or
    // pressing Backspace at the start adds nothing.
    EXPECT_EQ(values, (std::vector<std::string>{"1234", "134", "1934", "194"}));
}

TEST_F(InputFieldTest, EnterSubmitsAndEndsEditing) {
    std::vector<std::string> submitted;
    field.OnSubmit().AddListener(
        [&submitted](const std::string& value) { submitted.push_back(value); });
    Focus();
    events.TextInput("Ayşe");
    events.KeyDown(UiKey::Enter);
    // Enter has ended editing, so this text has nowhere to go.
    events.TextInput("x");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ayşe"}));
    EXPECT_EQ(field.GetText(), "Ayşe");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmptyAndTheCaretOnlyWhileEditing) {
    const Graphic& placeholder = *field.Placeholder();
    EXPECT_TRUE(placeholder.Enabled());
    EXPECT_FALSE(field.Caret()->Enabled());
    Focus();
    EXPECT_TRUE(field.Caret()->Enabled());
    events.TextInput("7");
    EXPECT_FALSE(placeholder.Enabled());
    const float afterOne = RectTransform::Of(field.Caret()->GetSceneObject()).AnchoredPosition().x;
    events.TextInput("7");
    EXPECT_GT(RectTransform::Of(field.Caret()->GetSceneObject()).AnchoredPosition().x, afterOne);
}

TEST_F(InputFieldTest, TextSetFromCodeIsCutToTheLimit) {
    field.SetCharacterLimit(3);
    field.SetText("ABCDEF");
    EXPECT_EQ(field.GetText(), "ABC");
    // Setting the text from code notifies the listeners too, once, with the value already cut.
    EXPECT_EQ(values, (std::vector<std::string>{"ABC"}));
}

}  // namespace
}  // namespace engine
