#include "apps/quorvane/windowed_run.h"

#include <cstdio>
#include <memory>

#include "apps/quorvane/autoplay_run.h"
#include "apps/quorvane/game_runtime.h"
#include "apps/quorvane/game_scenes.h"
#include "apps/quorvane/showcase_scene.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/input/sdl_input_backend.h"
#include "engine/platform/settings.h"
#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/main_loop.h"
#include "engine/window/window.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/frontend/display_mode.h"
#include "game/frontend/player_preferences.h"

namespace game {
namespace {

// The game asks for no vertical sync and 60 frames a second.
constexpr int frameRate = 60;
// Screenshot runs step the game by fixed frames, so the picture is the same on any machine.
constexpr float screenshotFrameSeconds = 1.0f / 60.0f;
// About a millisecond each on the software renderer: a frame takes a few in its stride.
constexpr std::size_t iconsPerFrame = 4;

// The settings window's fullscreen switch on the game's window.
class WindowDisplayMode : public IDisplayMode {
public:
    explicit WindowDisplayMode(engine::Window& window) : window(&window) {}
    bool IsFullscreen() const override { return window->IsFullscreen(); }
    void SetFullscreen(const bool fullscreen) override { window->SetFullscreen(fullscreen); }

private:
    engine::Window* window;
};

engine::WindowSettings WindowSettingsFor(const GameOptions& options) {
    engine::WindowSettings settings;
    settings.title = "Quorvane";
    if (options.windowWidth > 0)
        settings.width = options.windowWidth;
    if (options.windowHeight > 0)
        settings.height = options.windowHeight;
    // The player's stored choice, unless the command line makes one.
    const bool chosen = options.fullscreen || options.windowWidth > 0;
    settings.fullscreen = chosen
                              ? options.fullscreen
                              : engine::Settings::GetInt(PlayerPreferences::FullscreenKey, 0) > 0;
    settings.vsync = false;
    return settings;
}

engine::MainLoopSettings LoopSettingsFor(const GameOptions& options) {
    engine::MainLoopSettings settings;
    settings.frameRate = frameRate;
    settings.frames = FramesToRun(options, true);
    settings.screenshotPath = options.screenshotPath;
    if (!options.screenshotPath.empty())
        settings.fixedFrameSeconds = screenshotFrameSeconds;
    return settings;
}

}  // namespace

int RunWindowed(const GameOptions& options,
                const std::chrono::steady_clock::time_point processStart) {
    engine::WindowOpenResult opened = engine::Window::Open(WindowSettingsFor(options));
    if (!opened.window) {
        std::fprintf(stderr, "quorvane: %s\n", opened.message.c_str());
        return 2;
    }
    engine::Window& window = *opened.window;
    // Before the runtime, so that it outlives every scene that holds it.
    WindowDisplayMode display(window);
    engine::GlBackendResult gl =
        engine::GlBackend::Create([&window] { return window.DrawableSize(); });
    if (!gl.backend) {
        std::fprintf(stderr, "quorvane: %s. Run with --headless to play without a window.\n",
                     gl.error.c_str());
        return 2;
    }

    RuntimeBackends backends;
    backends.render = std::move(gl.backend);
    engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
    if (!ui)
        std::fprintf(stderr, "quorvane: the interface cannot draw: %s\n", ui.error.c_str());
    backends.ui = std::move(ui.renderer);
    backends.audio = engine::AudioDevice::OpenDefault();
    GameRuntime runtime(std::move(backends));
    engine::MainLoop mainLoop(runtime.Loop(), &window);
    // The automatic player's hands stand in for the keyboard and mouse: a demonstration to
    // watch, the window's close button still ends it.
    engine::ScriptedInputBackend* script = nullptr;
    if (options.autoplay) {
        auto scripted = std::make_unique<engine::ScriptedInputBackend>();
        script = scripted.get();
        runtime.AttachInput(std::move(scripted));
    } else {
        runtime.AttachInput(std::make_unique<engine::SdlInputBackend>(mainLoop));
    }
    const bool mobile = options.controlMode == ControlModeChoice::Mobile;
    engine::Input::SetMouseActsAsTouch(mobile);
    engine::Subscription iconWork;
    std::unique_ptr<StartupClock> clock;
    if (options.scene == SceneChoice::Showcase) {
        BuildShowcaseScene(runtime.Scene(), mobile);
    } else {
        // Drawn a few a frame once the game runs; stand-ins show until then.
        iconWork = runtime.Loop().AddWork(engine::FramePhase::Animation, [&runtime](float) {
            TemplateLibrary::Instance().DrawIcons(runtime.Renderer(), runtime.Scene(),
                                                  iconsPerFrame);
        });
        GameOptions opened = options;
        if (options.autoplay)
            opened.scene = SceneChoice::Store;
        clock = OpenGameScenes(runtime, opened, FrontEndSetup{&display}, processStart);
    }
    std::unique_ptr<AutoplayRun> autoplay;
    engine::Subscription autoplayWork;
    if (script) {
        autoplay = std::make_unique<AutoplayRun>(runtime.Scene(), *script, options.days.value_or(1),
                                                 screenshotFrameSeconds);
        autoplayWork =
            runtime.Loop().AddWork(engine::FramePhase::Input, [&runtime, &autoplay](float dt) {
                if (!autoplay->BeforeFrame(dt))
                    runtime.Loop().RequestQuit();
            });
    }

    const int status = mainLoop.Run(LoopSettingsFor(options));
    runtime.Loop().RequestQuit();
    if (autoplay) {
        const int verdict = autoplay->Finish(false);
        return status != 0 ? status : verdict;
    }
    return status;
}

}  // namespace game
