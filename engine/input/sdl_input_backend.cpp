/*
 * Translates SDL events into the engine's input events. HandleEvent converts each one as it
 * arrives and queues it in pending; Collect later moves the queue to the caller, so events keep
 * their order between frames. Keys and mouse buttons also pass through the held set, which lets
 * through one KeyDown and one KeyUp per press. The free functions map SDL's codes and coordinates
 * to the engine's.
 */
#include "engine/input/sdl_input_backend.h"

#include <SDL.h>

#include "engine/window/main_loop.h"

namespace engine {
namespace {

// Valid only when code lies in a run that both SDL and KeyCode number without gaps; callers check
// the range first. SDLK_c is SDLK_a + 2, so it becomes A + 2, which is C.
KeyCode FromRange(const SDL_Keycode code, const SDL_Keycode first, const KeyCode firstKey) {
    return static_cast<KeyCode>(static_cast<int>(firstKey) + (code - first));
}

// Handles the keys outside the runs that ToKeyCode converts by offset. A key with no counterpart
// becomes None, which Press ignores.
KeyCode Named(const SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        default:
            break;
    }
    // SDL numbers the keypad digits 1 to 9 and then 0, so zero has its own case above and only
    // these nine go by offset: SDLK_KP_4 gives Keypad1 + 3.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return FromRange(code, SDLK_KP_1, KeyCode::Keypad1);
    return KeyCode::None;
}

// Works on keycodes, which follow the user's keyboard layout, not the physical place of the key.
KeyCode ToKeyCode(const SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return FromRange(code, SDLK_a, KeyCode::A);
    if (code >= SDLK_0 && code <= SDLK_9)
        return FromRange(code, SDLK_0, KeyCode::Alpha0);
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return FromRange(code, SDLK_F1, KeyCode::F1);
    return Named(code);
}

// SDL counts left, middle, right, while here Mouse1 is the right button and Mouse2 the middle one,
// so an offset would swap them. Extra buttons give None.
KeyCode ToMouseKey(const Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        default:
            return KeyCode::None;
    }
}

// Window coordinates to drawable pixels (they differ on high-DPI screens).
glm::vec2 PixelScale(const Uint32 windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (window == nullptr)
        return glm::vec2(1.0f);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A zero size would divide by zero below or collapse every position to 0, so positions then
    // stay unscaled.
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return glm::vec2(1.0f);
    // A window 800 units wide with 1600 drawable pixels gives 2, so x = 100 becomes pixel 200.
    return {float(pw) / float(w), float(ph) / float(h)};
}

glm::vec2 TouchPixels(const SDL_TouchFingerEvent& finger) {
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    if (window == nullptr)
        window = SDL_GL_GetCurrentWindow();
    // Stays 1 by 1 when no window is found, which leaves the finger's 0..1 position as it is. With
    // a drawable 1600 wide, x = 0.5 becomes 800.
    int pw = 1, ph = 1;
    if (window != nullptr)
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    return {finger.x * float(pw), finger.y * float(ph)};
}

// SDL's finger ids are 64-bit; the low bits tell fingers of one gesture apart.
int TouchId(const SDL_FingerID id) {
    // Keeping 31 bits makes the id fit a non-negative int.
    return static_cast<int>(id & 0x7FFFFFFF);
}

}  // namespace

SdlInputBackend::SdlInputBackend(MainLoop& loop)
    : subscription(loop.AddEventHandler([this](const SDL_Event& event) { HandleEvent(event); })) {}

// SDL repeats SDL_KEYDOWN while a key is held down. The insert fails for a key already in the set,
// so repeats queue nothing.
void SdlInputBackend::Press(const KeyCode key) {
    if (key == KeyCode::None || !held.insert(key).second)
        return;
    pending.push_back(InputEvent::KeyDown(key));
}

// A key that is not held queues nothing. This drops the real key-up that arrives after ReleaseAll
// has already let the key go, and also None, which Press never stores.
void SdlInputBackend::Release(const KeyCode key) {
    if (held.erase(key) == 0)
        return;
    pending.push_back(InputEvent::KeyUp(key));
}

void SdlInputBackend::ReleaseAll() {
    // Release takes the key by value, so erasing its set entry does not invalidate the argument.
    // Each call removes one entry, which ends the loop.
    while (!held.empty())
        Release(*held.begin());
}

void SdlInputBackend::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            Press(ToKeyCode(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            Release(ToKeyCode(event.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;  // the finger reports itself
            const glm::vec2 at = glm::vec2(float(event.button.x), float(event.button.y)) *
                                 PixelScale(event.button.windowID);
            // Queued ahead of the press or release, so the pointer is already at the click when
            // the button changes. In relative mode the cursor is captured and its position says
            // nothing.
            if (!SDL_GetRelativeMouseMode())
                pending.push_back(InputEvent::PointerAt(at));
            const KeyCode key = ToMouseKey(event.button.button);
            event.type == SDL_MOUSEBUTTONDOWN ? Press(key) : Release(key);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            // The movement stays in the units SDL reports; only the position below is scaled to
            // drawable pixels.
            InputEvent move =
                InputEvent::MouseMove({float(event.motion.xrel), float(event.motion.yrel)});
            // The position is filled in either way; this flag tells whether it means anything.
            move.hasPosition = !SDL_GetRelativeMouseMode();
            move.position = glm::vec2(float(event.motion.x), float(event.motion.y)) *
                            PixelScale(event.motion.windowID);
            pending.push_back(move);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // With flipped scrolling SDL reports the opposite sign, so a y of -1 is turned back
            // into +1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            pending.push_back(
                InputEvent::Scroll({flip * float(event.wheel.x), flip * float(event.wheel.y)}));
            break;
        }
        case SDL_FINGERDOWN:
            pending.push_back(InputEvent::Touch(InputEvent::Kind::TouchBegin,
                                                TouchId(event.tfinger.fingerId),
                                                TouchPixels(event.tfinger)));
            break;
        case SDL_FINGERMOTION:
            pending.push_back(InputEvent::Touch(InputEvent::Kind::TouchMove,
                                                TouchId(event.tfinger.fingerId),
                                                TouchPixels(event.tfinger)));
            break;
        case SDL_FINGERUP:
            pending.push_back(InputEvent::Touch(InputEvent::Kind::TouchEnd,
                                                TouchId(event.tfinger.fingerId),
                                                TouchPixels(event.tfinger)));
            break;
        case SDL_TEXTINPUT:
            // Text arrives apart from key presses, since layouts and input methods decide which
            // characters a key produces.
            pending.push_back(InputEvent::Typed(event.text.text));
            break;
        case SDL_WINDOWEVENT:
            // Keys let go while another window had focus would otherwise stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ReleaseAll();
            break;
        default:
            break;
    }
}

void SdlInputBackend::Collect(const float /*seconds*/, std::vector<InputEvent>& events) {
    // Appended, so whatever the caller already has in the list stays in front.
    events.insert(events.end(), pending.begin(), pending.end());
    // Only the queue is emptied. The held set must last across frames, or key repeat would count
    // as new presses.
    pending.clear();
}

void SdlInputBackend::ApplyCursor(const bool locked, const bool visible) {
    // Without SDL's video subsystem there is no cursor to change.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    // A locked cursor is hidden even when visible is true.
    SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace engine
