// InputEvent: one thing a device reported, in screen pixels from the top-left corner.
// Backends turn their devices' events into these; the input system makes frames of them.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/input/key_code.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        KeyDown,     // key (mouse buttons included)
        KeyUp,       // key
        MouseMove,   // delta: how far the mouse moved [pixels; +y down]; position when known
        PointerAt,   // position: where the mouse pointer is now
        TouchBegin,  // touchId, position
        TouchMove,   // touchId, position
        TouchEnd,    // touchId, position
        Text,        // text: typed characters (UTF-8)
        Scroll,      // delta: wheel notches [+x right, +y away from the player]
    };

    Kind kind = Kind::KeyDown;
    KeyCode key = KeyCode::None;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    bool hasPosition = false;  // MouseMove: whether position is set (not in pointer lock)
    int touchId = 0;
    std::string text;

    static InputEvent KeyDown(KeyCode key) { return {Kind::KeyDown, key}; }
    static InputEvent KeyUp(KeyCode key) { return {Kind::KeyUp, key}; }
    static InputEvent MouseMove(glm::vec2 delta) {
        InputEvent e{Kind::MouseMove};
        e.delta = delta;
        return e;
    }
    static InputEvent PointerAt(glm::vec2 position) {
        InputEvent e{Kind::PointerAt};
        e.position = position;
        e.hasPosition = true;
        return e;
    }
    static InputEvent Touch(Kind kind, int id, glm::vec2 position) {
        InputEvent e{kind};
        e.touchId = id;
        e.position = position;
        e.hasPosition = true;
        return e;
    }
    static InputEvent Scroll(glm::vec2 notches) {
        InputEvent e{Kind::Scroll};
        e.delta = notches;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e{Kind::Text};
        e.text = std::move(text);
        return e;
    }
};

}  // namespace engine
