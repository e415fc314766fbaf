// KeyboardHandler: the mark of a component that takes the keyboard while its widget is
// selected (an input field). The event system selects the first one above the widget a
// press lands on, and hands it the typed text and the editing keys.
#pragma once

#include <string_view>

namespace engine {

// The keys that edit text; printable characters arrive as text input.
enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;

    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Text typed [UTF-8; may be several characters, as an input method delivers them].
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

}  // namespace engine
