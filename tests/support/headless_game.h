// HeadlessGame: the fixture every scenario test builds on. It gives the test a scene
// and a frame loop of its own with tweens and animation attached, folders for saves,
// settings and the cache that are removed afterwards, a seeded random source, game time
// from zero, and a capture of the log.
// Steps are frames of a fixed length; Advance fast-forwards game time in such steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/anim/animation_system.h"
#include "engine/platform/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_manager.h"

namespace testing_support {

class HeadlessGame {
public:
    explicit HeadlessGame(std::uint32_t seed = 12345);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Scene& Scene() { return scene; }
    engine::FrameLoop& Loop() { return loop; }
    engine::TweenManager& Tweens() { return tweens; }
    const engine::LogCapture& Log() const { return log; }
    engine::LogCapture& Log() { return log; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::filesystem::path& ConfigFolder() const { return configFolder; }

    // Runs frames of frameSeconds real seconds each [s].
    void Step(int frames, float frameSeconds = defaultFrameSeconds);
    // Runs frames until this much game time has passed [s].
    void Advance(float gameSeconds, float frameSeconds = defaultFrameSeconds);
    // Runs frames until the condition holds or maxFrames ran; returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000,
                   float frameSeconds = defaultFrameSeconds);
    // A player's quit: the quit notification reaches every component.
    void Quit() { loop.RequestQuit(); }

    static constexpr float defaultFrameSeconds = 0.02f;

private:
    std::filesystem::path root;
    std::filesystem::path dataFolder;
    std::filesystem::path configFolder;
    engine::LogCapture log;
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::TweenManager tweens{loop};
    engine::AnimationSystem animation{loop};
};

}  // namespace testing_support
