// The online services of a run and their place in a scene. OnlineServices holds what
// outlives scenes — the house-ad network and its cards, the statistics store once opened —
// and InstallOnlineServices puts the pieces into a store scene as it is assembled: the
// ad and statistics managers (once per run; they survive later loads), the ad panels and
// button, the first-run panels and the play-time stopwatch. The menu puts in the first-run
// panels alone, so that a new player picks a language and signs up before playing.
#pragma once

#include <memory>
#include <string>

#include "engine/online/main_thread_queue.h"

namespace engine {
class HouseAdNetwork;
class RealtimeDatabase;
class Scene;
}  // namespace engine

namespace game {

class HouseAdCards;

struct OnlineServices {
    // The house-ad network with its cards; the store is opened when first installed.
    explicit OnlineServices(engine::MainThreadPoster mainThread);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    engine::MainThreadPoster mainThread;
    std::shared_ptr<engine::HouseAdNetwork> adNetwork;
    std::shared_ptr<HouseAdCards> adCards;
    // Set before installing to use another store (tests); else chosen by the settings.
    std::shared_ptr<engine::RealtimeDatabase> statistics;
    // Set before installing to file statistics under another device (tests).
    std::string deviceId;
};

void InstallOnlineServices(engine::Scene& scene, OnlineServices& services);
// The first run's language and sign-up panels (shown only until the player has signed up)
// and the statistics manager they write through, for the scene a run opens with.
void InstallFirstRun(engine::Scene& scene, OnlineServices& services);

}  // namespace game
