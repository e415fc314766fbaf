/*
 * Turns a stream of input events into per-frame state that static getters read. BeginFrame clears
 * what lasts one frame, Apply feeds each event to the key, mouse or touch helpers, and EndFrame
 * works out the named buttons once all events are in. Everything lives in one file-wide State.
 * Mouse events can also drive a touch, so code reading touches needs no mouse case of its own.
 * Virtual axes and buttons keep their values from frame to frame until set again.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/input/input_event.h"
#include "engine/input/input_system.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

struct KeyAxis {
    std::string_view name;
    KeyCode positive, positiveAlternative, negative, negativeAlternative;
};
constexpr KeyAxis keyAxes[] = {
    {"Horizontal", KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow},
    {"Vertical", KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow},
};

struct ButtonBinding {
    std::string_view name;
    KeyCode key;
};
constexpr ButtonBinding buttonKeys[] = {
    {"Interact", KeyCode::E},
    {"Debug Money", KeyCode::F7},
    {"Debug Experience", KeyCode::F8},
};

// Unlike the key arrays, held, down and up are computed only in UpdateButtons; virtualHeld is the
// input that on-screen controls write.
struct ButtonState {
    bool virtualHeld = false;
    bool held = false;
    bool down = false;
    bool up = false;
};

// The maps and the name set use std::less<>, so they can be searched by string_view without
// building a string.
struct State {
    std::array<bool, KeyCodeCount> held{};
    std::array<bool, KeyCodeCount> down{};
    std::array<bool, KeyCodeCount> up{};
    std::map<std::string, ButtonState, std::less<>> buttons;
    std::map<std::string, float, std::less<>> virtualAxes;
    // Names already logged as unknown, so that an axis polled every frame gives one error.
    std::set<std::string, std::less<>> reportedAxes;
    std::string typed;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 scrollDelta{0.0f};
    glm::vec2 pointerPosition{0.0f};
    // Summed over uncaptured fingers only, while each touch's own delta is kept whether captured
    // or not.
    glm::vec2 lookDelta{0.0f};
    std::vector<Touch> touches;
    std::set<int> captured;
    // Kept apart from the phases, because a touch that begins and ends within one frame already
    // reads Ended.
    bool touchBegan = false;
    bool mouseActsAsTouch = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

State state;
const Touch noTouch{};

std::size_t Index(const KeyCode key) {
    return static_cast<std::size_t>(key);
}
// Both None and Count are rejected. Calls that take a key from outside check this before indexing
// the arrays.
bool ValidKey(const KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}

// Two keys for one direction count once: holding both gives 1, not 2.
float KeyValue(const KeyCode a, const KeyCode b) {
    return state.held[Index(a)] || state.held[Index(b)] ? 1.0f : 0.0f;
}

float VirtualAxis(const std::string_view name) {
    const auto found = state.virtualAxes.find(name);
    return found == state.virtualAxes.end() ? 0.0f : found->second;
}

Touch* FindTouch(const int id) {
    const auto found = std::find_if(state.touches.begin(), state.touches.end(),
                                    [id](const Touch& t) { return t.id == id; });
    return found == state.touches.end() ? nullptr : &*found;
}

// An id still in the list is ignored, including one that ended earlier in the same frame, since
// ended touches stay until the next BeginFrame.
void BeginTouch(const int id, const glm::vec2 position) {
    if (FindTouch(id) != nullptr)
        return;
    state.touches.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
    state.touchBegan = true;
    state.pointerPosition = position;
}

void MoveTouch(const int id, const glm::vec2 position) {
    Touch* touch = FindTouch(id);
    if (touch == nullptr || touch->phase == TouchPhase::Ended)
        return;
    const glm::vec2 moved = position - touch->position;
    touch->delta += moved;
    touch->position = position;
    // A new touch keeps Began for its whole first frame even if it moves, so readers don't miss
    // the start.
    if (touch->phase != TouchPhase::Began)
        touch->phase = TouchPhase::Moved;
    if (!state.captured.contains(id))
        state.lookDelta += moved;
    state.pointerPosition = position;
}

// The final position goes through MoveTouch first, while the phase still allows it, so the last
// stretch of motion counts in delta and lookDelta. An unknown id does nothing.
void EndTouch(const int id, const glm::vec2 position) {
    MoveTouch(id, position);
    if (Touch* touch = FindTouch(id))
        touch->phase = TouchPhase::Ended;
}

// A repeated KeyDown for a key already held is dropped, so down is set only on a real press.
void PressKey(const KeyCode key) {
    if (!ValidKey(key) || state.held[Index(key)])
        return;
    state.held[Index(key)] = true;
    state.down[Index(key)] = true;
    if (key == KeyCode::Mouse0 && state.mouseActsAsTouch)
        BeginTouch(Input::MouseTouchId, state.mousePosition);
}

void ReleaseKey(const KeyCode key) {
    if (!ValidKey(key) || !state.held[Index(key)])
        return;
    state.held[Index(key)] = false;
    state.up[Index(key)] = true;
    // Doesn't ask for mouseActsAsTouch: if the mode is switched off during a drag, the finger
    // still lifts. Without a mouse finger this does nothing.
    if (key == KeyCode::Mouse0)
        EndTouch(Input::MouseTouchId, state.mousePosition);
}

void MoveMouse(const InputEvent& event) {
    state.mouseDelta += event.delta;
    if (event.hasPosition)
        state.mousePosition = event.position;
    state.pointerPosition = state.mousePosition;
    // The mouse's finger follows it, also when only its motion is known (pointer lock).
    if (const Touch* finger = FindTouch(Input::MouseTouchId)) {
        MoveTouch(Input::MouseTouchId,
                  event.hasPosition ? event.position : finger->position + event.delta);
    }
}

// Creates the button on first use. References into a std::map stay valid when others are added.
ButtonState& Button(const std::string_view name) {
    auto found = state.buttons.find(name);
    if (found == state.buttons.end())
        found = state.buttons.emplace(std::string(name), ButtonState{}).first;
    return found->second;
}

// The caller picks the key array: held for the present state, down for presses made this frame.
bool BoundKeys(const std::string_view name, const std::array<bool, KeyCodeCount>& keys) {
    for (const ButtonBinding& binding : buttonKeys) {
        if (binding.name == name && keys[Index(binding.key)])
            return true;
    }
    return false;
}

// Compares with last frame's held to find the edges. The down array catches a quick tap: pressed
// and released within one frame, a key leaves held false, yet the button reports both down and up.
void UpdateButtons() {
    // Makes sure each key-bound button exists, since the loop below visits only what is in the
    // map.
    for (const ButtonBinding& binding : buttonKeys)
        Button(binding.name);
    for (auto& [name, button] : state.buttons) {
        const bool wasHeld = button.held;
        button.held = button.virtualHeld || BoundKeys(name, state.held);
        button.down = !wasHeld && (button.held || BoundKeys(name, state.down));
        button.up = (wasHeld || BoundKeys(name, state.down)) && !button.held;
    }
}

const ButtonState* FindButton(const std::string_view name) {
    const auto found = state.buttons.find(name);
    return found == state.buttons.end() ? nullptr : &found->second;
}

}  // namespace

float Input::GetAxis(const std::string_view name) {
    for (const KeyAxis& axis : keyAxes) {
        if (axis.name != name)
            continue;
        // Opposite directions cancel: D and A together give 1 - 1 = 0.
        const float keys = KeyValue(axis.positive, axis.positiveAlternative) -
                           KeyValue(axis.negative, axis.negativeAlternative);
        // With D held and a joystick value of 0.5 the sum 1.5 is cut to 1. The mouse and look axes
        // below aren't clamped: 25 pixels give 2.5.
        return std::clamp(keys + VirtualAxis(name), -1.0f, 1.0f);
    }
    if (name == "Mouse X")
        return state.mouseDelta.x / PixelsPerAxisUnit + VirtualAxis(name);
    // Screen y grows downwards, so the sign is flipped to make upward motion positive.
    if (name == "Mouse Y")
        return -state.mouseDelta.y / PixelsPerAxisUnit + VirtualAxis(name);
    if (name == "Look X")
        return state.lookDelta.x / PixelsPerAxisUnit + VirtualAxis(name);
    if (name == "Look Y")
        return -state.lookDelta.y / PixelsPerAxisUnit + VirtualAxis(name);
    if (state.virtualAxes.contains(name))
        return VirtualAxis(name);
    // emplace reports true only for a name not yet in the set, which limits the log to one line
    // per name until Reset.
    if (state.reportedAxes.emplace(name).second)
        Log::Error("Input axis " + std::string(name) + " is not set up.");
    return 0.0f;
}

bool Input::GetButton(const std::string_view name) {
    const ButtonState* button = FindButton(name);
    return button != nullptr && button->held;
}

bool Input::GetButtonDown(const std::string_view name) {
    const ButtonState* button = FindButton(name);
    return button != nullptr && button->down;
}

bool Input::GetButtonUp(const std::string_view name) {
    const ButtonState* button = FindButton(name);
    return button != nullptr && button->up;
}

// Takes effect at once for GetAxis, and makes an otherwise unknown name valid.
void Input::SetVirtualAxis(const std::string_view name, const float value) {
    state.virtualAxes.insert_or_assign(std::string(name), value);
}

// Seen by the GetButton calls only after the next EndFrame, which turns it into held, down and up.
void Input::SetVirtualButton(const std::string_view name, const bool held) {
    Button(name).virtualHeld = held;
}

bool Input::GetKey(const KeyCode key) {
    return ValidKey(key) && state.held[Index(key)];
}
bool Input::GetKeyDown(const KeyCode key) {
    return ValidKey(key) && state.down[Index(key)];
}
bool Input::GetKeyUp(const KeyCode key) {
    return ValidKey(key) && state.up[Index(key)];
}
const std::string& Input::InputString() {
    return state.typed;
}

glm::vec2 Input::MousePosition() {
    return state.mousePosition;
}
glm::vec2 Input::MouseDelta() {
    return state.mouseDelta;
}
glm::vec2 Input::MouseScrollDelta() {
    return state.scrollDelta;
}
glm::vec2 Input::PointerPosition() {
    return state.pointerPosition;
}
bool Input::PrimaryPointerDown() {
    return state.down[Index(KeyCode::Mouse0)] || state.touchBegan;
}

int Input::TouchCount() {
    return static_cast<int>(state.touches.size());
}

// An index out of range gives a shared default touch. The reference points into the list, so don't
// keep it across frames.
const Touch& Input::GetTouch(const int index) {
    if (index < 0 || index >= TouchCount())
        return noTouch;
    return state.touches[std::size_t(index)];
}

const std::vector<Touch>& Input::Touches() {
    return state.touches;
}

// Motion already added to lookDelta this frame stays; only later moves are left out.
void Input::CaptureTouch(const int id) {
    state.captured.insert(id);
}

void Input::SetMouseActsAsTouch(const bool value) {
    state.mouseActsAsTouch = value;
}

bool Input::CursorLocked() {
    return state.cursorLocked;
}
bool Input::CursorVisible() {
    return state.cursorVisible;
}

// The wish is stored even with no current InputSystem. ApplyCursor takes both flags, so each
// setter passes the other's stored value along.
void Input::SetCursorLocked(const bool locked) {
    state.cursorLocked = locked;
    if (InputSystem* system = InputSystem::Current())
        system->ApplyCursor(state.cursorLocked, state.cursorVisible);
}

void Input::SetCursorVisible(const bool visible) {
    state.cursorVisible = visible;
    if (InputSystem* system = InputSystem::Current())
        system->ApplyCursor(state.cursorLocked, state.cursorVisible);
}

// Replacing the whole State also restores the cursor flags, the mouse-as-touch mode and the list
// of reported axes to their defaults.
void Input::Reset() {
    state = State{};
}

// Fingers lifted last frame are gone; the rest stand still until they report motion.
void Input::BeginFrame() {
    state.down.fill(false);
    state.up.fill(false);
    state.typed.clear();
    state.mouseDelta = glm::vec2(0.0f);
    state.scrollDelta = glm::vec2(0.0f);
    state.lookDelta = glm::vec2(0.0f);
    state.touchBegan = false;
    // Must run before the loop below, which would turn Ended into Stationary and keep lifted
    // fingers forever. Dropping the captured id lets a later touch with the same id turn the view
    // again.
    std::erase_if(state.touches, [](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended)
            state.captured.erase(touch.id);
        return touch.phase == TouchPhase::Ended;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }
}

void Input::Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::KeyDown:
            PressKey(event.key);
            break;
        case InputEvent::Kind::KeyUp:
            ReleaseKey(event.key);
            break;
        case InputEvent::Kind::MouseMove:
            MoveMouse(event);
            break;
        case InputEvent::Kind::PointerAt:
            // Rebuilt from the position alone, so the delta is zero: the pointer jumps there
            // without adding to mouseDelta.
            MoveMouse(InputEvent::PointerAt(event.position));
            break;
        case InputEvent::Kind::TouchBegin:
            BeginTouch(event.touchId, event.position);
            break;
        case InputEvent::Kind::TouchMove:
            MoveTouch(event.touchId, event.position);
            break;
        case InputEvent::Kind::TouchEnd:
            EndTouch(event.touchId, event.position);
            break;
        case InputEvent::Kind::Text:
            state.typed += event.text;
            break;
        case InputEvent::Kind::Scroll:
            state.scrollDelta += event.delta;
            break;
    }
}

// Has to follow the frame's last Apply, or buttons would miss the events that come after it.
void Input::EndFrame() {
    UpdateButtons();
}

}  // namespace engine
