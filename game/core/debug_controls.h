// IDebugControls: the developer-mode controls the data manager reads each frame (money and
// experience); without one it reads the engine's input.
#pragma once

namespace game {

// The debug controls that went down this frame.
struct DebugPresses {
    bool money = false;       // the "Debug Money" button or the O key
    bool experience = false;  // the "Debug Experience" button or the P key
};

class IDebugControls {
public:
    virtual ~IDebugControls() = default;
    virtual DebugPresses Read() = 0;
};

}  // namespace game
