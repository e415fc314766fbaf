// GameScenes: the game's two scenes put together and the one the command line asks for
// opened — the main menu (build index 0) unless --scene store opens the store (index 1)
// straight away. With --until-playable the run ends at the store's first frame and
// prints how long the menu and the store took to appear.
#pragma once

#include <chrono>
#include <memory>

#include "apps/quorvane/options.h"
#include "engine/scene/event.h"
#include "game/frontend/display_mode.h"

namespace game {

class GameRuntime;

// Times the first frame of each scene, from the process's start.
class StartupClock {
public:
    using Clock = std::chrono::steady_clock;

    StartupClock(GameRuntime& runtime, Clock::time_point processStart, bool quitWhenPlayable);

private:
    void AfterDraw();

    GameRuntime* runtime;
    Clock::time_point processStart;
    bool quitWhenPlayable;
    double menuMs = -1.0;
    double pressedAtMs = -1.0;
    engine::Subscription work;
};

// Registers the menu and the store and opens the chosen one [runtime and display must
// outlive the scenes]. Returns the clock when the options ask for one.
std::unique_ptr<StartupClock> OpenGameScenes(GameRuntime& runtime, const GameOptions& options,
                                             FrontEndSetup frontEnd,
                                             StartupClock::Clock::time_point processStart);

}  // namespace game
