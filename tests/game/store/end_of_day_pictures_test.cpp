// Pictures of the end of the day at 1280 x 720, drawn with the real GL backend in a hidden
// window (Xvfb) over the store and kept in the build folder's screenshots/: the summary
// with its chart after a busy day, and the skip dialog on the desktop and in touch controls,
// in English and in Turkish.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/online/main_thread_queue.h"
#include "engine/online/memory_database.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/services/house_ad_card.h"
#include "game/services/online_services.h"
#include "game/store/skip_dialog.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/summary_screen.h"
#include "game/store/time_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/scene_picture.h"

namespace game {
namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr float frame = 1.0f / 60.0f;

// The window is opened once for the whole suite, while the game, the store and the UI renderer are
// built anew for each test. A test calls Start first, since it fills the pointers that the other
// helpers use.
class EndOfDayPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    void Start(const ControlMode mode, const char* language, const float clockScale) {
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        engine::Screen::SetSize(width, height);
        engine::RenderSettings::Reset();
        // The renderer needs the GL context of the window opened in SetUpTestSuite, so the window
        // is checked first.
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error;
        uiRenderer = std::move(ui.renderer);
        world.Attach(game.Loop());
        // Nothing is scripted on this backend, so no pointer or key of the machine can disturb the
        // pictures.
        input = std::make_unique<engine::InputSystem>(
            game.Loop(), std::make_unique<engine::ScriptedInputBackend>());
        engine::Settings::SetString("Language", language);
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
        engine::Settings::SetString("StoreName", "CORNER MART");
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        // The hook has to be in place before LoadScene below, because it is how the fixture gets
        // hold of the built store. The player, counter and sign are all reached through that copy.
        library.Hooks().OnStore([this](const StoreScene& built) { store = built; });
        StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        StoreGameOptions options;
        options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
        options.clockScale = clockScale;
        options.controlMode = mode;
        InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
        game.Scene().LoadScene(storeSceneBuildIndex);
        // The managers and screens are looked up only after the loaded scene has run a few frames.
        game.Step(3);
        manager = StoreManager::Instance();
        ASSERT_NE(manager, nullptr);
        player = store.player.body->GetComponent<PlayerController>();
        counter = store.checkout.counter->GetComponent<CheckoutCounter>();
        summary = UIManager::Instance()->ScreenAs<SummaryScreen>(UIManager::Screen::SummaryScreen);
        dialog = UIManager::Instance()->ScreenAs<SkipDialog>(UIManager::Screen::SkipDialog);
        ASSERT_NE(summary, nullptr);
        ASSERT_NE(dialog, nullptr);
        // Inside, looking down the aisle to the counter.
        player->GetTransform().SetPosition({-5.5f, 0.0f, 1.2f});
        player->GetTransform().SetEulerAngles({0.0f, 160.0f, 0.0f});
        game.Advance(1.1f, frame);  // past the store's fade from black
    }
    // The blocking source is static and would outlast this test's objects, so it is cleared first.
    // The scene goes while the physics world is still attached, and the renderer while the window
    // still holds its context.
    void TearDown() override {
        ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
        uiRenderer.reset();
    }

    // Fills each unit with products of its own section, dealt out in turn: with three fitting
    // products, five shelves get the first, second, third, first and second. Ids without a product
    // are passed over.
    void Stock() {
        DataManager& data = *DataManager::Instance();
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>()) {
            std::vector<std::shared_ptr<const Product>> fitting;
            for (std::int32_t id = 1; id <= 40; ++id)
                if (auto product = data.GetProductById(id);
                    product && product->Section() == unit->Section())
                    fitting.push_back(product);
            // An empty list would make the remainder below a division by zero.
            if (fitting.empty())
                continue;
            std::size_t next = 0;
            for (const engine::Ref<Shelf>& shelf : unit->Shelves())
                if (Shelf* at = shelf.Get()) {
                    at->RestoreProducts(fitting[next++ % fitting.size()], 40);
                    // The shelf's label is refreshed by hand, so that the picture shows the
                    // restored goods.
                    at->UpdateInfoText();
                }
        }
    }
    // A card can't be closed at once, so each gets up to 600 frames, ten seconds at this frame
    // length, to allow it.
    void CloseAds() {
        for (HouseAdCard* card : game.Scene().FindObjectsOfType<HouseAdCard>()) {
            ASSERT_TRUE(game.StepUntil([&] { return card->CanClose(); }, 10 * 60, frame));
            card->Close();
        }
        game.Step(2, frame);
    }
    // Continues from the summary into the night with the skip dialog.
    void IntoTheNight() {
        // The toggle decides what the continue button does: switched on, the night is skipped and
        // no dialog shows. It is therefore set before the click is raised, and the click goes
        // straight to the button's listeners without a pointer.
        summary->Parts().skipToggle->SetIsOn(false);
        summary->Parts().continueButton->OnClick().Raise();
        game.Advance(0.5f, frame);
        ASSERT_TRUE(dialog->IsShown());
    }

    void Shoot(const std::string& name) {
        testing_support::ShootScenePicture(game, *uiRenderer, width, height,
                                           QUORVANE_SCREENSHOT_DIR, name, frame);
    }

    // Members are built in the order they are declared and destroyed in reverse. The game comes
    // first because the audio and the queue take its loop, and the queue comes before the online
    // services, which take its poster.
    testing_support::HeadlessGame game{515};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input;
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    std::unique_ptr<engine::UiRenderer> uiRenderer;
    SoundBank sounds;
    TemplateLibrary library{TemplateCatalog::Load()};
    StoreScene store;
    StoreManager* manager = nullptr;
    PlayerController* player = nullptr;
    CheckoutCounter* counter = nullptr;
    SummaryScreen* summary = nullptr;
    SkipDialog* dialog = nullptr;
};

// A whole day with the cashier serving and two deliveries paid for, then the summary and
// the night on the desktop.
TEST_F(EndOfDayPictures, TheSummaryAfterABusyDayAndTheSkipDialogOnTheDesktop) {
    Start(ControlMode::PC, "English", 3.0f);
    Stock();
    counter->SetHasCashier(true);
    store.storeSign->GetComponent<StoreSign>()->Interact(*player);
    DataManager& data = *DataManager::Instance();
    bool paidMorning = false;
    bool paidAfternoon = false;
    // The condition runs after frames of the game and does work of its own: it pays the deliveries
    // and closes cards until the summary shows. The limit is 24,000 frames, 400 seconds of game
    // time.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            const std::int32_t hour = TimeManager::Instance()->Hour();
            // The hour reads 11 for many frames, and the flag keeps the delivery from being paid
            // in each of them.
            if (hour == 11 && !paidMorning) {
                paidMorning = true;
                // Lowering the balance is all a delivery needs here: the day's record sees the
                // fall, and the chart's line steps down.
                data.SetPlayerMoney(data.PlayerMoney() - *money::Decimal::Parse("180.40"));
            }
            if (hour == 16 && !paidAfternoon) {
                paidAfternoon = true;
                data.SetPlayerMoney(data.PlayerMoney() - *money::Decimal::Parse("95.15"));
            }
            // The game stands still under the interstitial the cashier's payments bring.
            for (HouseAdCard* card : game.Scene().FindObjectsOfType<HouseAdCard>())
                if (card->CanClose())
                    card->Close();
            return summary->IsShown();
        },
        400 * 60, frame));
    // A card that could not yet be closed when the summary came up would still lie over the
    // picture.
    CloseAds();
    game.Advance(0.5f, frame);
    Shoot("endofday_summary");
    IntoTheNight();
    Shoot("endofday_skip_keyboard");
}

TEST_F(EndOfDayPictures, TheSummaryAndTheSkipDialogInTouchControlsInTurkish) {
    // The clock runs ten times as fast as in the desktop test, so half the frames are enough for
    // the day. No deliveries are paid, which leaves the spending to the desktop picture.
    Start(ControlMode::Mobile, "Turkish", 30.0f);
    Stock();
    counter->SetHasCashier(true);
    store.storeSign->GetComponent<StoreSign>()->Interact(*player);
    ASSERT_TRUE(game.StepUntil(
        [&] {
            for (HouseAdCard* card : game.Scene().FindObjectsOfType<HouseAdCard>())
                if (card->CanClose())
                    card->Close();
            return summary->IsShown();
        },
        200 * 60, frame));
    CloseAds();
    game.Advance(0.5f, frame);
    Shoot("endofday_summary_turkish");
    IntoTheNight();
    Shoot("endofday_skip_touch_turkish");
}

}  // namespace
}  // namespace game
