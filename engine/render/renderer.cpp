/*
 * Runs drawing as two pieces of frame-loop work: the Input phase refreshes the Screen, and the
 * Render phase updates the camera brain, builds the frame and hands it to the backend.
 * RenderToImage takes the same path on demand and reuses the same frame object.
 */
#include "engine/render/renderer.h"

#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"

namespace engine {
namespace {

Renderer* current = nullptr;
constexpr int maxImageSide = 8192;

}  // namespace

Renderer::Renderer(FrameLoop& loop, std::unique_ptr<RenderBackend> backend)
    : backend(std::move(backend)) {
    current = this;
    UpdateScreen();
    screenWork = loop.AddWork(FramePhase::Input, [this](float) { UpdateScreen(); });
    renderWork = loop.AddWork(FramePhase::Render, [this](const float seconds) { Render(seconds); });
}

Renderer::~Renderer() {
    // A renderer made later may already have replaced this one, and its pointer must survive.
    if (current == this)
        current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}

// At the start of the frame, so that a resized window is known to this frame's maths.
void Renderer::UpdateScreen() {
    const glm::ivec2 size = backend->SurfaceSize();
    Screen::SetSize(size.x, size.y);
}

void Renderer::Render(const float seconds) {
    // Comes before the Draws check, so virtual cameras advance headless too.
    brain.Update(seconds);
    if (!backend->Draws())
        return;
    stats = builder.Build(backend->SurfaceSize(), frame);
    stats.drawCalls = backend->Draw(frame);
}

Image Renderer::RenderToImage(const int width, const int height, const FrameView& view) {
    if (!backend->Draws() || width <= 0 || height <= 0 || width > maxImageSide ||
        height > maxImageSide)
        return {};
    // Zero seconds pass, so taking a picture adds no time to the brain. The stats Build returns
    // are dropped, and LastFrameStats still describes the loop's frame.
    brain.Update(0.0f);
    builder.Build({width, height}, frame, view);
    return backend->DrawToImage(frame);
}

}  // namespace engine
