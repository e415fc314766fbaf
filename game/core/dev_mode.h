// DevMode: whether the game runs for its developers (--dev). Debug shortcuts such as the
// money and experience keys work only then, so that a player never hits them by accident.
#pragma once

namespace game {

class DevMode {
public:
    static bool Enabled() { return enabled; }
    static void SetEnabled(const bool on) { enabled = on; }

private:
    static inline bool enabled = false;
};

}  // namespace game
