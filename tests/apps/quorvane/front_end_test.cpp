// The front end in the game as a player starts it: the menu and the store put together as
// the executable does, driven by scripted keys and clicks on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/quorvane/game_runtime.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/main_menu_scene.h"
#include "game/frontend/screen_fader.h"
#include "game/frontend/settings_window.h"
#include "game/player/player_controller.h"
#include "game/services/audio_manager.h"
#include "game/services/database_manager.h"
#include "game/store/day_time_display.h"
#include "game/store/store_title.h"
#include "game/ui/action_blocking.h"
#include "game/ui/interact_message.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/engine/platform/temp_folder.h"

namespace game {
namespace {

using engine::KeyCode;
using engine::Settings;

// One simulated frame, so 60 frames make one second of game time; the frame counts passed to Run
// below are chosen on that basis.
constexpr float frameSeconds = 1.0f / 60.0f;

// Builds the whole game over one folder and plays it frame by frame, with input queued on the
// script. The folders, settings, clock and screen size are set through static calls shared by the
// process, so one game must be destroyed before the next is built; Restart and the scoped blocks
// in the tests keep to that.
class FrontEndGame {
public:
    // signedUp: a player who has signed up, so the first-run panels stay away.
    explicit FrontEndGame(const std::filesystem::path& folder, const bool signedUp = true) {
        // The folders come before Settings::Load, which reads config/settings.json beneath this
        // one; loading first would pick up settings from somewhere other than the test's folder.
        engine::Folders::SetDataFolder(folder);
        engine::Folders::SetConfigFolder(folder / "config");
        Settings::Load();
        // Written only when absent, so a value that an earlier run left in the same folder is
        // kept. With signedUp false nothing is set, and only the stored file decides whether the
        // first-run panels appear.
        if (signedUp && !Settings::HasKey("Login"))
            Settings::SetInt("Login", 1);
        engine::Time::Reset();
        // Fixed before any scene opens, since the tests click at pixel positions worked out from
        // this size.
        engine::Screen::SetSize(1920, 1080);
        auto backend = std::make_unique<engine::ScriptedInputBackend>();
        // The raw pointer is taken before the backend is moved away. The runtime owns the backend
        // from the next line on, and script stays usable for as long as the runtime lives.
        script = backend.get();
        runtime.AttachInput(std::move(backend));
        InstallStoreGame(runtime.Scene(), library, runtime.Sounds(), runtime.Online(),
                         {ControlMode::PC});
        MainMenuOptions menu;
        menu.online = &runtime.Online();
        // Both scenes have to be registered before Open can load either of them by its build
        // index.
        RegisterMainMenuScene(runtime.Scene(), library, runtime.Sounds(), menu);
    }
    // Asks for the quit and clears the scene while the folders still point at the test's own, so
    // the save made on closing lands there. Only then are the folders put back to empty paths. The
    // members are destroyed after this body, when the folders are already reset.
    ~FrontEndGame() {
        runtime.Loop().RequestQuit();
        runtime.Scene().Clear();
        engine::Folders::SetDataFolder({});
        engine::Folders::SetConfigFolder({});
    }
    // A copy would hold a script pointer into another game's runtime, and its destructor would
    // reset the shared folders a second time.
    FrontEndGame(const FrontEndGame&) = delete;
    FrontEndGame& operator=(const FrontEndGame&) = delete;

    // Queues the text for the next frame and runs one frame more for its effects. The input field
    // must already have the focus, so callers click it first.
    void Type(const std::string& text) {
        script->AtFrame(script->Frame() + 1).Type(text);
        Run(2);
    }
    // The true argument includes inactive objects, so a hidden panel can be found and then asked
    // whether it is active. The result is null when nothing has the name.
    engine::SceneObject* Named(const char* name) { return runtime.Scene().Find(name, true); }
    // Opens a scene and plays past its fade from black.
    void Open(const int buildIndex) {
        runtime.Scene().LoadScene(buildIndex);
        // 80 frames are about 1.33 seconds, which outlasts the store's one-second fade with some
        // frames to spare.
        Run(80);
    }
    void Run(const int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Loop().RunFrame(frameSeconds);
    }
    // Tests the condition before every frame and once more at the end, so a condition that already
    // holds runs no frame, and one met by the last frame still counts. It is called many times and
    // should have no side effects.
    bool RunUntil(const std::function<bool()>& done, const int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            runtime.Loop().RunFrame(frameSeconds);
        return done();
    }
    // The key goes down and up on consecutive frames, and exactly those two frames are run, so the
    // key is released again before the next call queues anything.
    void Press(const KeyCode key) {
        script->AtFrame(script->Frame() + 1).KeyDown(key).AtFrame(script->Frame() + 2).KeyUp(key);
        Run(2);
    }
    // The pointer arrives a frame before the button goes down, so the widget is already under it
    // when the press comes. Press and release take frames 2 and 3, and the fourth frame lets the
    // result take effect before the caller checks it.
    void Click(const glm::vec2 at) {
        script->AtFrame(script->Frame() + 1).PointerAt(at);
        script->AtFrame(script->Frame() + 2).KeyDown(KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 3).KeyUp(KeyCode::Mouse0);
        Run(4);
    }
    // Builds a draw list and discards it; the build comes first so that the rectangle is read
    // after the interface has been laid out for the current state. The result is in screen pixels
    // and can be handed to Click.
    static engine::UiRect RectOf(const engine::Component& widget) {
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        return engine::RectTransform::Of(widget.GetSceneObject()).ScreenRect();
    }
    static glm::vec2 CentreOf(const engine::Component& widget) { return RectOf(widget).Center(); }

    // Looks the window up afresh on each call, closed or open, because every Restart builds a new
    // one. A reference kept from before a Restart is dangling.
    SettingsWindow& Window() {
        SettingsWindow* window = runtime.Scene().FindObjectOfType<SettingsWindow>(true);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    float Mixer(const char* parameter) {
        // 999 lies far from any level the tests expect, so a parameter the mixer does not know
        // fails the comparison instead of passing as a plausible volume.
        return runtime.Audio().Mixer().GetFloat(parameter).value_or(999.0f);
    }
    UIManager& Hud() const { return *UIManager::Instance(); }
    bool CrosshairShown() const {
        return Hud().Parts().crosshair.Get()->GetSceneObject().ActiveSelf();
    }
    // Tells whether the effects player is still sounding, not which click started it; a test that
    // wants to credit one click must first wait for silence.
    bool ClickSounding() const { return AudioManager::Instance()->SFXPlayer.IsPlaying(); }
    PlayerController& Player() { return *runtime.Scene().FindObjectOfType<PlayerController>(); }

    // Declared before the runtime and so destroyed after it: the scenes are installed with this
    // library and must not outlive it.
    TemplateLibrary library{TemplateCatalog::Load()};
    GameRuntime runtime{RuntimeBackends{}};
    engine::ScriptedInputBackend* script = nullptr;
};

// Silences the log's echo for the length of each test and turns it back on afterwards, so expected
// warnings do not clutter the test output.
class FrontEndTest : public ::testing::Test {
protected:
    FrontEndTest() { engine::Log::SetEcho(false); }
    ~FrontEndTest() override { engine::Log::SetEcho(true); }

    std::unique_ptr<FrontEndGame> Store() {
        auto game = std::make_unique<FrontEndGame>(folder.Path());
        game->Open(storeSceneBuildIndex);
        return game;
    }

    // Belongs to the fixture, so it outlives every game declared in a test body, including the
    // save such a game makes on closing. Games built one after another on it see each other's
    // files.
    engine::testing::TempFolder folder;
};

// ---------------------------------------------------------------- the window as designed

// Quits the game and starts it again on the same folders, in the store.
void Restart(std::unique_ptr<FrontEndGame>& game, const std::filesystem::path& folder) {
    // The old game must be gone before the new one is built. Assigning directly would construct
    // the new game first, and the old destructor would then reset the folders the new one had just
    // set. A null pointer is fine here and makes this a first start.
    game.reset();
    game = std::make_unique<FrontEndGame>(folder);
    game->Open(storeSceneBuildIndex);
}

// A case receives the owning pointer, not the game itself, so that it can replace the game through
// Restart and go on with the new one.
struct SettingsCase {
    const char* name;
    std::function<void(std::unique_ptr<FrontEndGame>& game, const std::filesystem::path& folder)>
        play;
};

TEST_F(FrontEndTest, TheSettingsWindowBehavesAsDesigned) {
    const std::vector<SettingsCase> cases = {
        {"the first start is at 0.8, about -1.94 dB, with hints on",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path&) {
             FrontEndGame& game = *played;
             const SettingsWindow& window = game.Window();
             EXPECT_FLOAT_EQ(window.Parts().bgmSlider.Get()->Value(), 0.8f);
             EXPECT_FLOAT_EQ(window.Parts().sfxSlider.Get()->Value(), 0.8f);
             // The level in decibels is 20 * log10(value): 20 * log10(0.8) is about -1.938.
             EXPECT_NEAR(game.Mixer("BGM Volume"), -1.938f, 0.01f);
             EXPECT_NEAR(game.Mixer("SFX Volume"), -1.938f, 0.01f);
             EXPECT_TRUE(window.Parts().interactMessageToggle.Get()->IsOn());
             EXPECT_FALSE(window.IsOpen());
         }},
        {"the music slider pulled to 0 stores 0, gives -80 dB and starts there next time",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path& folder) {
             FrontEndGame& game = *played;
             game.Press(KeyCode::Escape);
             const engine::UiRect track =
                 FrontEndGame::RectOf(*game.Window().Parts().bgmSlider.Get());
             // One pixel inside the left edge falls within the knob's end margin, left of where
             // value 0 lies, so the click gives exactly 0 and not a small fraction.
             game.Click({track.min.x + 1.0f, track.Center().y});
             // The fallback of -1 tells a stored 0 apart from a key that was never written.
             EXPECT_FLOAT_EQ(Settings::GetFloat("BGM Volume", -1.0f), 0.0f);
             // The logarithm of 0 has no finite value, so silence is expected at the fixed floor
             // of -80 dB.
             EXPECT_FLOAT_EQ(game.Mixer("BGM Volume"), -80.0f);
             EXPECT_NEAR(game.Mixer("SFX Volume"), -1.938f, 0.01f);
             // From here on the reference game points at a destroyed object, which is why the
             // checks below go through played.
             Restart(played, folder);
             EXPECT_FLOAT_EQ(played->Window().Parts().bgmSlider.Get()->Value(), 0.0f);
             EXPECT_FLOAT_EQ(played->Mixer("BGM Volume"), -80.0f);
         }},
        {"the hints toggle is stored and obeyed",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path&) {
             FrontEndGame& game = *played;
             game.Press(KeyCode::Escape);
             const engine::Toggle& toggle = *game.Window().Parts().interactMessageToggle.Get();
             game.Click(FrontEndGame::CentreOf(toggle));
             EXPECT_FALSE(toggle.IsOn());
             // As with the slider, the fallback of -1 shows that 0 was really stored and is not
             // merely the answer for a missing key.
             EXPECT_EQ(Settings::GetInt("Display Interact Message", -1), 0);
             InteractMessage& hints = *game.Hud().InteractMessage();
             // The message is requested directly from the hint display, so this checks that the
             // display itself obeys the setting. After the second click the same request has to
             // succeed.
             hints.Display("Taşımak için basılı tut");
             EXPECT_FALSE(hints.IsShown());
             game.Click(FrontEndGame::CentreOf(toggle));
             EXPECT_EQ(Settings::GetInt("Display Interact Message", -1), 1);
             hints.Display("Taşımak için basılı tut");
             EXPECT_TRUE(hints.IsShown());
         }},
        {"a click inside the panel keeps the window; one on the backdrop closes it with a click",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path&) {
             FrontEndGame& game = *played;
             game.Press(KeyCode::Escape);
             SettingsWindow& window = game.Window();
             ASSERT_TRUE(window.IsOpen());
             EXPECT_TRUE(ActionBlocking::IsUIBlockingActions());
             EXPECT_FALSE(game.CrosshairShown());
             const engine::UiRect panel = FrontEndGame::RectOf(*window.Parts().mainPanel.Get());
             game.Click(panel.min + glm::vec2(12.0f, 12.0f));  // on the panel, off every control
             EXPECT_TRUE(window.IsOpen());
             // The wait, followed by an assertion of silence, makes the sound heard after the next
             // click attributable to the closing click alone.
             game.Run(60);  // the opening click has died away
             ASSERT_FALSE(game.ClickSounding());
             // Halfway between the screen's left edge and the panel's, near the top of the screen,
             // and so on the backdrop beside the panel.
             game.Click({panel.min.x / 2.0f, 40.0f});
             EXPECT_FALSE(window.IsOpen());
             EXPECT_TRUE(game.ClickSounding());
             EXPECT_FALSE(ActionBlocking::IsUIBlockingActions());
             EXPECT_TRUE(game.CrosshairShown());
         }},
        {"moving the mouse while it is open leaves the view where it was",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path&) {
             FrontEndGame& game = *played;
             game.Press(KeyCode::Escape);
             ASSERT_TRUE(game.Window().IsOpen());
             // Kept as a copy, so the later comparisons are against the view before any movement.
             const glm::quat facing = game.Player().GetTransform().Rotation();
             game.script->AtFrame(game.script->Frame() + 1).MoveMouse({240.0f, 120.0f});
             game.Run(4);
             EXPECT_EQ(game.Player().GetTransform().Rotation(), facing);
             game.Press(KeyCode::Escape);
             ASSERT_FALSE(game.Window().IsOpen());
             // The counter-check: with the window closed a mouse movement does turn the player.
             // Without it the equality above would also hold if the scripted movement never
             // reached the game.
             game.script->AtFrame(game.script->Frame() + 1).MoveMouse({240.0f, 0.0f});
             game.Run(4);
             EXPECT_NE(game.Player().GetTransform().Rotation(), facing);
         }},
        {"opened at the computer it leaves the crosshair hidden, also when it closes",
         [](std::unique_ptr<FrontEndGame>& played, const std::filesystem::path&) {
             FrontEndGame& game = *played;
             // Sets up the state at the computer by hand: working, with the crosshair already
             // hidden. Closing the window must bring back what it found and not simply show the
             // crosshair, as it does in the case where it was visible before.
             game.Player().SetCurrentState(PlayerController::State::Working);
             game.Hud().ToggleCrosshair(false);
             game.Press(KeyCode::Escape);
             EXPECT_TRUE(game.Window().IsOpen());
             EXPECT_FALSE(game.CrosshairShown());
             game.Press(KeyCode::Escape);
             EXPECT_FALSE(game.Window().IsOpen());
             EXPECT_FALSE(game.CrosshairShown());
         }},
    };
    for (const SettingsCase& settingsCase : cases) {
        SCOPED_TRACE(settingsCase.name);
        // Each case gets a folder of its own, so no stored setting leaks into the next. It is
        // declared before the game and so destroyed after it, when the closing game has finished
        // with the folder. A failed ASSERT inside a case ends that case only, and the loop goes
        // on.
        engine::testing::TempFolder caseFolder;
        std::unique_ptr<FrontEndGame> game;
        Restart(game, caseFolder.Path());
        settingsCase.play(game, caseFolder.Path());
    }
}

// ---------------------------------------------------------------- beyond the designed window

// Where a slider's value v lies on screen [px].
glm::vec2 PointOn(const engine::Slider& slider, const float fraction) {
    // The fraction runs from 0 to 1 along the knob's travel and is not the slider's value. For a
    // rectangle from x = 100 to 500 the travel is 400 - 36 = 364 pixels, so 0.5 gives 100 + 18 +
    // 182 = 300.
    const engine::UiRect rect = FrontEndGame::RectOf(slider);
    // The factor is the screen height over a reference height of 1080, which is 1 at the size
    // these tests use. Another screen size would need the numerator changed.
    constexpr float handleHalf = 18.0f * (1080.0f / 1080.0f);  // the knob's margin at each end
    return {rect.min.x + handleHalf + (rect.max.x - rect.min.x - 2.0f * handleHalf) * fraction,
            rect.Center().y};
}

// An unset reference reads as empty text, so a missing label shows up as a failed comparison and
// not as a crash.
std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text.Get()->GetText() : std::string();
}

TEST_F(FrontEndTest, TheAddedSettingsApplyAtOnceAndSurviveARestart) {
    std::unique_ptr<FrontEndGame> game;
    Restart(game, folder.Path());
    // Read before any setting is touched, as the base that the sensitivity multiplies. The check
    // after the restart uses the same base: the speed must again be three times it, not nine
    // times, as it would be if the factor were applied to an already scaled speed.
    const float designerLook = game->Player().lookSpeed;
    game->Press(KeyCode::Escape);
    const SettingsWindow::Setup& parts = game->Window().Parts();
    game->Click(PointOn(*parts.sensitivitySlider.Get(), 1.0f));
    game->Click(FrontEndGame::CentreOf(*parts.invertLookToggle.Get()));
    game->Click(PointOn(*parts.fieldOfViewSlider.Get(), 0.5f));
    // The label is fetched before the language changes and read again afterwards through the same
    // pointer, so the test shows that the existing text is updated in place.
    const engine::Text* musicLabel =
        game->runtime.Scene().Find("MusicVolumeLabel", true)->GetComponent<engine::Text>();
    EXPECT_EQ(musicLabel->GetText(), "Müzik");
    game->Click(FrontEndGame::CentreOf(*parts.languageButton.Get()));

    // At once: the player, the camera and the texts on screen.
    EXPECT_NEAR(game->Player().lookSpeed, designerLook * 3.0f, 1e-3f);
    EXPECT_TRUE(game->Player().invertLook);
    // Half of the slider's travel means 70 degrees; the tolerance leaves about half a degree for
    // where the click lands.
    EXPECT_NEAR(engine::Camera::Main()->FieldOfView(), 70.0f, 0.51f);
    EXPECT_EQ(musicLabel->GetText(), "Music");
    EXPECT_NE(game->runtime.Scene()
                  .FindObjectOfType<DayTimeDisplay>()
                  ->GetSceneObject()
                  .GetComponent<engine::Text>()
                  ->GetText()
                  .find("Day 1"),
              std::string::npos);
    EXPECT_EQ(TextOf(parts.languageValue), "ENGLISH");
    EXPECT_NE(TextOf(parts.controlsList).find("Walk"), std::string::npos);

    // The old window and label are destroyed here, so parts and musicLabel must not be used below;
    // again refers to the new window.
    Restart(game, folder.Path());
    const SettingsWindow::Setup& again = game->Window().Parts();
    EXPECT_FLOAT_EQ(again.sensitivitySlider.Get()->Value(), 3.0f);
    EXPECT_TRUE(again.invertLookToggle.Get()->IsOn());
    EXPECT_NEAR(again.fieldOfViewSlider.Get()->Value(), 70.0f, 0.51f);
    EXPECT_NEAR(game->Player().lookSpeed, designerLook * 3.0f, 1e-3f);
    EXPECT_TRUE(game->Player().invertLook);
    EXPECT_NEAR(engine::Camera::Main()->FieldOfView(), 70.0f, 0.51f);
    EXPECT_EQ(Settings::GetString("Language"), "English");
    game->Press(KeyCode::Escape);
    EXPECT_EQ(game->runtime.Scene()
                  .Find("MusicVolumeLabel", true)
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "Music");
    // Closes the window opened above, because mouse movement does not turn the view while it is
    // open.
    game->Press(KeyCode::Escape);
    // Invert look: the mouse moved up looks down.
    const float pitch = game->Player().RotationX();
    // A negative y moves the mouse up. Without inversion that would lower the pitch angle, so a
    // larger RotationX proves that the setting reaches the controls.
    game->script->AtFrame(game->script->Frame() + 1).MoveMouse({0.0f, -20.0f});
    game->Run(2);
    EXPECT_GT(game->Player().RotationX(), pitch);
}

// A settings file edited by hand: every value outside its range starts at the nearest
// sane one (a word where a number belongs, at its default), is stored so, and is named in
// the log; a damaged file starts from the defaults.
TEST_F(FrontEndTest, SettingsOutOfRangeOrDamagedStartSane) {
    // No game has run on this folder yet, and opening a file stream does not create missing
    // directories.
    std::filesystem::create_directories(folder.Path() / "config");
    {
        std::ofstream file(folder.Path() / "config" / "settings.json");
        file << R"({"BGM Volume": 7.5, "SFX Volume": -3.0, "Mouse Sensitivity": 40.0,
                    "Field Of View": 5.0, "Display Interact Message": -4})";
    }
    // Capturing starts before the game does, because the warnings are logged while the stored
    // settings are being read.
    engine::LogCapture log;
    std::unique_ptr<FrontEndGame> game;
    Restart(game, folder.Path());
    const SettingsWindow::Setup& parts = game->Window().Parts();
    // Each value ends at the nearer limit: 7.5 becomes 1, which is 0 dB; -3 becomes 0, which is
    // the -80 dB floor; sensitivity 40 becomes 3; field of view 5 becomes 50; and the toggle's -4
    // becomes off.
    EXPECT_FLOAT_EQ(parts.bgmSlider.Get()->Value(), 1.0f);
    EXPECT_FLOAT_EQ(game->Mixer("BGM Volume"), 0.0f);
    EXPECT_FLOAT_EQ(parts.sfxSlider.Get()->Value(), 0.0f);
    EXPECT_FLOAT_EQ(game->Mixer("SFX Volume"), -80.0f);
    EXPECT_FLOAT_EQ(parts.sensitivitySlider.Get()->Value(), 3.0f);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 50.0f);
    EXPECT_FALSE(parts.interactMessageToggle.Get()->IsOn());
    // Reads the settings and not the widgets, to show that the corrected value has replaced the
    // bad one in the store as well.
    EXPECT_FLOAT_EQ(Settings::GetFloat("BGM Volume"), 1.0f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Field Of View"), 50.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The stored setting \"BGM Volume\" (7.500000) lies outside 0..1; "
                             "1 is used."));

    // The game is closed before the file is damaged, so nothing it writes on its way out can
    // replace the broken text.
    game.reset();
    {
        std::ofstream file(folder.Path() / "config" / "settings.json", std::ios::trunc);
        // The text stops in the middle of a string, so it is not valid JSON as a whole and no
        // single value can be taken from it; volume and field of view both return to their
        // defaults of 0.8 and 60.
        file << "{\"BGM Volume\": {\"type\": \"fl";
    }
    Restart(game, folder.Path());
    EXPECT_FLOAT_EQ(game->Window().Parts().bgmSlider.Get()->Value(), 0.8f);
    EXPECT_NEAR(game->Mixer("BGM Volume"), -1.938f, 0.01f);
    EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 60.0f);
}

// ---------------------------------------------------------------- the menu

// What each drawn frame showed: the scene, whether the store stood in it, the cover.
struct DrawnFrame {
    int buildIndex;
    bool storeStands;
    // The fader's alpha, from 0 for clear to 1 for black, or -1 when the scene has no fader, which
    // no check on the cover accepts.
    float cover;
    // True only while a load exists and may not yet activate its scene; with no load this is false
    // and progress is 0.
    bool loadHeld;
    float progress;
};

TEST_F(FrontEndTest, StartFadesToBlackAndSwitchesToTheStoreInOneStep) {
    FrontEndGame game(folder.Path());
    game.Open(mainMenuSceneBuildIndex);
    std::vector<DrawnFrame> frames;
    // The subscription is held for the whole test so that sampling goes on. It is declared after
    // game and frames, which its callback refers to, and is therefore released before them.
    const engine::Subscription sampler =
        game.runtime.Loop().AddWork(engine::FramePhase::Render, [&game, &frames](float) {
            engine::Scene& scene = game.runtime.Scene();
            const ScreenFader* fader = scene.FindObjectOfType<ScreenFader>();
            // The menu goes away with its scene, so both it and its load may be null in any given
            // sample.
            const MainMenu* menu = scene.FindObjectOfType<MainMenu>();
            const engine::SceneLoad* load = menu ? menu->Load() : nullptr;
            frames.push_back({scene.ActiveBuildIndex(),
                              scene.FindObjectOfType<PlayerController>() != nullptr &&
                                  DataManager::Instance() != nullptr,
                              fader ? fader->Alpha() : -1.0f,
                              load != nullptr && !load->ActivationAllowed(),
                              load ? load->Progress() : 0.0f});
        });
    ASSERT_EQ(game.runtime.Scene().ActiveBuildIndex(), mainMenuSceneBuildIndex);
    engine::Button* start =
        game.runtime.Scene().Find("StartButton")->GetComponent<engine::Button>();
    game.Click(FrontEndGame::CentreOf(*start));
    // With the 4 frames of the click this covers about 2.6 seconds: the fade to black, the load
    // and the store's one-second fade in. A longer fade would need more frames here.
    game.Run(150);

    int switches = 0;
    // Compares neighbouring samples and looks only at the pairs where the scene index changes. A
    // passing scene in between would count as a second switch and fail the total below.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].buildIndex == frames[i - 1].buildIndex)
            continue;
        ++switches;
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i - 1].buildIndex, mainMenuSceneBuildIndex);
        EXPECT_FLOAT_EQ(frames[i - 1].cover, 1.0f) << "the menu's last frame is black";
        EXPECT_EQ(frames[i].buildIndex, storeSceneBuildIndex);
        EXPECT_TRUE(frames[i].storeStands) << "no empty frame between the scenes";
        // Its fade has begun within that frame, from black.
        EXPECT_GT(frames[i].cover, 0.95f) << "the store opens from black";
    }
    EXPECT_EQ(switches, 1);
    // Held while the load is short of 0.9; allowed once it is there.
    bool held = false;
    for (const DrawnFrame& frame : frames) {
        if (frame.loadHeld) {
            held = true;
            EXPECT_LT(frame.progress, 0.9f);
        }
    }
    // Guards against an empty pass: had no sample caught the load on hold, the progress check in
    // the loop would never have run.
    EXPECT_TRUE(held);
    // The store clears its black over one second.
    EXPECT_FLOAT_EQ(frames.back().cover, 0.0f);
    EXPECT_EQ(frames.back().buildIndex, storeSceneBuildIndex);
}

// A new player who closes the game at the menu, the first-run panels still up, leaves no
// save and no settings behind.
TEST_F(FrontEndTest, QuittingFromTheMenuSavesNothing) {
    {
        // Built as not signed up, so the fixture itself stores no Login value that could end up in
        // a settings file.
        FrontEndGame game(folder.Path(), false);
        game.Open(mainMenuSceneBuildIndex);
        ASSERT_TRUE(game.Named("LanguagePanel")->ActiveInHierarchy());
        game.runtime.Loop().RequestQuit();
        // The quit is only a request until a frame has run. The block then ends before the files
        // are looked for, so whatever the destructor does is covered too.
        game.Run(1);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "GameData.dat"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "config" / "settings.json"));
}

TEST_F(FrontEndTest, StartNamesTheSavedStoreAndItsDay) {
    {
        FrontEndGame game(folder.Path());
        game.Open(mainMenuSceneBuildIndex);
        EXPECT_EQ(game.runtime.Scene().Find("SavedGame"), nullptr) << "no save yet";
    }
    {
        FrontEndGame game(folder.Path());
        game.Open(storeSceneBuildIndex);
        // Changes the live data only. The number reaches the disk when this game is destroyed at
        // the end of the block, and the next game reads it from there.
        DataManager::Instance()->Data().TotalDays = 3;
    }  // quitting saves the store
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "GameData.dat"));
    FrontEndGame game(folder.Path());
    game.Open(mainMenuSceneBuildIndex);
    const engine::SceneObject* line = game.runtime.Scene().Find("SavedGame");
    ASSERT_NE(line, nullptr);
    const std::string text = line->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(text.find("Gün 3"), std::string::npos) << text;
    // The line on screen must be exactly what SavedGameLine produces, while the check above pins
    // the day inside it.
    EXPECT_EQ(text, SavedGameLine());

    // Switched to English on the menu's settings, the line follows at once.
    game.Click(FrontEndGame::CentreOf(
        *game.runtime.Scene().Find("SettingsButton")->GetComponent<engine::Button>()));
    ASSERT_TRUE(game.Window().IsOpen());
    game.Click(FrontEndGame::CentreOf(*game.Window().Parts().languageButton.Get()));
    // Read through the object found before the switch, so the line must have been rewritten in
    // place, without the menu being opened again.
    const std::string english = line->GetComponent<engine::Text>()->GetText();
    EXPECT_NE(english.find("Day 3"), std::string::npos) << english;
}

// A new player who comes to the store without the menu picks English on its first-run panel:
// the texts the store built in Turkish before the choice (the door sign's words, the
// watch-an-ad button) follow at once.
TEST_F(FrontEndTest, TextsBuiltBeforeTheFirstRunsChoiceFollowTheLanguagePicked) {
    FrontEndGame game(folder.Path(), false);
    // Has to come after the constructor, which loads the settings, and before Open, which builds
    // the texts; otherwise a language already set could decide the wording the test starts from.
    Settings::DeleteKey("Language");
    game.Open(storeSceneBuildIndex);
    engine::SceneObject* language = game.Named("LanguagePanel");
    ASSERT_TRUE(language && language->ActiveInHierarchy());
    // Collects the words of active and inactive sign objects alike, and sorts them so that the
    // order in which the scene returns them does not matter.
    const auto signWords = [&game] {
        std::vector<std::string> words;
        for (const engine::WorldText* word :
             game.runtime.Scene().FindObjectsOfType<engine::WorldText>(true)) {
            if (word->GetSceneObject().Name() == "Sign Word")
                words.push_back(word->Text());
        }
        std::sort(words.begin(), words.end());
        return words;
    };
    const auto adLabel = [&game] {
        return game.Named("PlayAdButton")->GetComponentInChildren<engine::Text>()->GetText();
    };
    EXPECT_EQ(signWords(), (std::vector<std::string>{"AÇIK", "KAPALI"}));
    EXPECT_EQ(adLabel(), "Reklam izle  +$100");

    game.Click(FrontEndGame::CentreOf(*game.Named("English")->GetComponent<engine::Button>()));
    EXPECT_EQ(Settings::GetString("Language"), "English");
    EXPECT_EQ(signWords(), (std::vector<std::string>{"CLOSED", "OPEN"}));
    EXPECT_EQ(adLabel(), "Watch an ad  +$100");
}

// A new player's first run, at the menu: the language panel, then the sign-up panel in the
// language picked; the store name typed is the roof's, upper-cased by the language's rules,
// and a later run goes straight to the menu.
TEST_F(FrontEndTest, ANewPlayerPicksALanguageAndSignsUpAtTheMenuAndTheRoofTakesTheName) {
    {
        FrontEndGame game(folder.Path(), false);
        Settings::DeleteKey("Language");
        game.Open(mainMenuSceneBuildIndex);
        engine::SceneObject* language = game.Named("LanguagePanel");
        engine::SceneObject* signUp = game.Named("SavePanel");
        ASSERT_TRUE(language && signUp);
        ASSERT_TRUE(language->ActiveInHierarchy());
        game.Click(FrontEndGame::CentreOf(*game.Named("Turkish")->GetComponent<engine::Button>()));
        EXPECT_EQ(Settings::GetString("Language"), "Turkish");
        ASSERT_TRUE(signUp->ActiveInHierarchy());
        EXPECT_FALSE(language->ActiveInHierarchy());

        // The click gives the field the focus, so the text typed next goes into it and not into
        // the other field.
        game.Click(FrontEndGame::CentreOf(
            *game.Named("UsernameInput")->GetComponent<engine::InputField>()));
        game.Type("ayse");
        game.Click(FrontEndGame::CentreOf(
            *game.Named("StoreNameInput")->GetComponent<engine::InputField>()));
        game.Type("istanbul");
        // The statistics store opens on its own thread; a loaded machine may take a while.
        for (int wait = 0; wait < 5000 && !DatabaseManager::Instance()->IsConnected(); ++wait) {
            game.Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(DatabaseManager::Instance()->IsConnected());
        game.Click(
            FrontEndGame::CentreOf(*game.Named("SaveButton")->GetComponent<engine::Button>()));
        // The sign-up is not finished when the click returns either; the Login key is the sign
        // that it went through, so it is polled in the same way.
        for (int wait = 0; wait < 5000 && !Settings::HasKey("Login"); ++wait) {
            game.Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Settings::HasKey("Login")) << "the sign-up was written";
        game.Run(2);
        EXPECT_FALSE(signUp->ActiveInHierarchy());
        // In Turkish the capital of i is the dotted İ. English rules would give ISTANBUL, so this
        // tells the two apart.
        EXPECT_EQ(Settings::GetString("StoreName"), "İSTANBUL");

        game.Click(
            FrontEndGame::CentreOf(*game.Named("StartButton")->GetComponent<engine::Button>()));
        // Waits for the scene to change instead of running a fixed number of frames; 400 frames,
        // about 6.7 seconds, is the limit.
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.runtime.Scene().ActiveBuildIndex() == storeSceneBuildIndex; }, 400));
        game.Run(5);
        StoreTitle* title = game.runtime.Scene().FindObjectOfType<StoreTitle>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->Name(), "İSTANBUL");
    }
    // Again built as not signed up, so the panels can stay away only because the first run's Login
    // was stored in the folder.
    FrontEndGame later(folder.Path(), false);
    later.Open(mainMenuSceneBuildIndex);
    EXPECT_FALSE(later.Named("LanguagePanel")->ActiveInHierarchy());
    EXPECT_FALSE(later.Named("SavePanel")->ActiveInHierarchy());
    // A panel lying over the menu would take this click, so the quit request shows that the button
    // can be reached.
    later.Click(FrontEndGame::CentreOf(*later.Named("QuitButton")->GetComponent<engine::Button>()));
    EXPECT_TRUE(later.runtime.Loop().QuitRequested()) << "nothing covers the menu";
}

}  // namespace
}  // namespace game
