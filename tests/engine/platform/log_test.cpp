/*
 * Checks that a capture records messages by exact level and text, and only those logged during its
 * lifetime.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogTest, CaptureSeesExactTextsOnlyWhileItLives) {
    Log::SetEcho(false);
    Log::Info("before");
    {
        LogCapture capture;
        Log::Warning("Box is full");
        Log::Error("Missing asset");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Box is full"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "Missing asset"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "before"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "Box is full"));
        // Two entries, not three: "before" was logged ahead of the capture and is not picked up
        // afterwards.
        EXPECT_EQ(capture.Entries().size(), 2u);
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
