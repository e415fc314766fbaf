/*
 * Registers the store and the menu, opens the chosen one and, when asked, measures how soon each
 * is drawn. OpenGameScenes does the set-up; from then on the StartupClock it may return is called
 * by the loop after drawing and tells from the active build index which scene has appeared. The
 * times it keeps start at -1, which stands for not yet seen.
 */
#include "apps/quorvane/game_scenes.h"

#include <cstdio>
#include <utility>

#include "apps/quorvane/game_runtime.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/main_menu_scene.h"
#include "game/wiring/store_assembly.h"

namespace game {
namespace {

double MillisecondsSince(const StartupClock::Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(StartupClock::Clock::now() - start).count();
}

}  // namespace

// The callback holds this, so the clock must stay at one address while its work is registered; the
// unique_ptr from OpenGameScenes gives it that.
StartupClock::StartupClock(GameRuntime& runtime, const Clock::time_point processStart,
                           const bool quitWhenPlayable)
    : runtime(&runtime), processStart(processStart), quitWhenPlayable(quitWhenPlayable) {
    // Render work added after the renderer's runs once the frame is drawn.
    work = runtime.Loop().AddWork(engine::FramePhase::Render, [this](float) { AfterDraw(); });
}

void StartupClock::AfterDraw() {
    const engine::Scene& scene = runtime->Scene();
    if (scene.ActiveBuildIndex() == mainMenuSceneBuildIndex) {
        if (menuMs < 0.0) {
            menuMs = MillisecondsSince(processStart);
            std::printf("quorvane: the menu's first frame after %.0f ms\n", menuMs);
        }
        // The time is that of the first drawn frame after which the menu reports starting, not of
        // the press itself.
        if (pressedAtMs < 0.0) {
            if (const MainMenu* menu = scene.FindObjectOfType<MainMenu>();
                menu != nullptr && menu->IsStarting())
                pressedAtMs = MillisecondsSince(processStart);
        }
        return;
    }
    if (scene.ActiveBuildIndex() != storeSceneBuildIndex || !quitWhenPlayable)
        return;
    // If the start was seen at 900 ms and the store is drawn at 2500 ms, the line gives 2500 and
    // 1600; a run opened in the store has no press and prints the first number alone.
    const double storeMs = MillisecondsSince(processStart);
    if (pressedAtMs >= 0.0)
        std::printf("quorvane: the store's first frame after %.0f ms (%.0f ms after \"start\")\n",
                    storeMs, storeMs - pressedAtMs);
    else
        std::printf("quorvane: the store's first frame after %.0f ms\n", storeMs);
    std::fflush(stdout);
    // Cleared so that a further draw neither prints the times again nor asks to quit again.
    quitWhenPlayable = false;
    runtime->Loop().RequestQuit();
}

std::unique_ptr<StartupClock> OpenGameScenes(GameRuntime& runtime, const GameOptions& options,
                                             const FrontEndSetup frontEnd,
                                             const StartupClock::Clock::time_point processStart) {
    TemplateLibrary& library = TemplateLibrary::Instance();
    StoreGameOptions store;
    store.controlMode = ChosenControlMode(options);
    store.frontEnd = frontEnd;
    InstallStoreGame(runtime.Scene(), library, runtime.Sounds(), runtime.Online(),
                     std::move(store));
    MainMenuOptions menu;
    menu.frontEnd = frontEnd;
    menu.controlMode = ChosenControlMode(options);
    menu.startAtOnce = options.pressStart;
    menu.online = &runtime.Online();
    RegisterMainMenuScene(runtime.Scene(), library, runtime.Sounds(), menu);
    runtime.Scene().LoadScene(options.scene == SceneChoice::Store ? storeSceneBuildIndex
                                                                  : mainMenuSceneBuildIndex);
    // With pressStart alone the clock still times the menu, but does not end the run.
    if (!options.untilPlayable && !options.pressStart)
        return nullptr;
    return std::make_unique<StartupClock>(runtime, processStart, options.untilPlayable);
}

}  // namespace game
