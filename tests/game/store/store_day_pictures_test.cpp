// Pictures of the store's day, drawn with the real GL backend in a hidden window (Xvfb)
// over the store as its assembly builds it, with the HUD on top, and kept in the build
// folder's screenshots/: customers in the aisle, reaching high and low, a complaint
// bubble, the line at the counter, the roof title from the street and the keyboard on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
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
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/cashier.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_terminal.h"
#include "game/content/sound_bank.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/custom_price.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/product.h"
#include "game/customers/chat_bubble.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/pricing/price_customizer.h"
#include "game/services/car.h"
#include "game/services/online_services.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/store_title.h"
#include "game/store/time_manager.h"
#include "game/ui/action_blocking.h"
#include "game/ui/action_ui.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/scene_picture.h"

namespace game {
namespace {

// Plays the assembled store forward in small time steps until a wanted moment turns up, aims the
// player's view at it and saves a frame. The assertions look at game state, not at pixels, so a
// picture's content is left to whoever opens it. SetUp loads the store scene and receives its
// objects through a library hook; the tests then reach the counter, sign, lamps and title through
// that record. Most tests stock the shelves first, open the shop if customers are needed, step
// until a condition holds, and call LookAt just before Shoot.
constexpr int width = 1280;
// The window, the Screen size and the saved pictures share these two numbers; click positions are
// worked out in the same pixels.
constexpr int height = 720;

class StoreDayPictures : public ::testing::Test {
protected:
    // One window serves the whole suite, while the game, scene and renderer are built anew for
    // each test.
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    // The order counts: settings, online services and the store hook must be in place before the
    // scene loads, and the manager and player can be looked up only after it has been stepped.
    void SetUp() override {
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        // Screen and RenderSettings are static state that outlives a test, so they are set afresh
        // here.
        engine::Screen::SetSize(width, height);
        engine::RenderSettings::Reset();
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error;
        uiRenderer = std::move(ui.renderer);
        world.Attach(game.Loop());
        auto backend = std::make_unique<engine::ScriptedInputBackend>();
        // The raw pointer is taken before the backend moves into the InputSystem, which owns it
        // from then on.
        script = backend.get();
        input = std::make_unique<engine::InputSystem>(game.Loop(), std::move(backend));
        engine::Settings::SetString("Language", "English");
        online.statistics = engine::OpenMemoryDatabase(queue.Poster());
        engine::Settings::SetString("StoreName", "CORNER MART");
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        // Registered before the load, because the load is what reports the built scene. Without it
        // `store` would stay empty and the player lookup below would have no body to ask.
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
        manager = StoreManager::Instance();
        ASSERT_NE(manager, nullptr);
        player = store.player.body->GetComponent<PlayerController>();
    }
    // The scene is cleared while the physics world is still attached to the loop, and the UI
    // renderer is released while the suite's window is still open.
    void TearDown() override {
        ActionBlocking::SetSource({});
        game.Scene().Clear();
        world.Detach();
        uiRenderer.reset();
    }

    // Fills shelves with products from their unit's own section. `keep` gets a shelf's index and
    // the unit's shelf count and decides whether to fill it; left empty, it lets all shelves
    // through.
    void Stock(const std::function<bool(int shelf, int count)>& keep = {}) {
        DataManager& data = *DataManager::Instance();
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>()) {
            std::vector<std::shared_ptr<const Product>> fitting;
            // Ids are probed one by one; an id without a product gives null and is passed over.
            for (std::int32_t id = 1; id <= 40; ++id)
                if (auto product = data.GetProductById(id);
                    product && product->Section() == unit->Section())
                    fitting.push_back(product);
            // Also keeps the modulo below from dividing by zero.
            if (fitting.empty())
                continue;
            const int count = static_cast<int>(unit->Shelves().size());
            for (int i = 0; i < count; ++i)
                if (Shelf* shelf = unit->Shelves()[static_cast<std::size_t>(i)].Get();
                    shelf && (!keep || keep(i, count))) {
                    // Products repeat when a unit has more shelves than fitting products: with
                    // three products, shelves 0 to 4 get products 0, 1, 2, 0, 1.
                    shelf->RestoreProducts(fitting[static_cast<std::size_t>(i) % fitting.size()],
                                           40);
                    shelf->UpdateInfoText();  // restored after the shelf started
                }
        }
    }
    void Open() {
        store.storeSign->GetComponent<StoreSign>()->Interact(*player);
        game.Advance(0.6f);
    }
    void Serve() {
        CheckoutCounter* counter = store.checkout.counter->GetComponent<CheckoutCounter>();
        if (counter->CurrentState() != CheckoutCounter::State::Scanning)
            return;
        if (Customer* customer = counter->CurrentCustomer())
            customer->Inventory().clear();
        counter->SetCurrentState(CheckoutCounter::State::Standby);
    }
    // Stands the player at feet, turned by yaw, and pitches the view through its look input.
    void Look(const glm::vec3& feet, float yaw, float pitch) {
        player->GetTransform().SetPosition(feet);
        player->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        // The controller turns the pitch by minus the axis times lookSpeed, so the needed change
        // is divided back into an axis value. From pitch 0 to 10 with a lookSpeed of 2, the axis
        // is -5.
        engine::Input::SetVirtualAxis("Mouse Y",
                                      -(pitch - player->RotationX()) / player->lookSpeed);
        game.Step(1);
        // Left at its value, the axis would turn the view again in the next frame.
        engine::Input::SetVirtualAxis("Mouse Y", 0.0f);
        game.Step(1);
    }
    // Looks from feet at a point [world m].
    void LookAt(const glm::vec3& feet, const glm::vec3& target) {
        // The eye is taken to be 1.65 m above the feet, so callers pass a point on the floor.
        const glm::vec3 eye = feet + glm::vec3(0.0f, 1.65f, 0.0f);
        const glm::vec3 to = target - eye;
        // Yaw is measured from +z towards +x: a target straight along +z gives 0 degrees, one
        // along +x gives 90.
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        // Positive pitch looks down: a target 1 m below the eye and 1 m away on the level gives 45
        // degrees.
        const float pitch = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
        Look(feet, yaw, pitch);
    }
    // Finds the first customer more than 35 % into the named animation, so the picture does not
    // catch the arm just setting off. Returns null if there is none, which lets callers use it as
    // a step condition.
    Customer* Reaching(const char* state) {
        for (Customer* customer : manager->Customers())
            if (auto* animator = customer->GetSceneObject().GetComponent<engine::Animator>();
                animator && animator->IsInState(0, state) && animator->NormalizedTime(0) > 0.35f)
                return customer;
        return nullptr;
    }
    void Click(const glm::vec2 at) {
        // Press and release go on the next two frames, so the UI sees them apart. At frame 100 the
        // button goes down at 101 and up at 102, and the three steps run past both.
        const int frame = script->Frame() + 1;
        script->AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
        game.Step(3);
    }
    // The note or card the customer at the counter holds out, once it shows.
    engine::SceneObject* HeldPayment(const CheckoutCounter& counter, const bool cash) {
        Customer* customer = counter.CurrentCustomer();
        auto* hands =
            customer ? customer->GetSceneObject().GetComponent<HandAttachments>() : nullptr;
        engine::SceneObject* held = hands ? (cash ? hands->Cash() : hands->Card()) : nullptr;
        // Waits up to 180 steps of 1/60 s, three seconds, for the hand to show the payment. A
        // missing customer, missing hands or running out of time all end in null.
        if (!held || !game.StepUntil([&] { return held->ActiveInHierarchy(); }, 180, 1.0f / 60.0f))
            return nullptr;
        return held;
    }
    engine::Image Shoot(const std::string& name) {
        return testing_support::ShootScenePicture(game, *uiRenderer, width, height,
                                                  QUORVANE_SCREENSHOT_DIR, name);
    }

    // Declared first because the members below are built on its loop; members are destroyed in
    // reverse, so it also outlives them.
    testing_support::HeadlessGame game{77};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::InputSystem> input;
    // Borrowed from `input`, which owns the backend.
    engine::ScriptedInputBackend* script = nullptr;
    engine::AudioSystem audio{engine::AudioDevice::OpenLoopback(), game.Loop()};
    engine::MainThreadQueue queue{game.Loop()};
    OnlineServices online{queue.Poster()};
    engine::EventSystem events;
    std::unique_ptr<engine::UiRenderer> uiRenderer;
    SoundBank sounds;
    TemplateLibrary library{TemplateCatalog::Load()};
    // A copy of the record the hook delivers during loading. Its objects belong to the scene, as
    // do the manager and player below, so none of them may be used after TearDown clears it.
    StoreScene store;
    StoreManager* manager = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(StoreDayPictures, CustomersInTheAisleAndTheLineAtTheCounter) {
    Stock();
    Open();
    // The limit counts steps: 200 * 60 steps of 1/60 s give the customers 200 seconds of game time
    // to arrive.
    ASSERT_TRUE(
        game.StepUntil([&] { return manager->Customers().size() >= 4; }, 200 * 60, 1.0f / 60.0f));
    // The fourth customer has only just come in, so the group gets 20 more seconds to spread
    // through the shop.
    game.Advance(20.0f, 1.0f / 60.0f);
    LookAt({-5.5f, 0.0f, 1.2f}, {0.0f, 1.0f, 6.0f});
    Shoot("storeday_aisle");
    ASSERT_TRUE(game.StepUntil([&] { return manager->LiningCustomers().size() >= 3; }, 200 * 60,
                               1.0f / 60.0f));
    game.Advance(6.0f, 1.0f / 60.0f);
    // Aims beside the counter rather than at it, so that the waiting line fills the frame.
    LookAt({0.2f, 0.0f, 5.6f},
           store.checkout.counter->GetTransform().Position() + glm::vec3(-1.0f, 0.9f, 0.8f));
    Shoot("storeday_queue");
}

TEST_F(StoreDayPictures, ACustomerReachingForATopAndOneForABottomShelf) {
    // The designer's top shelves stand at 1.45 m at most, under the 1.5 m of the high
    // reach: a customer reaches for them with the medium one.
    for (const auto& shot : {std::pair{"ReachMedium", "storeday_reach_top_shelf"},
                             std::pair{"ReachLow", "storeday_reach_bottom_shelf"}}) {
        const char* state = shot.first;
        const char* name = shot.second;
        const bool high = std::string(state) == "ReachMedium";
        // One shelf per unit is stocked, so whoever buys has to reach to that height: with five
        // shelves, index 4 for the top picture and index 0 for the bottom one.
        Stock([high](int shelf, int count) { return high ? shelf == count - 1 : shelf == 0; });
        // The second round goes on in the same game, where the shop is already open.
        if (!manager->IsOpen())
            Open();
        Customer* reaching = nullptr;
        ASSERT_TRUE(game.StepUntil([&] { return (reaching = Reaching(state)) != nullptr; },
                                   300 * 60, 1.0f / 60.0f))
            << state;
        const glm::vec3 at = reaching->GetTransform().Position();
        // The camera stands 1.6 m to the customer's right and 1.4 m behind, so the body does not
        // hide the hand.
        const glm::vec3 side =
            reaching->GetTransform().Right() * 1.6f - reaching->GetTransform().Forward() * 1.4f;
        LookAt(at + side, at + glm::vec3(0.0f, high ? 1.4f : 0.6f, 0.0f) +
                              reaching->GetTransform().Forward() * 0.4f);
        Shoot(name);
        // Empties the shelves for the next round; goods left on top would still draw customers to
        // the wrong height. TakeProductModel hands over one model at a time until it returns null,
        // and the taker has to destroy it.
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
            for (const engine::Ref<Shelf>& shelf : unit->Shelves())
                if (shelf)
                    while (engine::SceneObject* item = shelf->TakeProductModel())
                        game.Scene().Destroy(*item);
    }
}

TEST_F(StoreDayPictures, AComplaintBubbleOverACustomer) {
    Stock();
    DataManager& data = *DataManager::Instance();
    // Prices are raised to 300 times the market figure before the shop opens, so the first
    // customers already meet them. The cast cuts off any fraction: 1.25 becomes 375.
    for (std::int32_t id = 1; id <= 40; ++id)
        if (auto product = data.GetProductById(id))
            data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{
                id, static_cast<std::int64_t>(
                        (product->MarketPrice() * money::Decimal::FromInt64(300)).ToDouble())}));
    Open();
    ChatBubble* bubble = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&] { return (bubble = game.Scene().FindObjectOfType<ChatBubble>()) != nullptr; }, 200 * 60,
        1.0f / 60.0f));
    Customer* speaker = nullptr;
    // The bubble was found without its owner, so the customers are searched for the one whose
    // current bubble it is.
    for (Customer* customer : game.Scene().FindObjectsOfType<Customer>())
        if (customer->CurrentChatBubble() == bubble)
            speaker = customer;
    ASSERT_NE(speaker, nullptr);
    const glm::vec3 at = speaker->GetTransform().Position();
    // Three metres behind the speaker and a little to the right, looking at head height.
    const glm::vec3 back =
        -speaker->GetTransform().Forward() * 3.0f + speaker->GetTransform().Right() * 0.8f;
    LookAt(at + back, at + glm::vec3(0.0f, 1.5f, 0.0f));
    Shoot("storeday_chat_bubble");
    // Checked after the picture, so the bubble cannot have faded before it was taken.
    EXPECT_TRUE(bubble->IsShowing());
}

TEST_F(StoreDayPictures, APriceTagCloseUp) {
    Stock();
    ShelvingUnit* unit = nullptr;
    for (ShelvingUnit* candidate : game.Scene().FindObjectsOfType<ShelvingUnit>())
        if (candidate->FurnitureID() == 2)  // the wide shelf
            unit = candidate;
    ASSERT_NE(unit, nullptr);
    Shelf* shelf = unit->Shelves().back().Get();
    // The unit's local +z in world space, so the camera ends up in front however the furniture is
    // turned.
    const glm::vec3 out = unit->GetTransform().TransformDirection({0.0f, 0.0f, 1.0f});
    const glm::vec3 tag = shelf->GetTransform().Position() + out * 0.3f;
    // Up crossed with the outward direction gives a level sideways one: for out = (0, 0, 1) it is
    // (1, 0, 0).
    const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), out);
    glm::vec3 feet = tag + out * 0.75f + right * 0.25f;
    // Back to the floor: LookAt adds the eye height itself, and the shelf's own height would
    // otherwise be added to it.
    feet.y = 0.0f;
    LookAt(feet, tag + glm::vec3(0.0f, 0.1f, 0.0f));  // the crosshair above the tag
    UIManager::Instance()->HideHint();                // the picture is of the tag, not of the hint
    game.Advance(1.1f, 1.0f / 60.0f);                 // past the store's fade from black
    Shoot("storeday_price_tag");
    EXPECT_NE(shelf->InfoText().find('$'), std::string::npos);
}

// Behind the counter: the laid-out items and the monitor from the cashier camera, the
// customer holding out the payment, the register's change short (red) then covered
// (green), and the card terminal with the sale's total keyed. Each hand-over is taken by a
// click on the note or card; customers are served until both ways of paying came up.
TEST_F(StoreDayPictures, TheCounterFromTheCashierCameraAndBothPaymentPanels) {
    Stock();
    Open();
    CheckoutCounter* counter = store.checkout.counter->GetComponent<CheckoutCounter>();
    CashRegister* cashRegister = game.Scene().FindObjectOfType<CashRegister>();
    PaymentTerminal* terminal = game.Scene().FindObjectOfType<PaymentTerminal>();
    ASSERT_TRUE(cashRegister && terminal);
    bool shotCash = false;
    bool shotCard = false;
    // How a customer pays is not chosen here, so up to eight sales are tried. A cash sale counts
    // only if its change has at least two pieces, which can take several customers.
    for (int sale = 0; sale < 8 && !(shotCash && shotCard); ++sale) {
        ASSERT_TRUE(game.StepUntil(
            [&] { return counter->CurrentState() == CheckoutCounter::State::Scanning; }, 300 * 60,
            1.0f / 60.0f));
        // The player takes the counter once, in the first sale, and stays there for the rest.
        if (sale == 0) {
            counter->Interact(*player);
            game.Advance(1.0f, 1.0f / 60.0f);
            ASSERT_NE(counter->FirstItem(), nullptr);
            Shoot("checkout_counter_items");
            counter->FirstItem()->Scan();
            game.Advance(0.5f, 1.0f / 60.0f);
            Shoot("checkout_counter_scanning");
            EXPECT_NE(counter->MonitorText().find("Total: $"), std::string::npos);
        }
        while (CheckoutItem* item = counter->FirstItem())
            item->Scan();
        // Read after the last scan, because scanning the final item is what moves the counter on
        // to payment. Anything other than CashPay is handled as a card.
        const bool cash = counter->CurrentState() == CheckoutCounter::State::CashPay;
        engine::SceneObject* held = HeldPayment(*counter, cash);
        ASSERT_NE(held, nullptr);
        game.Advance(0.8f, 1.0f / 60.0f);
        if (sale == 0)
            Shoot("checkout_customer_paying");
        // A point 5 cm along the held object's local z is projected to the screen, so the click
        // follows the hand wherever the animation has put it.
        const glm::vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(
            held->GetTransform().TransformPoint({0.0f, 0.0f, 0.05f}));
        Click({onScreen.x, onScreen.y});
        ASSERT_TRUE(game.StepUntil(
            [&] { return cash ? cashRegister->Slide().IsShown() : terminal->Slide().IsShown(); },
            60, 1.0f / 60.0f))
            << "the click on the " << (cash ? "note" : "card") << " took the hand-over";
        if (cash) {
            std::vector<std::int32_t> change;
            // The change in whole cents: 20.00 paid for 13.65 leaves 6.35, or 635. An amount that
            // does not convert counts as no change.
            auto cents = ((counter->CustomerMoney() - counter->TotalPrice()) *
                          money::Decimal::FromInt64(100))
                             .ToInt64()
                             .value_or(0);
            // Takes each denomination as often as it still fits, in list order. With 500, 100, 25
            // and 10 in the list, 635 would become one of each.
            for (const std::int32_t value : payment::denominations)
                for (; cents >= value; cents -= value)
                    change.push_back(value);
            // Two pieces are the least that can show a part payment: one drawn, one still owing.
            const bool picture = !shotCash && change.size() >= 2;
            // Draws all but the last piece. Writing i + 1 < size() keeps an empty list from
            // wrapping the unsigned size() - 1.
            for (std::size_t i = 0; i + 1 < change.size(); ++i)
                cashRegister->Draw(change[i]);
            game.Advance(0.4f, 1.0f / 60.0f);
            if (picture)
                Shoot("checkout_register_short");
            // A customer who pays the exact sum leaves nothing to draw, and the register is
            // confirmed as it is.
            if (!change.empty())
                cashRegister->Draw(change.back());
            game.Advance(0.4f, 1.0f / 60.0f);
            if (picture)
                Shoot("checkout_register_covered");
            shotCash = shotCash || picture;
            cashRegister->Confirm();
        } else {
            // Keyed one character at a time, decimal point included, as a player would press the
            // terminal's buttons.
            for (const char typed : counter->TotalPrice().ToString())
                terminal->Append(std::string(1, typed));
            game.Step(2);
            if (!shotCard)
                Shoot("checkout_card_terminal");
            EXPECT_EQ(terminal->DisplayText(), "$ " + counter->TotalPrice().ToString());
            shotCard = true;
            terminal->ConfirmAmount();
        }
        // The sale must close before the next round waits for Scanning, or that wait could meet
        // the same sale again. The limit is two seconds.
        ASSERT_TRUE(game.StepUntil(
            [&] { return counter->CurrentState() == CheckoutCounter::State::Standby; }, 120,
            1.0f / 60.0f));
    }
    EXPECT_TRUE(shotCash && shotCard);
}

// The hired cashier behind the counter, mid-way through passing an item over the scanner,
// seen from the customers' side.
TEST_F(StoreDayPictures, AHiredCashierScansBehindTheCounter) {
    Stock();
    CheckoutCounter* counter = store.checkout.counter->GetComponent<CheckoutCounter>();
    // Hired before the shop opens, so the first sale is already the cashier's.
    counter->SetHasCashier(true);
    Open();
    Cashier* cashier = game.Scene().FindObjectOfType<Cashier>();
    ASSERT_NE(cashier, nullptr);
    auto* figure = cashier->GetSceneObject().GetComponent<engine::Animator>();
    // Past 30 % of the clip the item is on its way over the scanner, not still being picked up.
    ASSERT_TRUE(game.StepUntil(
        [&] { return figure->IsInState(0, "Scanning") && figure->NormalizedTime(0) > 0.3f; },
        300 * 60, 1.0f / 60.0f));
    const glm::vec3 at = cashier->GetTransform().Position();
    // checkoutPoint is stored in the counter's own space, so it is carried into the world before
    // the camera is placed from it.
    const glm::vec3 front = counter->GetTransform().TransformPoint(counter->checkoutPoint);
    // From beside the customer, clear of its head.
    glm::vec3 away = front - at;
    // Flattened before normalising; a height difference would tilt the direction and shorten the
    // offsets on the floor.
    away.y = 0.0f;
    away = glm::normalize(away);
    const glm::vec3 side = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), away);
    glm::vec3 feet = front + away * 0.3f + side * 1.3f;
    feet.y = 0.0f;
    LookAt(feet, at + glm::vec3(0.0f, 1.1f, 0.0f));
    Shoot("checkout_cashier_scanning");
}

// A box of goods seen corner-on from a metre: both faces show the product's label.
TEST_F(StoreDayPictures, ABoxShowsItsProductOnItsSides) {
    Box* box = nullptr;
    // Keeps the first box that holds something, since an empty one has no product to show.
    for (Box* candidate : game.Scene().FindObjectsOfType<Box>())
        if (!box && candidate->Product() && candidate->Quantity() > 0)
            box = candidate;
    ASSERT_NE(box, nullptr);
    const glm::vec3 at = box->GetTransform().Position();
    const glm::vec3 corner = box->GetTransform().TransformDirection({1.0f, 0.0f, 1.0f});
    // The box's diagonal is levelled and normalised, so the camera stands 0.9 m off the corner
    // between two faces, even if the box lies tilted.
    glm::vec3 feet = at + glm::normalize(glm::vec3(corner.x, 0.0f, corner.z)) * 0.9f;
    feet.y = 0.0f;
    LookAt(feet, at + glm::vec3(0.0f, 0.15f, 0.0f));
    UIManager::Instance()->HideHint();
    game.Advance(1.1f, 1.0f / 60.0f);  // past the store's fade from black
    Shoot("storeday_box_label");
}

// From the far pavement in the morning sun: the shop front across the road and a car
// passing on its soft shadow.
TEST_F(StoreDayPictures, ACarPassingTheShopFrontOnItsShadowInTheSun) {
    // The view is set before the wait, because the car keeps moving and the picture has to be
    // taken the moment it arrives.
    LookAt({-8.0f, 0.0f, -14.0f}, {1.0f, 0.6f, -6.0f});
    Car* passing = nullptr;
    const bool came = game.StepUntil(
        [&] {
            // A car counts while its x lies between -0.5 and 2.5, which is within 1.5 m of the
            // point the camera looks at.
            for (Car* car : game.Scene().FindObjectsOfType<Car>())
                if (std::abs(car->GetTransform().Position().x - 1.0f) < 1.5f)
                    passing = car;
            return passing != nullptr;
        },
        60 * 30, 1.0f / 60.0f);
    ASSERT_TRUE(came) << "no car passed in half a minute";
    Shoot("storeday_street_car");
}

// Late in the evening the clock has switched the street lamps on and the signs glow; the
// shop's lamps light it from inside.
TEST_F(StoreDayPictures, TheShopFrontAtNightUnderItsStreetLamps) {
    TimeManager::Instance()->SetTime(21, 30);
    game.Advance(3.5f, 1.0f / 30.0f);  // the fog's fade to the night
    // Without this the loop below would pass on an empty list and prove nothing about the lamps.
    ASSERT_FALSE(store.nightLights.empty());
    for (const StoreScene::ObjectRef& lamp : store.nightLights)
        EXPECT_TRUE(lamp->ActiveSelf()) << lamp->Name();
    LookAt({-6.0f, 0.0f, -14.0f}, {0.0f, 1.6f, 0.0f});
    Shoot("storeday_front_night");
}

TEST_F(StoreDayPictures, TheRoofTitleFromTheStreetAndTheKeyboardOpenOnIt) {
    // Yaw 0 faces the shop along +z, and the negative pitch tilts the view up to the roof.
    Look({0.0f, 0.0f, -10.0f}, 0.0f, -10.0f);
    game.Advance(1.1f, 1.0f / 60.0f);  // past the store's fade from black
    Shoot("storeday_roof_title");
    store.storeTitle->GetComponent<StoreTitle>()->Interact(*player);
    game.Step(3);
    Shoot("storeday_roof_keyboard");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The price panel as a player opens it on a stocked shelf, three cents above the cost.
TEST_F(StoreDayPictures, ThePricePanelOverAShelf) {
    Stock();
    ShelvingUnit* unit = nullptr;
    for (ShelvingUnit* candidate : game.Scene().FindObjectsOfType<ShelvingUnit>())
        if (candidate->FurnitureID() == 1)
            unit = candidate;
    ASSERT_NE(unit, nullptr);
    // The third shelf from index 0; the unit must have at least three.
    Shelf& shelf = *unit->Shelves()[2];
    const glm::vec3 front = unit->Front();
    const glm::vec3 out = glm::normalize(front - unit->GetTransform().Position());
    // Standing 0.6 m further out than the unit's front point and looking straight at the shelf
    // makes it the player's target.
    LookAt(front + out * 0.6f, shelf.GetTransform().Position() + glm::vec3(0.0f, 0.12f, 0.0f));
    game.Advance(3.0f);  // the store's fade from black
    // The price action works on the shelf the player last looked at, so a wrong aim is caught here
    // and not as a picture of another shelf.
    ASSERT_EQ(player->LastShelf(), &shelf);
    UIManager* hud = UIManager::Instance();
    IActionUI* price = hud->ActionUI(ActionType::Price);
    ASSERT_NE(price, nullptr);
    // Raises the button's click event directly, so the picture does not depend on where the button
    // sits on screen.
    price->OnClick().Raise();
    game.Step(2);
    auto* panel = hud->ScreenAs<PriceCustomizer>(UIManager::Screen::PriceCustomizer);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    for (int i = 0; i < 3; ++i)
        panel->Parts().increaseButton->Press();
    game.Step(2);
    Shoot("price_customizer");
}

// The side room seen from the shop, closed off and then bought.
TEST_F(StoreDayPictures, TheSideRoomBeforeAndAfterItIsBought) {
    Stock();
    game.Advance(3.0f);
    // Both pictures use the same spot and target, so they differ only by what the purchase
    // changed.
    const glm::vec3 feet{-1.5f, 0.0f, 2.0f};
    const glm::vec3 target{-11.0f, 1.0f, 6.5f};
    LookAt(feet, target);
    Shoot("expansion_before");
    // The balance is set to exactly the unlock price, so the purchase has to succeed with nothing
    // to spare.
    DataManager::Instance()->SetPlayerMoney(money::Decimal(store.expansions[0]->UnlockPrice()));
    ASSERT_TRUE(manager->PurchaseExpansion());
    game.Step(2);
    LookAt(feet, target);
    Shoot("expansion_after");
    LookAt({-5.0f, 0.0f, 4.0f}, {-7.0f, 1.6f, 0.0f});
    Shoot("expansion_after_front_corner");  // where the divider met the shop window
}

}  // namespace
}  // namespace game
