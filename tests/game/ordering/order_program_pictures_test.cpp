// Pictures of the order computer, drawn with the real GL backend in a hidden window (Xvfb)
// over the store as its assembly builds it, with the HUD on top, and kept in the build
// folder's screenshots/: the program loading on the monitor, each tab of the program with
// the pictures the game draws of its products and furniture, and the cart with its total.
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
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/ordering/furniture_listing.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/product_listing.h"
#include "game/player/player_controller.h"
#include "game/services/online_services.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"
#include "tests/support/scene_picture.h"

namespace game {
namespace {

// One size serves the window, the screen and the pictures, so the interface is laid out for the
// same area it is drawn into.
constexpr int width = 1280;
constexpr int height = 720;

// The hidden window is opened once for the whole suite, while the game, its store and the
// interface renderer are built anew for each test.
class OrderProgramPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    void SetUp() override {
        // Without a window there is nothing to draw into, so the test stops here with the reason
        // and its body does not run.
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        // The screen size and render settings are reached through static calls and not through
        // this fixture, so they are set again for each test.
        engine::Screen::SetSize(width, height);
        engine::RenderSettings::Reset();
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error;
        uiRenderer = std::move(ui.renderer);
        world.Attach(game.Loop());
        input = std::make_unique<engine::InputSystem>(
            game.Loop(), std::make_unique<engine::ScriptedInputBackend>());
        // Chosen before the store loads, so its texts come up in English. The Turkish test has to
        // change it and load the scene again.
        engine::Settings::SetString("Language", "English");
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        // Registered before the scene is loaded, so the built store is copied into the fixture. A
        // later load replaces the copy, which the Turkish test uses to find its new player.
        library.Hooks().OnStore([this](const StoreScene& built) { store = built; });
        StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        StoreGameOptions options;
        options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
        options.clockScale = 1.0f;
        options.controlMode = ControlMode::PC;
        InstallStoreGame(game.Scene(), library, sounds, online, std::move(options));
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(3);
        player = store.player.body->GetComponent<PlayerController>();
        pc = PC::Instance();
        program = UIManager::Instance()->ScreenAs<PCMonitor>(UIManager::Screen::PCMonitor);
        ASSERT_NE(pc, nullptr);
        ASSERT_NE(program, nullptr);
        DrawIcons();
        DataManager::Instance()->SetPlayerMoney(money::Decimal(2500));
        game.Advance(1.5f);  // the store's fade from black
    }
    // The scene is cleared while the physics world is still attached, and the renderers go last.
    // They are released here, per test, because the window they draw into stays open until the
    // suite ends.
    void TearDown() override {
        // An empty source replaces the one in use, so nothing static keeps referring to objects of
        // the finished test.
        ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
        uiRenderer.reset();
        renderer.reset();
    }

    // The listings' pictures, as a windowed game draws them after start-up.
    void DrawIcons() {
        // The size is passed as a function, so the backend asks the window for its drawable size
        // when it needs it.
        testing_support::PictureBackendResult created = testing_support::CreatePictureBackend(
            [] { return testing_support::HiddenWindow::window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<engine::Renderer>(game.Loop(), std::move(created.backend));
        // Passing the full icon count asks for the whole set in this one call, and the check below
        // confirms that none is left.
        library.DrawIcons(*renderer, game.Scene(), library.Icons().Count());
        EXPECT_TRUE(library.Icons().Drawn());
        // This renderer serves only the icons. The screenshots go through the interface renderer
        // and the picture helper.
        renderer.reset();
    }
    // Interacting only starts the program, so the game is stepped until it reports open, for at
    // most 400 steps. Two further steps run before the caller takes its picture.
    void OpenProgram() {
        pc->Interact(*player);
        ASSERT_TRUE(game.StepUntil([&] { return program->IsOpen(); }, 400));
        game.Step(2);
    }
    engine::Image Shoot(const std::string& name) {
        return testing_support::ShootScenePicture(game, *uiRenderer, width, height,
                                                  QUORVANE_SCREENSHOT_DIR, name);
    }

    // Declared first because the members below take its loop. Members are destroyed in reverse
    // order, so the loop outlives them all.
    testing_support::HeadlessGame game{77};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input;
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    // Must stay above the online services, which are built with this queue's poster.
    engine::MainThreadQueue queue{game.Loop()};
    OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::UiRenderer> uiRenderer;
    SoundBank sounds;
    TemplateLibrary library{TemplateCatalog::Load()};
    StoreScene store;
    // This and the two pointers below refer to objects of the loaded scene and own nothing. After
    // another load they have to be fetched again.
    PlayerController* player = nullptr;
    PC* pc = nullptr;
    PCMonitor* program = nullptr;
};

TEST_F(OrderProgramPictures, TheProgramLoadingOnTheMonitor) {
    pc->Interact(*player);
    // One second in, the picture shows the monitor while the program is loading. After two more
    // seconds it must be open, which ties the picture to a start that really finishes.
    game.Advance(1.0f);
    Shoot("ordering_monitor_loading");
    game.Advance(2.0f);
    ASSERT_TRUE(program->IsOpen());
}

TEST_F(OrderProgramPictures, EachTabOfTheProgramAndTheCartWithItsTotal) {
    OpenProgram();
    const std::vector<ProductListing*> products = program->ProductListings();
    const std::vector<FurnitureListing*> furniture = program->FurnitureListings();
    // The cart below takes the first two products and the first piece of furniture, so their
    // presence is checked before they are indexed.
    ASSERT_GE(products.size(), 2u);
    ASSERT_GE(furniture.size(), 1u);
    // A change of 2 on the starting amount of 1, so the first listing is pictured with an amount
    // of 3.
    products[0]->UpdateAmount(2, false);
    // The position of each name is the tab number passed to the program, so the order must follow
    // the tabs. The cart is missing here because it is pictured separately, once it has something
    // in it.
    const char* names[] = {"products", "furniture", "licenses", "expansions", "staff"};
    for (int tab = 0; tab < 5; ++tab) {
        program->ToggleActiveScreen(tab);
        game.Step(2);
        Shoot(std::string("ordering_tab_") + names[tab]);
    }
    const DataManager& data = *DataManager::Instance();
    // These go straight to the computer and not through the listings' buttons, so the amount of 3
    // comes from this call and not from the stepper. The cart holds 3 + 1 + 2 = 6 units in three
    // entries.
    pc->AddToCart(data.GetProductById(products[0]->GetProduct()->ProductID()), 3);
    pc->AddToCart(data.GetProductById(products[1]->GetProduct()->ProductID()), 1);
    pc->AddToCart(data.GetFurnitureById(furniture[0]->GetFurniture()->FurnitureID()), 2);
    program->ToggleActiveScreen(static_cast<int>(PCMonitor::Tab::Cart));
    game.Step(2);
    Shoot("ordering_tab_cart");
}

TEST_F(OrderProgramPictures, TheProductTabInTurkish) {
    engine::Settings::SetString("Language", "Turkish");
    // SetUp has already built the store in English, so it is loaded a second time under the new
    // language.
    game.Scene().LoadScene(storeSceneBuildIndex);
    game.Step(3);
    // The reload replaced the scene, so the pointers taken in SetUp no longer serve. The player
    // comes from the store copy that the hook has just refreshed.
    pc = PC::Instance();
    player = store.player.body->GetComponent<PlayerController>();
    program = UIManager::Instance()->ScreenAs<PCMonitor>(UIManager::Screen::PCMonitor);
    // The new scene fades in from black again, so the wait from SetUp is repeated before the
    // program is opened.
    game.Advance(1.5f);
    OpenProgram();
    Shoot("ordering_tab_products_tr");
}

}  // namespace
}  // namespace game
