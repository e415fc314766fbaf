// Input: what the player pressed, moved and touched this frame, as the game reads it.
// The state changes only in the frame loop's Input phase (InputSystem), so it is the same
// for every component during a frame.
//
// Named axes:   "Horizontal" (D/RightArrow +, A/LeftArrow -) and "Vertical" (W/UpArrow +,
//               S/DownArrow -), each in [-1, 1] with the on-screen joystick's value added;
//               "Mouse X", "Mouse Y": mouse motion this frame, 0.1 per pixel, +Y upwards;
//               "Look X", "Look Y": the same for touch drags (fingers not captured by a widget).
// Named buttons: "Interact" (E), "Debug Money" (F7), "Debug Experience" (F8), and whatever
//               the interface presses with SetVirtualButton.
// Positions are pixels from the top-left corner of the screen, +y downwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

struct InputEvent;

class Input {
public:
    // The id of the touch the mouse makes while it acts as a finger.
    static constexpr int MouseTouchId = -1;
    // Pixels of motion that make one unit of the mouse and look axes.
    static constexpr float PixelsPerAxisUnit = 10.0f;

    // --- axes and buttons ---
    // The named axis this frame; 0 (and one error in the log) for a name never set up.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);      // held
    static bool GetButtonDown(std::string_view name);  // went down this frame
    static bool GetButtonUp(std::string_view name);    // went up this frame
    // Hooks for on-screen controls: a value added to a named axis until changed (the
    // joystick: [-1, 1] each way), and a named button held or released.
    static void SetVirtualAxis(std::string_view name, float value);
    static void SetVirtualButton(std::string_view name, bool held);

    // --- keys and mouse buttons ---
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }
    // What was typed this frame (UTF-8), for text fields.
    static const std::string& InputString();

    // --- pointer ---
    static glm::vec2 MousePosition();
    // Mouse motion this frame [pixels, +y down]; also while the pointer is locked.
    static glm::vec2 MouseDelta();
    // Wheel notches turned this frame [+y: away from the player, which scrolls up].
    static glm::vec2 MouseScrollDelta();
    // Where the latest pointer (mouse or finger) is.
    static glm::vec2 PointerPosition();
    // Whether the primary pointer was pressed this frame: the left mouse button or a new touch.
    static bool PrimaryPointerDown();

    // --- touches ---
    static int TouchCount();
    static const Touch& GetTouch(int index);  // [Limit: 0 <= index < TouchCount()]
    static const std::vector<Touch>& Touches();
    // A widget owns this finger until it lifts: it no longer turns the view.
    static void CaptureTouch(int id);
    // On desktop in touch controls the mouse plays a finger (id MouseTouchId) while its
    // left button is held.
    static void SetMouseActsAsTouch(bool value);

    // --- cursor ---
    // Locked: the pointer stays put and only its motion is reported (first-person look).
    static bool CursorLocked();
    static void SetCursorLocked(bool locked);
    static bool CursorVisible();
    static void SetCursorVisible(bool visible);

    // Forgets every key, touch and virtual value (a new run or a test).
    static void Reset();

private:
    friend class InputSystem;
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    static void EndFrame();
};

}  // namespace engine
