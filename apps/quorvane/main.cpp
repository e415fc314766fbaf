// quorvane: the game. Headless runs the same game without a window or sound device.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/quorvane/autoplay_run.h"
#include "apps/quorvane/dev_tools.h"
#include "apps/quorvane/game_runtime.h"
#include "apps/quorvane/game_scenes.h"
#include "apps/quorvane/options.h"
#include "apps/quorvane/windowed_run.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/assets_folder.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/platform/stop_signal.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/dev_mode.h"
#include "game/wiring/store_assembly.h"

namespace {

// Headless frames are simulated at this rate, as fast as the machine allows.
constexpr float headlessFrameSeconds = 1.0f / 60.0f;

void ApplyFolders(const game::GameOptions& options) {
    if (!options.dataDir.empty())
        engine::Folders::SetDataFolder(options.dataDir);
    if (!options.configDir.empty())
        engine::Folders::SetConfigFolder(options.configDir);
    engine::Settings::Load();
}

// The automatic player's run: plays the days asked for, one line each, then the verdict.
int RunAutoplay(const game::GameOptions& options,
                const game::StartupClock::Clock::time_point processStart) {
    game::GameRuntime runtime(game::RuntimeBackends{});
    auto backend = std::make_unique<engine::ScriptedInputBackend>();
    engine::ScriptedInputBackend& script = *backend;
    runtime.AttachInput(std::move(backend));
    game::GameOptions opened = options;
    opened.scene = game::SceneChoice::Store;
    game::OpenGameScenes(runtime, opened, {}, processStart);
    game::AutoplayRun run(runtime.Scene(), script, options.days.value_or(1), headlessFrameSeconds);
    engine::FrameLoop& loop = runtime.Loop();
    engine::StopSignal::Install();
    while (!loop.QuitRequested() && !engine::StopSignal::Requested() &&
           run.BeforeFrame(headlessFrameSeconds))
        loop.RunFrame(headlessFrameSeconds);
    loop.RequestQuit();
    return run.Finish(engine::StopSignal::Requested());
}

int RunHeadless(const game::GameOptions& options,
                const game::StartupClock::Clock::time_point processStart) {
    game::GameRuntime runtime(game::RuntimeBackends{});
    runtime.AttachInput(std::make_unique<engine::ScriptedInputBackend>());
    // The development tools work on the store.
    game::GameOptions opened = options;
    if (options.devTool != game::DevTool::None)
        opened.scene = game::SceneChoice::Store;
    std::unique_ptr<game::StartupClock> clock;
    if (opened.scene != game::SceneChoice::Showcase)
        clock = game::OpenGameScenes(runtime, opened, {}, processStart);
    engine::FrameLoop& loop = runtime.Loop();
    if (options.devTool != game::DevTool::None) {
        // The store stands after two frames: its load activates at the end of the first.
        loop.RunFrame(headlessFrameSeconds);
        loop.RunFrame(headlessFrameSeconds);
        return game::RunDevTool(options.devTool, runtime);
    }
    // 0: until quit, which headless means until SIGTERM or SIGINT.
    const std::int64_t frames = game::FramesToRun(options, false);
    engine::StopSignal::Install();
    std::int64_t ran = 0;
    while ((frames == 0 || ran < frames) && !loop.QuitRequested() &&
           !engine::StopSignal::Requested()) {
        loop.RunFrame(headlessFrameSeconds);
        ++ran;
    }
    // The same quit as a window's close: the game saves.
    loop.RequestQuit();
    std::printf("quorvane: headless run finished after %lld frames (%.2f s of game time)%s\n",
                static_cast<long long>(ran), static_cast<double>(ran) * headlessFrameSeconds,
                engine::StopSignal::Requested() ? ", stopped by a signal" : "");
    return 0;
}

}  // namespace

int main(const int argc, char** argv) {
    const auto processStart = game::StartupClock::Clock::now();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const game::ParsedOptions parsed = game::ParseOptions(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "quorvane: %s\n", parsed.error.c_str());
        return 2;
    }
    const game::GameOptions& options = parsed.options;
    if (options.help) {
        std::fputs(game::OptionsHelp().c_str(), stdout);
        return 0;
    }
    // Without its data the game has nothing to show: one line, not a stream of missing assets.
    if (const engine::AssetsFolderResult assets = engine::FindAssetsFolder(); !assets) {
        std::fprintf(stderr, "quorvane: %s\n", assets.error.c_str());
        return 1;
    }
    if (options.seed)
        engine::Random::Seed(*options.seed);
    game::DevMode::SetEnabled(options.dev);
    // The automatic player never plays over the player's own save and settings.
    std::filesystem::path fresh;
    game::GameOptions folders = options;
    if (options.autoplay && (options.dataDir.empty() || options.configDir.empty())) {
        fresh = std::filesystem::temp_directory_path() /
                ("quorvane-autoplay-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::error_code made;
        std::filesystem::create_directories(fresh, made);
        if (options.dataDir.empty())
            folders.dataDir = (fresh / "data").string();
        if (options.configDir.empty())
            folders.configDir = (fresh / "config").string();
    }
    ApplyFolders(folders);
    if (options.autoplay) {
        const int status = options.headless ? RunAutoplay(options, processStart)
                                            : game::RunWindowed(options, processStart);
        std::error_code removed;
        if (!fresh.empty())
            std::filesystem::remove_all(fresh, removed);
        return status;
    }
    const bool headless = options.headless || options.devTool != game::DevTool::None;
    return headless ? RunHeadless(options, processStart) : game::RunWindowed(options, processStart);
}
