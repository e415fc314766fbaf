// InputSystem: feeds Input from a backend once a frame, in the frame loop's Input phase,
// and hands cursor changes to the backend. One exists while the game runs.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/scene/event.h"

namespace engine {

class FrameLoop;

class InputSystem {
public:
    // Input starts from a clean state.
    InputSystem(FrameLoop& loop, std::unique_ptr<InputBackend> backend);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* Current();
    InputBackend& Backend() const { return *backend; }

    // Makes the next frame of input from what the backend collected [s: the frame's length].
    void Poll(float seconds);
    // Tells the backend the cursor's state now.
    void ApplyCursor(bool locked, bool visible) const { backend->ApplyCursor(locked, visible); }

private:
    std::unique_ptr<InputBackend> backend;
    std::vector<InputEvent> events;
    Subscription work;
};

}  // namespace engine
