/*
 * Opens an SDL window with an OpenGL context and turns SDL events into quit requests, pause
 * notices and fullscreen switches. Open picks a video driver, starts SDL's video subsystem, then
 * creates the window and its context; the first of these steps to fail ends it with a message for
 * the player. Once Impl exists, its destructor releases whatever has been created, so later
 * failures just return. HandleEvent keeps the focus and minimised flags, from which UpdatePause
 * works out when to notify the loop.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/frame_loop.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool focused = true;
    bool minimised = false;
    bool pauseNotified = false;

    // Runs for a half-finished Open too, so either pointer may be null. The context goes before
    // its window, and the subsystem that Open started goes last.
    ~Impl() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

constexpr const char* headlessHint = " Run with --headless to play without a window.";

// Reads SDL's latest error, so nothing that could replace it may run between the failure and this
// call. In Open the message is complete before impl is destroyed.
WindowOpenResult Refuse(const WindowOpenResult::Status status, const std::string& what) {
    WindowOpenResult result;
    result.status = status;
    result.message = what + " (" + SDL_GetError() + ")." + headlessHint;
    return result;
}

// SDL applies these attributes to windows and contexts created afterwards, so this must run
// between starting the video subsystem and creating the window.
void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

Uint32 WindowFlags(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    return flags;
}

// Probing Wayland without a Wayland display prints noise of its own on standard error;
// the player should read just our one line. An explicit SDL_VIDEODRIVER is left alone.
void ChooseVideoDriver() {
    // SDL reads the hint when the video subsystem starts, so this has to come first. With only
    // DISPLAY set the choice is x11; with neither display variable it is kmsdrm, which needs no
    // display server.
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr)
        return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("DISPLAY") != nullptr ? "x11" : "kmsdrm");
}

// Without a display SDL falls back to drivers that draw nowhere; a player would face a
// game running invisibly. Only someone asking for them by SDL_VIDEODRIVER gets them.
bool IsInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr)
        return true;
    const std::string name = driver;
    // With SDL_VIDEODRIVER unset, "dummy" counts as invisible; with SDL_VIDEODRIVER=dummy it is
    // accepted.
    return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, which would flip fullscreen back and forth.
    if (key.repeat)
        return false;
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT));
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Window::~Window() = default;

WindowOpenResult Window::Open(const WindowSettings& settings) {
    ChooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Replaces SDL's own error text, so that the player reads which variables are missing.
        if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
            SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        }
        return Refuse(WindowOpenResult::Status::NoDisplay, "No display found");
    }
    if (IsInvisibleDriver()) {
        // No Impl exists yet to undo the start. The error is set after quitting, so that Refuse
        // reports this text.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no X11 or Wayland display is reachable");
        return Refuse(WindowOpenResult::Status::NoDisplay, "No display found");
    }
    auto impl = std::make_unique<Impl>();
    RequestContext();
    // Zero or negative sizes fall back to 1280 by 720.
    const int width = settings.width > 0 ? settings.width : 1280;
    const int height = settings.height > 0 ? settings.height : 720;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, WindowFlags(settings));
    if (impl->window == nullptr) {
        return Refuse(WindowOpenResult::Status::NoDisplay, "The window could not be opened");
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        return Refuse(WindowOpenResult::Status::NoGraphics, "OpenGL 3.3 is not available");
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // A refusal matters only when vsync was asked for, and even then the window still opens.
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Warning("Vertical sync is not available; the frame rate cap still applies.");
    }

    WindowOpenResult result;
    result.status = WindowOpenResult::Status::Opened;
    // The constructor is private, which rules out make_unique.
    result.window = std::unique_ptr<Window>(new Window(std::move(impl)));
    return result;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(impl->window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(impl->window, &size.x, &size.y);
    return size;
}

bool Window::IsFullscreen() const {
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen counts.
    return (SDL_GetWindowFlags(impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(const bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        Log::Warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
    }
}

void Window::SetTitle(const std::string_view title) {
    // A string_view need not end in a zero byte, which SDL's C interface requires.
    SDL_SetWindowTitle(impl->window, std::string(title).c_str());
}

bool Window::IsPaused() const {
    return !impl->focused || impl->minimised;
}

bool Window::HandleEvent(const SDL_Event& event, FrameLoop* loop) {
    if (event.type == SDL_QUIT) {
        if (loop)
            loop->RequestQuit();
        return true;
    }
    if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
        ToggleFullscreen();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(impl->window)) {
        return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            impl->focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            impl->focused = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            impl->minimised = true;
            break;
        // A minimised window can come back maximised, so either event ends the minimised state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            impl->minimised = false;
            break;
        default:
            return false;
    }
    UpdatePause(loop);
    // Others want focus changes too (input lets go of held keys).
    return false;
}

// Focus loss and minimising often arrive together; the game hears about it once.
void Window::UpdatePause(FrameLoop* loop) {
    const bool paused = IsPaused();
    // Resuming needs both flags clear: a window restored without focus stays paused, and the loop
    // hears of the resume when focus returns.
    if (paused == impl->pauseNotified)
        return;
    impl->pauseNotified = paused;
    if (loop)
        loop->NotifyPause(paused);
}

void Window::Present() {
    SDL_GL_SwapWindow(impl->window);
}

}  // namespace engine
