/*
 * Enters a light in the shared render registry when it is enabled and takes it out when disabled
 * or destroyed.
 */
#include "engine/render/light.h"

#include "engine/render/render_registry.h"

namespace engine {

Light::~Light() {
    RenderRegistry::Instance().lights.Remove(*this);
}

void Light::OnEnable() {
    RenderRegistry::Instance().lights.Add(*this);
}

void Light::OnDisable() {
    RenderRegistry::Instance().lights.Remove(*this);
}

}  // namespace engine
