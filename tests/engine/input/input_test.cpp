/*
 * Drives the input code frame by frame and reads the results through the static Input calls. The
 * InputTest cases give a scripted backend steps for certain frames or times; running a frame makes
 * the InputSystem collect those due, and the test then reads keys, axes, touches or text for that
 * frame. The SDL cases feed events straight into the SDL backend and check what it translates them
 * to, or compare its mouse axes with the scripted ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Time is global state that would otherwise carry over from the test before.
    void SetUp() override { Time::Reset(); }
    void Frame(const float seconds = 0.1f) { loop.RunFrame(seconds); }

    Scene scene;
    FrameLoop loop{scene};
    // Must be declared before input: the lambda there sets it, and an initializer running later
    // would put it back to null. The InputSystem owns the backend, so the pointer is valid only as
    // long as input lives.
    ScriptedInputBackend* script = nullptr;
    InputSystem input{loop, [this] {
                          auto backend = std::make_unique<ScriptedInputBackend>();
                          script = backend.get();
                          return backend;
                      }()};
};

TEST_F(InputTest, KeysGoDownAndUpForOneFrameAndStayHeldBetween) {
    script->AtFrame(2).KeyDown(KeyCode::E).AtFrame(4).KeyUp(KeyCode::E);
    // Index 0 is frame 1, so the step at frame 2 shows at index 1 and the one at frame 4 at index
    // 3. The Interact button follows the E key.
    const bool expectedDown[] = {false, true, false, false, false};
    const bool expectedHeld[] = {false, true, true, false, false};
    const bool expectedUp[] = {false, false, false, true, false};
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::E), expectedDown[frame]) << "frame " << frame + 1;
        EXPECT_EQ(Input::GetKey(KeyCode::E), expectedHeld[frame]) << "frame " << frame + 1;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::E), expectedUp[frame]) << "frame " << frame + 1;
        EXPECT_EQ(Input::GetButtonDown("Interact"), expectedDown[frame]);
        EXPECT_EQ(Input::GetButton("Interact"), expectedHeld[frame]);
    }
    EXPECT_TRUE(script->Finished());
}

TEST_F(InputTest, AClickWithinOneFrameIsStillSeenAsAPress) {
    script->AtFrame(1).KeyDown(KeyCode::Mouse0).KeyUp(KeyCode::Mouse0);
    Frame();
    // Both edges are kept although the button is up again when the frame ends, so a fast click
    // isn't lost.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::PrimaryPointerDown());
}

TEST_F(InputTest, StepsByTimeHappenInTheFirstFrameThatReachesThem) {
    // Frames last 0.1 s here, so the third is the first to reach 0.3 s.
    script->AtTime(0.3).KeyDown(KeyCode::W);
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
}

TEST_F(InputTest, MovementAxesAddTheJoystickAndStayWithinOne) {
    script->AtFrame(1).KeyDown(KeyCode::D).KeyDown(KeyCode::LeftArrow).KeyDown(KeyCode::UpArrow);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // right and left cancel
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    Input::SetVirtualAxis("Vertical", 0.5f);
    Input::SetVirtualAxis("Horizontal", -0.25f);
    // The key gives 1 and the joystick 0.5, and the sum of 1.5 is cut to 1. The horizontal keys
    // cancel, which leaves the joystick's -0.25. Virtual axes count at once, without a new frame.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
}

TEST_F(InputTest, MouseMotionMakesTheLookAxesForOneFrame) {
    script->AtFrame(1).MoveMouse({30, -20}).MoveMouse({10, 0});
    Frame();
    // The two moves add up to (40, -20) pixels, and a pixel is worth 0.1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);  // the mouse went up
    EXPECT_EQ(Input::MouseDelta(), glm::vec2(40, -20));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndDragTheLookAxes) {
    script->AtFrame(1).TouchBegin(7, {100, 100});
    script->AtFrame(2).TouchMove(7, {120, 90});
    script->AtFrame(4).TouchEnd(7, {120, 90});
    // Frame 3 has no step, so the resting finger reads Stationary. An ended touch is still listed
    // in its last frame and gone in the next.
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                 TouchPhase::Ended};
    for (int frame = 0; frame < 4; ++frame) {
        Frame();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phases[frame]) << "frame " << frame + 1;
        EXPECT_EQ(Input::PrimaryPointerDown(), frame == 0);
        if (frame == 1) {
            EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 2.0f);
            EXPECT_FLOAT_EQ(Input::GetAxis("Look Y"), 1.0f);
            EXPECT_EQ(Input::GetTouch(0).delta, glm::vec2(20, -10));
        }
    }
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // With no finger left, the pointer stays where the last one was lifted.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(120, 90));
}

TEST_F(InputTest, ACapturedFingerMovesTheJoystickNotTheView) {
    script->AtFrame(1).TouchBegin(1, {50, 600}).TouchBegin(2, {900, 300});
    script->AtFrame(2).TouchMove(1, {80, 600}).TouchMove(2, {910, 300});
    Frame();
    // In frame 2 finger 1 moves 30 px and finger 2 moves 10. Together they would turn the view by
    // 4.0; with finger 1 captured only the other's 1.0 counts.
    Input::CaptureTouch(1);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 1.0f);
}

TEST_F(InputTest, TheMouseActsAsAFingerWhenAskedTo) {
    Input::SetMouseActsAsTouch(true);
    script->AtFrame(1).PointerAt({200, 200}).KeyDown(KeyCode::Mouse0);
    script->AtFrame(2).MoveMouse({-50, 0});
    script->AtFrame(3).KeyUp(KeyCode::Mouse0);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).id, Input::MouseTouchId);
    Frame();
    // The held mouse drags like a finger: -50 px at 0.1 each.
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), -5.0f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, VirtualButtonsPressOnTheNextFrame) {
    Input::SetVirtualButton("Interact", true);
    // A virtual button waits for the next frame, so its down and up edges last one whole frame, as
    // a key's do.
    EXPECT_FALSE(Input::GetButton("Interact"));
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Interact"));
    EXPECT_FALSE(Input::GetButtonDown("Interact"));
    Input::SetVirtualButton("Interact", false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Interact"));
    EXPECT_FALSE(Input::GetButton("Interact"));
}

TEST_F(InputTest, DebugButtonsHaveTheirOwnKeysAndUnknownAxesAreReportedOnce) {
    script->AtFrame(1).KeyDown(KeyCode::F7).KeyDown(KeyCode::F8);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Debug Money"));
    EXPECT_TRUE(Input::GetButtonDown("Debug Experience"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));

    // The capture starts only here, so messages from the lines above don't count.
    LogCapture log;
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Sideways"), 0.0f);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Input axis Sideways is not set up."));
}

TEST_F(InputTest, TheCursorStateReachesTheBackend) {
    Input::SetCursorLocked(true);
    Input::SetCursorVisible(false);
    // No frame is run: the cursor calls go through to the backend at once.
    EXPECT_TRUE(script->CursorLocked());
    EXPECT_FALSE(script->CursorVisible());
    EXPECT_TRUE(Input::CursorLocked());
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
    script->AtFrame(1).Type("ş").Type("i");
    Frame();
    EXPECT_EQ(Input::InputString(), "şi");
    Frame();
    EXPECT_EQ(Input::InputString(), "");
}

TEST(KeyCodeTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < KeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        // This also needs the names to be distinct, since two keys sharing one would parse to the
        // same key. Matching is case-sensitive.
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key);
    }
    EXPECT_EQ(ParseKeyCode("Escape"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("escape"), std::nullopt);
    EXPECT_EQ(MouseButtonKey(1), KeyCode::Mouse1);
    EXPECT_EQ(MouseButtonKey(5), KeyCode::None);
}

// --- the SDL backend, fed SDL events directly (no display needed) ---

SDL_Event KeyEvent(const Uint32 type, const SDL_Keycode code, const Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    // SDL sets this above 0 on the extra key-downs it sends while a key is held.
    event.key.repeat = repeat;
    return event;
}

SDL_Event Motion(const int dx, const int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    event.motion.x = 300;
    event.motion.y = 200;
    return event;
}

TEST(SdlInputBackendTest, KeysAreTranslatedOnceDespiteRepeatsAndLetGoOnFocusLoss) {
    SdlInputBackend backend;
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_w));
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_w, 1));
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_F7));
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    // A window without focus gets no key-up, so the backend has to let go of the held keys itself
    // or they would stay down.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend.HandleEvent(focusLost);

    std::vector<InputEvent> events;
    backend.Collect(0.1f, events);
    int downs = 0, ups = 0;
    for (const InputEvent& event : events) {
        downs += event.kind == InputEvent::Kind::KeyDown;
        ups += event.kind == InputEvent::Kind::KeyUp;
    }
    // W, F7 and Escape; the repeated W adds no fourth.
    EXPECT_EQ(downs, 3);
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(events[0].key, KeyCode::W);
    EXPECT_EQ(events[1].key, KeyCode::F7);
    EXPECT_EQ(events[2].key, KeyCode::Escape);
}

// A test that looks around with the scripted backend turns the view exactly as far as a
// player moving a real mouse by the same pixels.
TEST(SdlInputBackendTest, ScriptedMouseMotionLooksLikeRealMouseMotion) {
    Scene scene;
    FrameLoop loop(scene);
    // Runs one frame on the given backend and reads the axes while its InputSystem still exists.
    // The system ends with the call, so the two backends never feed Input together.
    const auto lookAfter = [&loop](std::unique_ptr<InputBackend> backend) {
        InputSystem input(loop, std::move(backend));
        loop.RunFrame(0.02f);
        return glm::vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    };
    auto real = std::make_unique<SdlInputBackend>();
    real->HandleEvent(Motion(12, -7));
    real->HandleEvent(Motion(3, 2));
    auto scripted = std::make_unique<ScriptedInputBackend>();
    scripted->AtFrame(1).MoveMouse({12, -7}).MoveMouse({3, 2});

    const glm::vec2 fromMouse = lookAfter(std::move(real));
    const glm::vec2 fromScript = lookAfter(std::move(scripted));
    EXPECT_EQ(fromMouse, fromScript);
    // 12 + 3 = 15 px gives 1.5; -7 + 2 = -5 px gives 0.5, since y is flipped.
    EXPECT_FLOAT_EQ(fromMouse.x, 1.5f);
    EXPECT_FLOAT_EQ(fromMouse.y, 0.5f);
}

}  // namespace
}  // namespace engine
