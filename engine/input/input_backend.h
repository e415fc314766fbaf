// InputBackend: a source of input events — the SDL devices, or a scripted timeline in
// tests. The input system drains it once a frame, in the frame loop's Input phase.
#pragma once

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends what happened since the last call. seconds is the frame's real length [s].
    virtual void Collect(float seconds, std::vector<InputEvent>& events) = 0;
    // The pointer is locked (relative mouse motion) and/or hidden.
    virtual void ApplyCursor(bool locked, bool visible) = 0;
};

}  // namespace engine
