// The start-up path headless, without drawing: from nothing to the main menu's first
// frame (the scene's build, the menu music asked for, the fade begun), and from the menu
// standing to the store's first frame (the switch "start" ends in). The window's share
// (GL set-up, software drawing) is what `quorvane --start --until-playable` adds.
//
//   build/<dir>/bench/apps/quorvane/quorvane_start_up_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "apps/quorvane/game_runtime.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/frontend/main_menu_scene.h"
#include "game/wiring/store_assembly.h"

namespace game {
namespace {

// The game with both scenes named; a library of its own, as the store's hooks are added
// to the library it is given.
struct Game {
    Game() {
        runtime.AttachInput(std::make_unique<engine::ScriptedInputBackend>());
        InstallStoreGame(runtime.Scene(), library, runtime.Sounds(), runtime.Online(),
                         {ControlMode::PC});
        RegisterMainMenuScene(runtime.Scene(), library, runtime.Sounds(), {});
    }
    TemplateLibrary library{TemplateCatalog::Load()};
    GameRuntime runtime{RuntimeBackends{}};
};

void Open(GameRuntime& runtime, const int buildIndex) {
    runtime.Scene().LoadScene(buildIndex);
    runtime.Loop().RunFrame(1.0f / 60.0f);  // activates at its end
    runtime.Loop().RunFrame(1.0f / 60.0f);  // the scene's first frame
}

void Prepare() {
    engine::Log::SetEcho(false);
    const auto folder = std::filesystem::temp_directory_path() / "quorvane-start-up-bench";
    std::filesystem::remove_all(folder);
    engine::Folders::SetDataFolder(folder);
    engine::Folders::SetConfigFolder(folder / "config");
    engine::Settings::Load();
}

void BM_ToTheMenusFirstFrame(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        auto game = std::make_unique<Game>();
        Open(game->runtime, mainMenuSceneBuildIndex);
        state.PauseTiming();
        if (game->runtime.Scene().ActiveBuildIndex() != mainMenuSceneBuildIndex)
            state.SkipWithError("the menu did not stand");
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ToTheMenusFirstFrame)->Unit(benchmark::kMillisecond);

void BM_FromTheMenuToTheStoresFirstFrame(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        Open(game->runtime, mainMenuSceneBuildIndex);
        state.ResumeTiming();
        Open(game->runtime, storeSceneBuildIndex);
        state.PauseTiming();
        if (DataManager::Instance() == nullptr || !DataManager::Instance()->IsLoaded())
            state.SkipWithError("the store did not stand");
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FromTheMenuToTheStoresFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
