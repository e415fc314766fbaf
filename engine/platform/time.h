// Frame time as the game reads it: scaled game time, unscaled real time, frame count.
// Only the frame loop (and the test harness) advances it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Game seconds of the current frame (scaled) [s].
    static float DeltaTime() { return deltaTime; }
    // Real seconds of the current frame [s].
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Game seconds since the start (scaled) [s].
    static double GameTime() { return gameTime; }
    // Real seconds since the start [s].
    static double UnscaledTime() { return unscaledTime; }
    static std::int64_t FrameCount() { return frameCount; }
    // Factor from real to game time [Limit: >= 0].
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float scale);
    // Length of one physics step [s].
    static constexpr float FixedDeltaTime() { return 0.02f; }

    // Starts a new frame of this many real seconds.
    static void BeginFrame(float unscaledSeconds);
    // Back to time zero, scale 1 (a new run or a test).
    static void Reset();

private:
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double gameTime = 0.0;
    static inline double unscaledTime = 0.0;
    static inline std::int64_t frameCount = 0;
    static inline float timeScale = 1.0f;
};

}  // namespace engine
