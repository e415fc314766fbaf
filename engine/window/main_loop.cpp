/*
 * Turns elapsed time into frames: Run measures the gap since the last frame, or takes a fixed
 * length, hands it to RunFrame and sleeps until a deadline. RunFrame polls events first, so that
 * the frame sees them, and takes a screenshot before presenting, because a swap leaves the back
 * buffer undefined. Events the window does not consume go on to subscribers.
 */
#include "engine/window/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
MainLoop* current = nullptr;

float SecondsBetween(const Clock::time_point from, const Clock::time_point to) {
    return std::chrono::duration<float>(to - from).count();
}

}  // namespace

MainLoop::MainLoop(FrameLoop& loop, Window* window) : loop(&loop), window(window) {
    current = this;
}

MainLoop::~MainLoop() {
    // A loop built later may have replaced this one in current, and must stay registered.
    if (current == this)
        current = nullptr;
}

MainLoop* MainLoop::Current() {
    return current;
}

Subscription MainLoop::AddEventHandler(std::function<void(const SDL_Event&)> handler) {
    return events.Subscribe(std::move(handler));
}

int MainLoop::Run(const MainLoopSettings& settings) {
    // A rate of 60 gives about 16.7 ms; zero or less gives a zero period, which turns the sleep
    // off.
    const auto period = settings.frameRate > 0
                            ? std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(1.0 / settings.frameRate))
                            : Clock::duration::zero();
    Clock::time_point last = Clock::now();
    Clock::time_point deadline = last;
    int status = 0;
    for (std::int64_t frame = 1; !loop->QuitRequested(); ++frame) {
        const Clock::time_point now = Clock::now();
        const float seconds = settings.fixedFrameSeconds > 0.0f ? settings.fixedFrameSeconds
                                                                : SecondsBetween(last, now);
        last = now;
        // Frames count from 1, so frames = 1 stops after the first. A quit before this frame ends
        // the run without a screenshot.
        const bool lastFrame = settings.frames > 0 && frame >= settings.frames;
        if (!RunFrame(seconds, lastFrame ? settings.screenshotPath : std::string()))
            status = 1;
        if (lastFrame)
            break;

        // A frame that ran late starts the next one at once instead of trying to catch up.
        deadline = std::max(deadline + period, Clock::now() - period);
        // With a 16 ms period, a frame ending 40 ms past the old deadline sets the new one at 24
        // ms, already gone by, so there is no sleep.
        if (period > Clock::duration::zero())
            std::this_thread::sleep_until(deadline);
    }
    return status;
}

bool MainLoop::RunFrame(const float seconds, const std::string& takeScreenshotTo) {
    PollEvents();
    loop->RunFrame(seconds);
    const bool ok = takeScreenshotTo.empty() || TakeScreenshot(takeScreenshotTo);
    if (window)
        window->Present();
    return ok;
}

void MainLoop::PollEvents() {
    // Headless, SDL's queue is left alone and subscribers receive nothing.
    if (window == nullptr)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!window->HandleEvent(event, loop))
            events.Raise(event);
    }
}

bool MainLoop::TakeScreenshot(const std::string& path) const {
    if (window == nullptr) {
        Log::Error("Screenshot " + path + " not taken: nothing is drawn without a window.");
        return false;
    }
    // The framebuffer is measured in pixels, which Size() does not give on high-DPI screens.
    const glm::ivec2 size = window->DrawableSize();
    const PngWriteResult written = WritePng(path, ReadFramebuffer(size.x, size.y));
    if (!written) {
        Log::Error("Screenshot not taken: " + written.error);
        return false;
    }
    Log::Info("Screenshot written to " + path);
    return true;
}

}  // namespace engine
