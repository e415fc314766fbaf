/*
 * Picks the live virtual camera each frame and writes the resulting view into the main camera,
 * which returns it from View() until the next update. A change of live camera freezes the current
 * view as the start of a blend, whereas the target is read anew each frame, so the blend follows a
 * moving camera.
 */
#include "engine/render/camera_brain.h"

#include <glm/common.hpp>

#include "engine/render/render_registry.h"
#include "engine/render/virtual_camera.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Smooth step for t in 0..1, with no speed at either end: 0.25 gives 0.156, 0.5 gives 0.5.
float EaseInOut(const float t) {
    return t * t * (3.0f - 2.0f * t);
}

CameraView Blend(const CameraView& from, const CameraView& to, const float t) {
    return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
            glm::mix(from.fieldOfView, to.fieldOfView, t)};
}

}  // namespace

VirtualCamera* CameraBrain::FindLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : RenderRegistry::Instance().virtualCameras.Items()) {
        if (!candidate->IsActiveAndEnabled())
            continue;
        // The highest priority wins; among equals the larger activation value does.
        if (best == nullptr || candidate->priority > best->priority ||
            (candidate->priority == best->priority && candidate->activation > best->activation)) {
            best = candidate;
        }
    }
    return best;
}

CameraView CameraBrain::TargetView(const Camera& main) const {
    const VirtualCamera* target = live.Get();
    if (target == nullptr)
        return main.OwnView();
    const Transform& transform = target->GetTransform();
    return {transform.Position(), transform.Rotation(), target->fieldOfView};
}

void CameraBrain::Update(const float seconds) {
    Camera* main = Camera::Main();
    if (main == nullptr)
        return;
    VirtualCamera* const previous = live.Get();
    VirtualCamera* const next = FindLive();

    // A new main camera (or the first frame) cuts straight to whatever is live.
    const bool cut = !started || camera.Get() != main;
    // The former main camera gets its own view back, since later updates write only to the new
    // one.
    if (Camera* old = camera.Get(); old != nullptr && old != main)
        old->viewOverridden = false;
    if (next != previous || cut) {
        // Taken as drawn, before anything is overwritten, so a change in the middle of a blend
        // goes on from the picture on screen without a jump.
        blendFrom = main->View();
        // The camera coming in sets the blend time; on the way back to the main camera's own view,
        // the one going out does.
        const VirtualCamera* timing = next ? next : previous;
        blendDuration = cut || timing == nullptr ? 0.0f : timing->blendTime;
        blendElapsed = 0.0f;
        live = Ref<VirtualCamera>(next);
    }
    camera = Ref<Camera>(main);
    started = true;

    // The frame that starts a blend already moves it: with a blend time of 1 s and a frame of 0.1
    // s, the first picture is at t = 0.1.
    blendElapsed += seconds;
    const CameraView target = TargetView(*main);
    const bool blending = blendDuration > 0.0f && blendElapsed < blendDuration;
    main->overriddenView =
        blending ? Blend(blendFrom, target, EaseInOut(blendElapsed / blendDuration)) : target;
    // Stays set while blending back to the camera's own view, and drops once that blend is over,
    // when View() and OwnView() agree again.
    main->viewOverridden = blending || next != nullptr;
}

}  // namespace engine
