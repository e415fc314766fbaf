/*
 * Finds the main camera and turns viewport or screen points into rays of the game's own type, so
 * callers need not include the renderer's camera.
 */
#include "game/player/camera_view.h"

#include "engine/render/camera.h"

namespace game {

namespace {

// The cast yields null both for a null component and for one that is not a camera, so either way
// the callers return no ray.
const engine::Camera* AsCamera(const engine::Component* camera) {
    return dynamic_cast<const engine::Camera*>(camera);
}

ViewRay From(const engine::Ray& ray) {
    return ViewRay{ray.origin, ray.direction};
}

}  // namespace

engine::Component* MainCamera() {
    return engine::Camera::Main();
}

std::optional<ViewRay> ViewportRay(const engine::Component* camera, const glm::vec2 viewport) {
    const engine::Camera* view = AsCamera(camera);
    if (!view)
        return std::nullopt;
    return From(view->ViewportPointToRay(viewport));
}

std::optional<ViewRay> ScreenRay(const engine::Component* camera, const glm::vec2 screen) {
    const engine::Camera* view = AsCamera(camera);
    if (!view)
        return std::nullopt;
    return From(view->ScreenPointToRay(screen));
}

}  // namespace game
