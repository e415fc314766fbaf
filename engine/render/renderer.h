// Renderer: the drawing service of a running game. It keeps the Screen's size, runs the
// camera brain (virtual cameras, also headless) and draws the main camera's view in the
// frame loop's Render phase through its backend. One exists while the game runs.
#pragma once

#include <memory>

#include "engine/platform/image.h"
#include "engine/render/camera_brain.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/scene/event.h"

namespace engine {

class FrameLoop;

class Renderer {
public:
    Renderer(FrameLoop& loop, std::unique_ptr<RenderBackend> backend);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer of the running game (null when none exists).
    static Renderer* Current();

    RenderBackend& Backend() const { return *backend; }
    const CameraBrain& Brain() const { return brain; }
    // What the last drawn frame cost.
    const RenderStats& LastFrameStats() const { return stats; }
    // Draws the main camera's present view (or the view's camera, over a clear background
    // when asked) into a picture [pixels, each 1..8192]; empty headless or when the size is
    // out of range.
    Image RenderToImage(int width, int height, const FrameView& view = {});

private:
    void UpdateScreen();
    void Render(float seconds);

    std::unique_ptr<RenderBackend> backend;
    CameraBrain brain;
    FrameBuilder builder;
    RenderFrame frame;
    RenderStats stats;
    Subscription screenWork;
    Subscription renderWork;
};

}  // namespace engine
