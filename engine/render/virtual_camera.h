// VirtualCamera: a view that takes over the main camera while its object is active and
// it is enabled (the counter's view, the computer's monitor, the shop's roof). Of several
// live ones the highest priority wins, and of equal priorities the one enabled last. The
// main camera blends to a new view over the incoming camera's blend time and back to its
// own view over the outgoing one's. The view follows the object's pose every frame.
#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {

class VirtualCamera : public Component {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    // Vertical field of view [degrees, 1..179; default 60].
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    // How long the main camera takes to move to this view or away from it [s, >= 0; default 0.5].
    float BlendTime() const { return blendTime; }
    void SetBlendTime(float seconds) { blendTime = seconds < 0.0f ? 0.0f : seconds; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;

    int priority = 10;
    float fieldOfView = 60.0f;
    float blendTime = 0.5f;
    std::uint64_t activation = 0;
};

}  // namespace engine
