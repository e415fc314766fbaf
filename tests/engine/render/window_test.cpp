#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/window/window.h"

namespace engine {
namespace {

// A player starting the game over SSH or on a server gets one clear line, not a crash.
TEST(WindowTest, WithoutADisplayOpeningSaysHowToRunHeadless) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const WindowOpenResult result = Window::Open(WindowSettings{});
    EXPECT_EQ(result.status, WindowOpenResult::Status::NoDisplay);
    EXPECT_EQ(result.window, nullptr);
    EXPECT_NE(result.message.find("--headless"), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace engine
