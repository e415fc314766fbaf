// AutoplayRun: the automatic player's run over the game's frames, headless or in a window —
// prints each summarised day, says when the run is over (the days played, a failure, a
// day that will not end) and prints the verdict.
#pragma once

#include <chrono>
#include <memory>

namespace engine {
class Scene;
class ScriptedInputBackend;
}  // namespace engine

namespace game {

class AutoPlayer;

class AutoplayRun {
public:
    // The scene and the backend must outlive the run; days [>= 1]; frameSeconds: the
    // length of the frames the game runs [s]; walking: walks (off: placed at once
    // at every goal).
    AutoplayRun(engine::Scene& scene, engine::ScriptedInputBackend& script, int days,
                float frameSeconds, bool walking = true);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    // Call once before each frame, with the frame's game time [s]; false once the run is over
    // (the frame is then not played).
    bool BeforeFrame(float seconds);
    // Prints the verdict line; the exit status: 0 passed, 1 otherwise. signalled: the run was
    // stopped by SIGTERM or SIGINT.
    int Finish(bool signalled) const;

private:
    std::unique_ptr<AutoPlayer> player;
    int days;
    double played = 0.0;  // [s] of game time
    std::chrono::steady_clock::time_point started;
};

}  // namespace game
