// A manager of its own per test, stepped by hand in frames of game seconds.
#pragma once

#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { Time::Reset(); }
    ~TweenFixture() override { Time::Reset(); }

    // Runs `frames` updates of `seconds` each, game and real alike.
    void Step(const int frames = 1, const float seconds = 0.1f) {
        for (int i = 0; i < frames; ++i)
            manager.Update(seconds, seconds);
    }

    TweenManager manager;
};

}  // namespace engine
