/*
 * Holds the sun reference behind RenderSettings and puts the whole environment back to its
 * defaults.
 */
#include "engine/render/render_settings.h"

#include "engine/render/light.h"

#include "engine/scene/ref.h"

namespace engine {
namespace {

Ref<Light> sun;

}  // namespace

Light* RenderSettings::Sun() {
    return sun.Get();
}

void RenderSettings::SetSun(Light* light) {
    sun = Ref<Light>(light);
}

void RenderSettings::Reset() {
    sun.Reset();
    // These values repeat the initialisers in the header, so a changed default must be changed in
    // both places.
    ambientIntensity = 1.0f;
    ambientLight = {0.0f, 0.0f, 0.0f, 1.0f};
    fog = false;
    fogMode = FogMode::Exponential;
    fogColor = {0.62f, 0.72f, 0.82f, 1.0f};
    fogDensity = 0.01f;
    fogStart = 0.0f;
    fogEnd = 300.0f;
}

}  // namespace engine
