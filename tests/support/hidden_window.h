// HiddenWindow: the one hidden window a picture-test suite draws into with the real GL
// backend (Xvfb and Mesa in CI), opened when the suite starts and closed when it ends.
// Header only, for the test programs that link the window module.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/window/window.h"

namespace testing_support {

// Opens a window, trying again a few times: a connection to a display server that is
// starting, or busy with many test programs at once, can be refused for a moment.
inline engine::WindowOpenResult OpenTestWindow(const engine::WindowSettings& settings) {
    engine::WindowOpenResult opened = engine::Window::Open(settings);
    for (int retry = 0; retry < 4 && !opened.window; ++retry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        opened = engine::Window::Open(settings);
    }
    return opened;
}

class HiddenWindow {
public:
    // [width, height > 0 px]; on failure window stays empty and openMessage says why.
    static void Open(const int width, const int height) {
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        engine::WindowOpenResult opened = OpenTestWindow(settings);
        window = std::move(opened.window);
        openMessage = opened.message;
    }
    static void Close() { window.reset(); }

    static inline std::unique_ptr<engine::Window> window;
    static inline std::string openMessage;
};

}  // namespace testing_support
