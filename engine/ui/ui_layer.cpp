#include "engine/ui/ui_layer.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

UiLayer::UiLayer(FrameLoop& loop, std::unique_ptr<UiRenderer> renderer)
    : renderer(std::move(renderer)),
      work(loop.AddWork(FramePhase::Render, [this](float) { Render(); })) {}

UiLayer::~UiLayer() = default;

void UiLayer::Render() {
    if (!renderer)
        return;
    BuildUiDrawList(list);
    // Without a camera nothing in the world can be seen, world canvases included: a zero
    // matrix puts all of them outside the view.
    glm::mat4 worldViewProjection(0.0f);
    if (const Camera* camera = Camera::Main()) {
        worldViewProjection = camera->ProjectionMatrix(camera->Aspect()) * camera->ViewMatrix();
    }
    renderer->Draw(list, {Screen::Width(), Screen::Height()}, worldViewProjection);
}

}  // namespace engine
