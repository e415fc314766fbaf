// Pictures of the mission tracker with a reward to collect, drawn with the real GL backend
// in a hidden window (Xvfb) over the store as its assembly builds it, at 1280 x 720 in both
// control modes and both languages, kept in the build folder's screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/image.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "game/core/data_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_tracker.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/hidden_window.h"
#include "tests/support/scene_picture.h"
#include "tests/support/store_harness.h"

namespace game::mission_pictures_tests {
namespace {

// Starts the store once per shot with a finished mission put in place of the saved one, then draws
// a single frame and checks the colour of the reward button in it. SetUp prepares the renderer,
// the settings and the scene in that order, and tells the tracker about the swapped mission
// through the manager's event. The hidden window belongs to the whole suite and the UI renderer to
// one test, so the renderer has to be made after the window opens and released before it closes.
constexpr int width = 1280;
constexpr int height = 720;

// One parameter of the suite. The name serves both as the picture's name and as the test's suffix,
// so it must be unique and hold only letters, digits and underscores, as GoogleTest demands. The
// mission is kept by value, and a run changes only its own copy.
struct Shot {
    const char* name;
    ControlMode mode;
    const char* language;
    MissionData mission;
};

class MissionPictures : public testing_support::StoreHarness,
                        public ::testing::WithParamInterface<Shot> {
protected:
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    void SetUp() override {
        // Without the window there is no GL context for the renderer created below, so the test
        // stops here and prints why the window did not open.
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        engine::RenderSettings::Reset();
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error;
        uiRenderer = std::move(ui.renderer);
        // Language and login are written before the scene loads, so the store's interface already
        // finds them when it is built.
        engine::Settings::SetString("Language", GetParam().language);
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        StoreGameOptions options;
        options.controlMode = GetParam().mode;
        InstallOnce(std::move(options));
        game.Scene().LoadScene(storeSceneBuildIndex);
        // Lets the loaded scene run a few frames first, so that the data and mission managers used
        // next are up.
        game.Step(3);
        // Puts the shot's mission straight into the game's data instead of playing the chain up to
        // it. A new copy is made, so the parameter shared with GoogleTest stays as it was.
        DataManager::Instance()->Data().CurrentMission =
            std::make_shared<MissionData>(GetParam().mission);
        MissionManager& missions = *MissionManager::Instance();
        // Assigning the mission above notifies nobody; this event does. GetCurrentMission is
        // called after the assignment, so the definition and the progress that are passed on
        // belong to the same mission.
        missions.OnMissionUpdated.Raise(missions.GetCurrentMission(),
                                        DataManager::Instance()->Data().CurrentMission.get());
        // 1.2 s in steps of 1/60 s comes to 72 frames.
        game.Advance(1.2f, 1.0f / 60.0f);  // past the store's fade from black
        engine::Screen::SetSize(width, height);
    }
    // Runs after each test, while the suite's window is still open, so the renderer goes away
    // before its GL context does.
    void TearDown() override { uiRenderer.reset(); }

    engine::Image Shoot(const std::string& name) {
        return testing_support::ShootScenePicture(game, *uiRenderer, width, height,
                                                  QUORVANE_SCREENSHOT_DIR, name);
    }
    // Where a widget of the tracker is on the picture [px from the top left].
    glm::ivec2 CentreOf(const char* name) {
        const MissionTracker* tracker = game.Scene().FindObjectOfType<MissionTracker>();
        engine::Transform* found = tracker->GetTransform().Find(name);
        // The conversion to whole numbers drops the fraction: a centre at 640.5 becomes pixel 640.
        return glm::ivec2(engine::RectTransform::Of(found->GetSceneObject()).ScreenRect().Center());
    }

    std::unique_ptr<engine::UiRenderer> uiRenderer;
};

TEST_P(MissionPictures, TheTrackerOffersItsReward) {
    const engine::Image image = Shoot(GetParam().name);
    // An empty picture has no pixels to sample, so the test ends before reading one.
    ASSERT_FALSE(image.IsEmpty());
    // The reward button's green, left of the amount written on it.
    const glm::ivec2 button = CentreOf("RewardButton");
    const glm::u8vec4 green = image.At(button.x - 50, button.y);
    // The 8-bit channels are widened to int before 60 is added, so the sum cannot wrap: red 220
    // gives 280, which no green value can exceed. Asking for the margin over both red and blue
    // also rules out white and grey, where the channels are equal.
    EXPECT_GT(green.g, green.r + 60) << "the reward button is not drawn green";
    EXPECT_GT(green.g, green.b + 60);
}

// Sets the finished flag by hand. Nothing here compares the progress with the mission's goal, so
// the caller has to pass a number that suits the card being pictured.
MissionData Complete(const std::int32_t id, const std::int32_t progress) {
    MissionData data(id);
    data.Progress = progress;
    data.IsComplete = true;
    return data;
}

// Two control modes times two languages give four shots, each with a different mission, so the
// pictures also show different card texts.
INSTANTIATE_TEST_SUITE_P(
    Shots, MissionPictures,
    ::testing::Values(
        Shot{"missions_tracker_pc_english", ControlMode::PC, "English", Complete(12, 2)},
        Shot{"missions_tracker_pc_turkish", ControlMode::PC, "Turkish", Complete(10, 1)},
        Shot{"missions_tracker_mobile_english", ControlMode::Mobile, "English", Complete(3, 1)},
        Shot{"missions_tracker_mobile_turkish", ControlMode::Mobile, "Turkish",
             Complete(21, 100000)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::mission_pictures_tests
