// Pictures of the front end in the game's real window (Xvfb and Mesa's software renderer
// in CI), kept in the build folder's screenshots/ for people to look at: the menu at two
// sizes, the fade to black half-way, the settings window in both control modes and both
// languages, and the street with its cars seen from the shop's door.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/quorvane/game_runtime.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/folders.h"
#include "engine/platform/image.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/render/gl_backend.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/main_loop.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/frontend/main_menu_scene.h"
#include "game/frontend/screen_fader.h"
#include "game/player/player_controller.h"
#include "game/services/car.h"
#include "game/services/car_spawner.h"
#include "game/wiring/store_assembly.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

// Pictures are taken at 60 frames a second; the frames on the way there are longer, as
// software drawing of each one is slow.
constexpr float frameSeconds = 1.0f / 60.0f;
// Waiting 2 s takes about 40 frames at this length instead of 120 at a sixtieth.
constexpr float waitFrameSeconds = 0.05f;

// Creating a folder that is already there does nothing, so each picture can ask for it.
std::string PictureFile(const std::string& name) {
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    return std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png";
}

// The game in a window of one size, in one control mode and language.
class PictureGame {
public:
    // Builds the game in the order its parts need: folders, settings, window, render backend,
    // runtime, input, scenes. A constructor returns nothing, so a window or backend that fails to
    // open leaves its message in `error` and `runtime` null, which Ok reports; test that before
    // calling anything else.
    PictureGame(const std::filesystem::path& folder, const glm::ivec2 size, const ControlMode mode,
                const char* language) {
        // Both folders are set before Load, so that it works in the test's folder and not in the
        // user's own.
        engine::Folders::SetDataFolder(folder);
        engine::Folders::SetConfigFolder(folder / "config");
        engine::Settings::Load();
        engine::Settings::SetString("Language", language);
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        engine::Time::Reset();
        engine::WindowSettings settings;
        settings.width = size.x;
        settings.height = size.y;
        engine::WindowOpenResult opened = testing_support::OpenTestWindow(settings);
        window = std::move(opened.window);
        if (!window) {
            error = opened.message;
            return;
        }
        RuntimeBackends backends;
        // The callback holds a bare pointer to the window, so the window must outlive the backend;
        // the destructor keeps to that.
        testing_support::PictureBackendResult gl =
            testing_support::CreatePictureBackend([w = window.get()] { return w->DrawableSize(); });
        if (!gl.backend) {
            error = gl.error;
            return;
        }
        // Taken before the move below gives the backend away. Moving the unique_ptr does not move
        // the object, so the pointer holds as long as the runtime keeps its backend.
        pictures = static_cast<testing_support::PictureBackend*>(gl.backend.get());
        backends.render = std::move(gl.backend);
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        backends.ui = std::move(ui.renderer);
        runtime = std::make_unique<GameRuntime>(std::move(backends));
        mainLoop = std::make_unique<engine::MainLoop>(runtime->Loop(), window.get());
        auto input = std::make_unique<engine::ScriptedInputBackend>();
        // The same arrangement: the runtime owns the input backend, and this pointer lets Press
        // and Click add to its script.
        script = input.get();
        runtime->AttachInput(std::move(input));
        // A process-wide switch, put back to false by the destructor so that it does not leak into
        // the next game.
        engine::Input::SetMouseActsAsTouch(mode == ControlMode::Mobile);
        // The store and the menu are both registered here, with the same control mode, before Open
        // loads either by its build index.
        InstallStoreGame(runtime->Scene(), library, runtime->Sounds(), runtime->Online(), {mode});
        MainMenuOptions menu;
        menu.controlMode = mode;
        RegisterMainMenuScene(runtime->Scene(), library, runtime->Sounds(), menu);
    }
    // Takes things down in reverse: the main loop, which uses the runtime's loop and the window,
    // then the runtime with its backends, and the window last. The runtime is null if the
    // constructor gave up early. The process-wide folders and touch switch are reset for whatever
    // runs next.
    ~PictureGame() {
        if (runtime)
            runtime->Loop().RequestQuit();
        mainLoop.reset();
        runtime.reset();
        window.reset();
        engine::Input::SetMouseActsAsTouch(false);
        engine::Folders::SetDataFolder({});
        engine::Folders::SetConfigFolder({});
    }

    bool Ok() const { return runtime != nullptr; }
    // Runs frames after asking for the scene, so that it can settle before a test looks things up
    // in it.
    void Open(const int buildIndex, const float seconds) {
        runtime->Scene().LoadScene(buildIndex);
        Wait(seconds);
    }
    void Run(const int frames) {
        for (int i = 0; i < frames; ++i)
            (void)mainLoop->RunFrame(frameSeconds);
    }
    void Wait(const float seconds) {
        // Rounds up to whole frames, so the scene may run slightly longer than asked.
        for (float waited = 0.0f; waited < seconds; waited += waitFrameSeconds)
            (void)mainLoop->RunFrame(waitFrameSeconds);
    }
    void Press(const engine::KeyCode key) {
        // Frames are counted from the script's present one: the key goes down in the next frame
        // and up in the one after. Run(2) plays both, so the key is not still held when this
        // returns.
        script->AtFrame(script->Frame() + 1).KeyDown(key).AtFrame(script->Frame() + 2).KeyUp(key);
        Run(2);
    }
    void Click(engine::SceneObject& widget) {
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        const glm::vec2 at = engine::RectTransform::Of(widget).ScreenRect().Center();
        // The pointer moves and presses in the same frame and is released without moving, so both
        // halves of the click land on the widget's centre.
        script->AtFrame(script->Frame() + 1).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::Mouse0);
        Run(2);
    }
    // One more frame, written as a picture.
    void Shoot(const std::string& name) {
        const std::string file = PictureFile(name);
        // Drawing is switched on for the one frame that is written and off again after it.
        pictures->DrawFrames(true);
        EXPECT_TRUE(mainLoop->RunFrame(frameSeconds, file)) << file;
        pictures->DrawFrames(false);
    }
    engine::Scene& Scene() { return runtime->Scene(); }

    std::string error;
    // The scenes are installed with this object, so it must outlive the runtime; the destructor
    // resets the runtime before any member is destroyed.
    TemplateLibrary library{TemplateCatalog::Load()};
    std::unique_ptr<engine::Window> window;
    testing_support::PictureBackend* pictures = nullptr;  // owned by the runtime
    std::unique_ptr<GameRuntime> runtime;
    std::unique_ptr<engine::MainLoop> mainLoop;
    engine::ScriptedInputBackend* script = nullptr;
};

class FrontEndPicturesTest : public ::testing::Test {
protected:
    // Silences the log's echo while a test runs; the destructor turns it on again for the tests
    // that follow.
    FrontEndPicturesTest() { engine::Log::SetEcho(false); }
    ~FrontEndPicturesTest() override { engine::Log::SetEcho(true); }
    // Shared by all the games of one test, which is why PictureGame sets the language and login
    // again after each Load.
    engine::testing::TempFolder folder;
};

TEST_F(FrontEndPicturesTest, TheMenuAtBothSizesAndItsFadeHalfWay) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        // Lives for one pass of the loop. Folders, settings and input are process-wide, so one
        // game must be gone before the next is built.
        PictureGame game(folder.Path(), size, ControlMode::PC, "Turkish");
        ASSERT_TRUE(game.Ok()) << game.error;
        game.Open(mainMenuSceneBuildIndex, 2.0f);
        game.Shoot("menu_" + std::to_string(size.x) + "x" + std::to_string(size.y));
        if (size.x == 1280) {
            game.Click(*game.Scene().Find("StartButton"));
            // Click has already run two frames, so with these 27 about 29 sixtieths have passed,
            // 0.48 s. OutQuad then gives 1 − (1 − 0.48)² ≈ 0.73, inside the tolerance around 0.75.
            game.Run(27);
            // Half the second; the default ease (OutQuad) is then three quarters dark.
            const ScreenFader* fader = game.Scene().FindObjectOfType<ScreenFader>();
            ASSERT_NE(fader, nullptr);
            EXPECT_NEAR(fader->Alpha(), 0.75f, 0.05f);
            game.Shoot("menu_fade_half");
        }
    }
}

TEST_F(FrontEndPicturesTest, TheSettingsWindowInBothControlModesAndLanguages) {
    // Two modes by two languages make four pictures, from settings_pc_tr to settings_mobile_en.
    for (const ControlMode mode : {ControlMode::PC, ControlMode::Mobile}) {
        for (const char* language : {"Turkish", "English"}) {
            PictureGame game(folder.Path(), {1920, 1080}, mode, language);
            ASSERT_TRUE(game.Ok()) << game.error;
            game.Open(storeSceneBuildIndex, 1.5f);
            // Escape opens the settings window; the four frames after it let the window appear
            // before the picture.
            game.Press(engine::KeyCode::Escape);
            game.Run(4);
            game.Shoot(std::string("settings_") + (mode == ControlMode::PC ? "pc" : "mobile") +
                       "_" + (std::string(language) == "Turkish" ? "tr" : "en"));
        }
    }
    // Built only after the loops, when the last of their games has been destroyed.
    PictureGame small(folder.Path(), {1280, 720}, ControlMode::PC, "Turkish");
    ASSERT_TRUE(small.Ok()) << small.error;
    small.Open(storeSceneBuildIndex, 1.5f);
    small.Press(engine::KeyCode::Escape);
    small.Run(4);
    small.Shoot("settings_pc_tr_1280x720");
}

TEST_F(FrontEndPicturesTest, TheStreetWithItsCarsFromTheShopsDoor) {
    PictureGame game(folder.Path(), {1920, 1080}, ControlMode::PC, "English");
    ASSERT_TRUE(game.Ok()) << game.error;
    game.Open(storeSceneBuildIndex, 1.5f);
    // At the door, looking out across the road.
    PlayerController* player = game.Scene().FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    // Switched off so that the controller does not move or turn the body away from the pose set
    // below.
    player->SetEnabled(false);
    engine::Transform& body = player->GetTransform();
    body.SetPosition({0.0f, 0.05f, -0.7f});
    body.SetEulerAngles({0.0f, 180.0f, 0.0f});
    if (engine::Transform* pivot = body.Find("Camera Pivot"))
        pivot->SetLocalEulerAngles({4.0f, 0.0f, 0.0f});
    // A car each way, both in view.
    std::vector<CarSpawner*> lanes = game.Scene().FindObjectsOfType<CarSpawner>();
    ASSERT_EQ(lanes.size(), 2u);
    for (CarSpawner* lane : lanes)
        lane->SpawnCar();
    // The first pair of cars drives for 2.6 s before the second pair starts, and 0.7 s more before
    // the picture, so the two pairs are at different points of the road.
    game.Wait(2.6f);
    for (CarSpawner* lane : lanes)
        lane->SpawnCar();
    game.Wait(0.7f);
    // Four cars were asked for; two are enough, as the first pair may have left the street by now.
    EXPECT_GE(game.Scene().FindObjectsOfType<Car>().size(), 2u);
    game.Shoot("street_from_the_door");
}

}  // namespace
}  // namespace game
