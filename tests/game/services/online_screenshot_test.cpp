// The online screens drawn with the real GL interface renderer (Xvfb and Mesa's software
// renderer in CI): an interstitial card, a rewarded card and its reward panel, and the
// first-run panels in both languages. The pictures are kept in the build folder's
// screenshots/ for people to look at; the checks catch what a player would notice first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <epoxy/gl.h>

#include "engine/online/memory_database.h"
#include "engine/platform/settings.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_renderer.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "game/services/ad_manager.h"
#include "game/services/house_ad_card.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/game/services/online_fixture.h"

namespace game {
namespace {

// Draws the interface of an online store scene offscreen, saves each picture as a PNG and
// spot-checks pixels and ad state. Set-up creates the renderer in a hidden GL context; Start then
// builds the services and waits until an interstitial is ready, so it has to come before any use
// of the ad manager. Shoot captures whatever the scene shows at that moment, so tests step frames
// until the wanted screen is up. A pixel that still has the flat background colour means that
// nothing was drawn there.
constexpr glm::ivec2 size{1280, 720};
constexpr glm::vec4 store{0.62f, 0.70f, 0.76f, 1.0f};  // a bright store behind the screens

class OnlineScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked here and not in a constructor, because a fatal assertion in SetUp keeps the test
        // body from running without a context.
        ASSERT_TRUE(context.Ok()) << context.Error();
        engine::UiRendererCreateResult created = engine::UiRenderer::Create();
        ASSERT_TRUE(created) << created.error;
        renderer = std::move(created.renderer);
        // The layout size must equal the target's size, or widget positions would not match
        // picture pixels.
        engine::Screen::SetSize(size.x, size.y);
    }

    void Start(const char* language) {
        // Stored before the services are built, so that their screens start in this language.
        engine::Settings::SetString("Language", language);
        online.Start(engine::OpenMemoryDatabase(online.queue.Poster()));
        ASSERT_TRUE(online.WaitFor([] { return AdManager::Instance()->HasInterstitial(); }));
    }

    engine::Image Shoot(const std::string& name) {
        engine::OffscreenTarget target(size.x, size.y);
        // Shoot returns an image, and a fatal assertion only works in a function returning void,
        // so failures here are recorded and the run goes on.
        EXPECT_TRUE(target.Complete());
        glClearColor(store.r, store.g, store.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        renderer->Draw(list, size);
        engine::Image image = engine::ReadFramebuffer(size.x, size.y);
        std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
        const engine::PngWriteResult written =
            engine::WritePng(std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png", image);
        EXPECT_TRUE(written) << written.error;
        return image;
    }

    // The picture's pixel under a widget's centre.
    static glm::u8vec4 At(const engine::Image& image, engine::SceneObject& widget) {
        // The layout and the picture share one size, so screen coordinates serve as pixel indices:
        // a widget centred on the screen is read at (640, 360).
        const glm::vec2 centre = engine::RectTransform::Of(widget).ScreenRect().Center();
        return image.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    }
    // The background colour in bytes: 0.62, 0.70 and 0.76 times 255 give about 158, 178 and 194.
    // Each channel may differ by up to 7. Changing the background constant means changing these
    // numbers too.
    static bool IsStore(const glm::u8vec4 pixel) {
        return std::abs(pixel.r - 158) < 8 && std::abs(pixel.g - 178) < 8 &&
               std::abs(pixel.b - 194) < 8;
    }

    // Declared first so that it is destroyed last, after the renderer that was created in it.
    engine::HiddenGlContext context;
    std::unique_ptr<engine::UiRenderer> renderer;
    testing::OnlineStore online;
};

TEST_F(OnlineScreenshotTest, InterstitialCoversTheScreenWithAPromotion) {
    // Counts the player as signed up, so the first-run language panel does not open over the ad.
    engine::Settings::SetInt("Login", 1);
    Start("Turkish");
    AdManager::Instance()->ShowInterstitialAd();
    online.game.Step(50);  // a second on screen (game time stands still under an ad)
    const engine::Image image = Shoot("online_interstitial_tr");
    EXPECT_FALSE(IsStore(image.At(20, 20))) << "the ad covers the whole screen";
    EXPECT_FALSE(online.online.adCards->Current()->CanClose());
    // Brings the total to 200 frames, four seconds at the same rate, by which time the card may be
    // closed.
    online.game.Step(150);
    ASSERT_TRUE(online.online.adCards->Current()->CanClose());
    Shoot("online_interstitial_tr_closable");
}

TEST_F(OnlineScreenshotTest, RewardedAdCountsDownThenItsRewardPanelShows) {
    engine::Settings::SetInt("Login", 1);
    Start("English");
    AdManager::Instance()->LoadRewardedAd();
    // The card does not appear within the call, so frames are stepped until there is one.
    ASSERT_TRUE(online.WaitFor([&] { return online.online.adCards->Current() != nullptr; }));
    online.game.Step(100);
    Shoot("online_rewarded_en");
    ASSERT_TRUE(online.WaitFor([&] { return online.online.adCards->Current()->CanClose(); }));
    online.online.adCards->Current()->Close();
    // Closing the finished ad leads to the reward panel, which gets a few frames to appear before
    // the picture.
    online.game.Step(3);
    engine::SceneObject* reward = online.game.Scene().Find("RewardGivenPanel");
    ASSERT_NE(reward, nullptr);
    const engine::Image image = Shoot("online_reward_given_en");
    engine::Transform* ok = reward->GetTransform().Find("Frame")->Find("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(IsStore(At(image, ok->GetSceneObject())));
}

// The language doubles as the name of the button object to press, and the short name ends both the
// picture file and the test name.
struct SignUpShot {
    const char* language;
    const char* name;
};

class SignUpScreenshotTest : public OnlineScreenshotTest,
                             public ::testing::WithParamInterface<SignUpShot> {};

TEST_P(SignUpScreenshotTest, LanguagePanelThenSignUpPanel) {
    const SignUpShot shot = GetParam();
    // Both runs begin in Turkish without a login, so the English run also covers switching
    // language from the panel.
    Start("Turkish");
    online.game.Step(2);
    Shoot(std::string("online_language_panel_") + shot.name);
    online.game.Scene().Find(shot.language, true)->GetComponent<engine::Button>()->Press();
    online.game.Step(2);
    const SignUpPanel* panel = online.game.Scene().FindObjectOfType<SignUpPanel>();
    ASSERT_NE(panel, nullptr);
    // A name with a letter outside ASCII, so the picture shows whether the input field draws it.
    panel->GetParts().usernameInput->SetText("ayşe");
    online.game.Step(1);
    const engine::Image image = Shoot(std::string("online_sign_up_") + shot.name);
    EXPECT_FALSE(IsStore(At(image, panel->GetParts().saveButton->GetSceneObject())));
}

INSTANTIATE_TEST_SUITE_P(Languages, SignUpScreenshotTest,
                         ::testing::Values(SignUpShot{"Turkish", "tr"},
                                           SignUpShot{"English", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
