// HiddenWindow: the one hidden window a picture-test suite draws into with the real GL
// backend (Xvfb and Mesa in CI), opened when the suite starts and closed when it ends.
// Header only, for the test programs that link the window module.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/window/window.h"

namespace testing_support {

class HiddenWindow {
public:
    // [width, height > 0 px]; on failure window stays empty and openMessage says why.
    static void Open(const int width, const int height) {
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        engine::WindowOpenResult opened = engine::Window::Open(settings);
        window = std::move(opened.window);
        openMessage = opened.message;
    }
    static void Close() { window.reset(); }

    static inline std::unique_ptr<engine::Window> window;
    static inline std::string openMessage;
};

}  // namespace testing_support
