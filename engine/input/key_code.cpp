/*
 * Converts key codes to names and back through one table indexed by the code's numeric value, and
 * maps mouse button numbers to key codes.
 */
#include "engine/input/key_code.h"

#include <array>

namespace engine {
namespace {

// Each name must sit at the index equal to its KeyCode value, since both lookups count on it. Too
// many names fail to compile, but too few leave empty entries at the end without an error.
constexpr std::array<std::string_view, KeyCodeCount> names = {
    "None",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Escape",
    "Return",
    "Space",
    "Tab",
    "Backspace",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Semicolon",
    "Quote",
    "LeftBracket",
    "RightBracket",
    "Backslash",
    "BackQuote",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadEnter",
    "KeypadPlus",
    "KeypadMinus",
    "KeypadMultiply",
    "KeypadDivide",
    "KeypadPeriod",
    "Mouse0",
    "Mouse1",
    "Mouse2",
};

}  // namespace

std::string_view KeyCodeName(const KeyCode key) {
    // Compared as an int so that a value outside the table, negative included, yields "None"
    // instead of an out-of-range read.
    const int index = static_cast<int>(key);
    return index >= 0 && index < KeyCodeCount ? names[std::size_t(index)] : "None";
}

std::optional<KeyCode> ParseKeyCode(const std::string_view name) {
    for (int i = 0; i < KeyCodeCount; ++i) {
        // The match is exact and case-sensitive: "Space" parses, "space" gives nullopt. "None"
        // parses too, as the code with value 0.
        if (names[std::size_t(i)] == name)
            return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

KeyCode MouseButtonKey(const int button) {
    if (button < 0 || button > 2)
        return KeyCode::None;
    // Needs the three mouse codes to be consecutive: button 2 gives Mouse0 + 2.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
