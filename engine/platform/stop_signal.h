// StopSignal: SIGTERM and SIGINT as a polite request to stop, for runs without a window
// (with one, SDL turns them into its quit event). The handler only sets a flag; the frame
// loop checks it between frames and then quits as a player would, so the game saves.
#pragma once

namespace engine {

class StopSignal {
public:
    // Installs the handler for SIGTERM and SIGINT. A second signal of either still stops the
    // process at once, should the polite stop itself hang.
    static void Install();
    // Whether a stop was asked for since Install.
    static bool Requested();
};

}  // namespace engine
