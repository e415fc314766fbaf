// MainLoop: drives the frame loop in real time. Each turn it takes the window's events
// (handing them to the window and then to subscribers such as the input backend),
// measures the real time since the last frame, runs FrameLoop::RunFrame, presents the
// picture and sleeps so as not to exceed the frame rate. Headless (no window) it only
// runs frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/event.h"

union SDL_Event;

namespace engine {

class FrameLoop;
class Window;

struct MainLoopSettings {
    int frameRate = 60;              // cap [frames per second; 0: uncapped]
    std::int64_t frames = 0;         // frames to run, then stop [0: until quit]
    float fixedFrameSeconds = 0.0f;  // each frame's length [s; 0: measured real time]
    std::string screenshotPath;      // PNG of the last frame, written before it is presented
};

class MainLoop {
public:
    // window may be null (headless). Both must outlive the loop.
    MainLoop(FrameLoop& loop, Window* window);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    static MainLoop* Current();

    // Receives every event the window did not consume, in arrival order, before the frame runs.
    [[nodiscard]] Subscription AddEventHandler(std::function<void(const SDL_Event&)> handler);

    // Runs until quit or the frame count is reached. Returns the process exit status:
    // 0, or 1 when the screenshot could not be taken (the reason is in the log).
    [[nodiscard]] int Run(const MainLoopSettings& settings);
    // One frame of the given length [s]; with takeScreenshotTo set, the picture is written
    // before presenting. Returns false when the screenshot failed.
    bool RunFrame(float seconds, const std::string& takeScreenshotTo = {});

private:
    void PollEvents();
    bool TakeScreenshot(const std::string& path) const;

    FrameLoop* loop;
    Window* window;
    Event<const SDL_Event&> events;
};

}  // namespace engine
