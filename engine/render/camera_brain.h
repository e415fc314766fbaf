// CameraBrain: each frame decides which view the main camera shows — the live virtual
// camera's or its own — and blends between them when that changes. The renderer runs it
// at the start of drawing (also headless, so that rays follow the view in tests).
#pragma once

#include "engine/render/camera.h"
#include "engine/scene/ref.h"

namespace engine {

class VirtualCamera;

class CameraBrain {
public:
    // Moves the main camera's view on by this much real time [s].
    void Update(float seconds);
    // The virtual camera the main camera shows now (null: its own view).
    VirtualCamera* Live() const { return live.Get(); }
    bool IsBlending() const { return blendDuration > 0.0f && blendElapsed < blendDuration; }

private:
    static VirtualCamera* FindLive();
    CameraView TargetView(const Camera& camera) const;

    Ref<Camera> camera;
    Ref<VirtualCamera> live;
    bool started = false;
    CameraView blendFrom;
    float blendElapsed = 0.0f;
    float blendDuration = 0.0f;
};

}  // namespace engine
