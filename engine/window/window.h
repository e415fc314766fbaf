// Window: the game's desktop window with its OpenGL 3.3 core context (shaders keep to
// what OpenGL ES 3.0 also has). It turns its own events into the application's pause
// (focus lost or minimised) and quit (closed) notifications, and toggles fullscreen on
// F11 and Alt+Enter. Without a display, Open says how to run headless instead.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

class FrameLoop;

struct WindowSettings {
    std::string title = "Quorvane";
    int width = 1280;         // [pixels, > 0] size when windowed
    int height = 720;         // [pixels, > 0]
    bool fullscreen = false;  // borderless at the desktop's resolution
    bool resizable = true;
    bool vsync = false;   // wait for the display's refresh on each present
    bool hidden = false;  // never shown: offscreen rendering for tests and tools
};

class Window;

struct WindowOpenResult {
    enum class Status { Opened, NoDisplay, NoGraphics };
    Status status = Status::NoDisplay;
    std::unique_ptr<Window> window;  // set when Opened
    std::string message;             // one line for the player when not Opened
};

class Window {
public:
    // Opens the window and makes its GL context current. At most one window at a time.
    [[nodiscard]] static WindowOpenResult Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size the game draws at [pixels]; differs from the window size on high-DPI screens.
    glm::ivec2 DrawableSize() const;
    // The window's size in screen coordinates (what mouse positions are measured in).
    glm::ivec2 Size() const;
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    void SetTitle(std::string_view title);
    // Whether the application counts as paused: focus lost or minimised.
    bool IsPaused() const;

    // Handles the window's own events: focus and minimising (pause notifications on loop),
    // closing (quit request), the fullscreen keys. Returns true when the event was consumed
    // (quit and the fullscreen keys; window events are passed on).
    bool HandleEvent(const SDL_Event& event, FrameLoop* loop);
    // Shows the frame just drawn.
    void Present();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdatePause(FrameLoop* loop);

    std::unique_ptr<Impl> impl;
};

}  // namespace engine
