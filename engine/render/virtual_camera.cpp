/*
 * Lists the camera in the registry while enabled and stamps it for breaking priority ties.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>

#include "engine/render/render_registry.h"

namespace engine {

VirtualCamera::~VirtualCamera() {
    RenderRegistry::Instance().virtualCameras.Remove(*this);
}

void VirtualCamera::SetFieldOfView(const float degrees) {
    // Keeps clear of 0 and 180 degrees, where a perspective projection degenerates.
    fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void VirtualCamera::OnEnable() {
    RenderRegistry& registry = RenderRegistry::Instance();
    // Enabling again takes a higher number, so this camera then wins among equals.
    activation = registry.NextActivation();
    registry.virtualCameras.Add(*this);
}

void VirtualCamera::OnDisable() {
    RenderRegistry::Instance().virtualCameras.Remove(*this);
}

}  // namespace engine
