// The store's day in the designer's store, headless, through the game's own assembly:
// the sign, spawning, the shelving-unit registry, the checkout line, customers asked to
// leave, unpaid goods at a save, and a whole seeded day with stocked shelves. The store's
// clock runs fast (ten game minutes a second) so that a day takes 84 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <glm/geometric.hpp>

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
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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
#include "game/core/game_config.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/customers/chat_bubble.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "game/player/entrance_door.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/services/audio_manager.h"
#include "game/services/online_services.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/store_title.h"
#include "game/store/virtual_keyboard.h"
#include "game/ui/action_blocking.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "lib/text/utf8.h"
#include "tests/support/headless_game.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

using money::Decimal;

// Shared ground for the store tests. Start loads the store scene and looks up its main objects;
// the other helpers then act as a player would, through clicks, aimed views and stepped frames,
// and read results back from the live objects. Each test calls Start itself, before any other
// helper, because the pointers below are null until then.
class StoreDay : public testing_support::StoreHarness {
protected:
    StoreDay() : StoreHarness(2024) {}

    // Returns void because the ASSERT macros need it. A failed one ends only this function, so the
    // checks come in the order in which later lines depend on them.
    void Start() {
        // The assembly is installed once per test, but Restart comes through here again, so a
        // second call skips straight to reloading the scene.
        if (!installed) {
            StoreLayoutResult layout = LoadStoreLayout();
            ASSERT_TRUE(layout.Ok());
            StoreGameOptions options;
            options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
            options.clockScale = 10.0f;
            InstallOnce(std::move(options));
        }
        // Drops the references to the previous scene's objects before the load, so that nothing
        // below can find a leftover from before a restart.
        store = {};
        game.Scene().LoadScene(storeSceneBuildIndex);
        // The lookups below read what the load and these first frames have put in place, so they
        // must come after them.
        game.Step(3);
        manager = StoreManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(store.player.body);
        player = store.player.body->GetComponent<PlayerController>();
        sign = store.storeSign ? store.storeSign->GetComponent<StoreSign>() : nullptr;
        ASSERT_NE(sign, nullptr);
        counter = store.checkout.counter->GetComponent<CheckoutCounter>();
        ASSERT_NE(counter, nullptr);
    }
    // Ends the session as leaving the game does and begins a new one. Quitting is announced while
    // the scene's objects still exist, and only then is the scene cleared. Start refreshes the
    // fixture's own pointers; a pointer a test took from the old scene must be looked up again.
    void Restart() {
        game.Scene().NotifyQuit();
        game.Scene().Clear();
        Start();
    }
    // Turns the sign as the player does.
    void UseSign() {
        sign->Interact(*player);
        // Outlasts the sign's turn. An Interact during the turn is ignored, so without this wait a
        // second UseSign straight after the first would do nothing.
        game.Advance(0.6f);
    }
    std::vector<ShelvingUnit*> Units() { return game.Scene().FindObjectsOfType<ShelvingUnit>(); }
    // Fills every shelf with a product of its unit's section.
    void Stock() {
        // Works unit by unit: it collects the products of the unit's section, then deals them over
        // the unit's shelves in turn.
        DataManager& data = *DataManager::Instance();
        for (ShelvingUnit* unit : Units()) {
            std::vector<std::shared_ptr<const Product>> fitting;
            for (std::int32_t id = 1; id <= 40; ++id)
                if (auto product = data.GetProductById(id);
                    product && product->Section() == unit->Section())
                    fitting.push_back(product);
            // A unit with no matching product stays empty. The check also keeps the remainder
            // below from dividing by zero.
            if (fitting.empty())
                continue;
            // Runs on over the unit's shelves and wraps: three fitting products on five shelves
            // are dealt as 0, 1, 2, 0, 1. Empty shelf references are passed over without using up
            // a product.
            std::size_t next = 0;
            for (const engine::Ref<Shelf>& shelf : unit->Shelves())
                if (shelf)
                    shelf->RestoreProducts(fitting[next++ % fitting.size()], 12);
        }
    }
    // Steps frames as a player plays them, closing any ad.
    bool PlayUntil(const std::function<bool()>& done, const int frames) {
        // The condition is tested before each frame and once more at the end, so one that already
        // holds costs no frame, and it must be harmless to ask repeatedly. A condition that is
        // always false simply plays the given number of frames.
        for (int frame = 0; frame < frames && !done(); ++frame) {
            game.Step(1);
            CloseAnyAd();
        }
        return done();
    }
    void Click(const glm::vec2 at) {
        // The script takes absolute frame numbers, so the press goes on the next frame and the
        // release on the one after. At frame 100 that is 101 and 102, and the three steps below
        // cover both and leave one frame for the game to react.
        const int frame = script->Frame() + 1;
        script->AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
        game.Step(3);
    }
    // Stands behind the counter, the crosshair on its top, and clicks it to work there.
    void WorkTheCounter() {
        // The aim is worked out from the eye, 1.65 above the feet, to a point 0.9 above the
        // counter's origin. The cashier's place gives the standing position, put down to floor
        // level.
        const glm::vec3 top = counter->GetTransform().Position() + glm::vec3(0.0f, 0.9f, 0.0f);
        glm::vec3 feet = store.checkout.cashier->GetTransform().Position();
        feet.y = 0.0f;
        const glm::vec3 to = top - (feet + glm::vec3(0.0f, 1.65f, 0.0f));
        // Yaw is measured from +z towards +x: a target straight along +z gives 0 degrees, one
        // along +x gives 90.
        player->GetTransform().SetEulerAngles({0.0f, glm::degrees(std::atan2(to.x, to.z)), 0.0f});
        player->GetTransform().SetPosition(feet);
        // Looking down is positive, hence the negated height. A target 0.75 below the eye and 0.75
        // away on the level gives 45 degrees.
        const float pitch = glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z)));
        // The pitch is reached through the look axis, as a mouse would do it, so the missing angle
        // is divided by the look speed and negated. From 0 to 30 degrees at a look speed of 2, the
        // axis is set to -15.
        engine::Input::SetVirtualAxis("Mouse Y",
                                      -(pitch - player->RotationX()) / player->lookSpeed);
        // The axis is held for exactly one frame and then zeroed; left on, it would turn the view
        // further with every frame.
        game.Step(1);
        engine::Input::SetVirtualAxis("Mouse Y", 0.0f);
        game.Step(2);
        Click({960.0f, 540.0f});
        game.Advance(1.0f);  // the view settles behind the counter
    }
    // Clicks every laid item where it shows; how many the clicks scanned.
    std::size_t ScanByClicks() {
        // Relies on the view behind the counter having settled, since each item's place on screen
        // is worked out from the main camera just before its click.
        std::size_t scanned = 0;
        while (CheckoutItem* item = counter->FirstItem()) {
            const glm::vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(
                item->GetTransform().Position() + glm::vec3(0.0f, 0.04f, 0.0f));
            Click({onScreen.x, onScreen.y});
            // The same item still being first means the click did not scan it. Stopping here
            // prevents an endless loop, and the lower count tells the caller. The pointer is only
            // compared, so it does not matter whether a scanned item still exists.
            if (counter->FirstItem() == item)
                break;
            ++scanned;
        }
        return scanned;
    }
    // Waits for the customer to hold the note or card out, clicks it, and waits for the
    // register or terminal to slide in.
    bool TapTheHandOver(const bool cash) {
        // With no customer at the counter, or one without hand attachments, there is nothing to
        // hold out and the result is false at once.
        Customer* customer = counter->CurrentCustomer();
        auto* hands =
            customer ? customer->GetSceneObject().GetComponent<HandAttachments>() : nullptr;
        engine::SceneObject* held = hands ? (cash ? hands->Cash() : hands->Card()) : nullptr;
        if (!held || !game.StepUntil([&] { return held->ActiveInHierarchy(); }, 3 * 50))
            return false;
        game.Advance(0.6f);  // the arm is out
        // The offset is in the held object's own space, so the point stays on the note or card
        // whichever way the hand is turned.
        const glm::vec3 onScreen = engine::Camera::Main()->WorldToScreenPoint(
            held->GetTransform().TransformPoint({0.0f, 0.0f, 0.05f}));
        Click({onScreen.x, onScreen.y});
        return game.StepUntil(
            [&] { return cash ? Register()->Slide().IsShown() : Terminal()->Slide().IsShown(); },
            2 * 50);
    }
    // Looked up on every call, so the answer stays right after a restart. The scene must hold at
    // least one register, because front() has no answer for an empty list; the same goes for the
    // terminal below.
    CashRegister* Register() { return game.Scene().FindObjectsOfType<CashRegister>().front(); }
    PaymentTerminal* Terminal() {
        return game.Scene().FindObjectsOfType<PaymentTerminal>().front();
    }
    // Clicks the centre of the panel's key of this name.
    void ClickKey(const engine::Component& panel, const std::string& name) {
        // Names must match the panel's children exactly; a missing one fails here with the name in
        // the message instead of clicking at nothing.
        engine::Transform* key = panel.GetTransform().Find(name);
        ASSERT_NE(key, nullptr) << name;
        Click(engine::RectTransform::Of(key->GetSceneObject()).ScreenRect().Center());
    }
    std::size_t CustomerCount() const { return manager->Customers().size(); }
    // A running count, so a test interested only in its own sounds takes a reading first and
    // compares the difference.
    int Played(AudioID id) const { return AudioManager::Instance()->TimesPlayed(id); }
    StoreTitle* Title() const { return store.storeTitle->GetComponent<StoreTitle>(); }
    VirtualKeyboard* Keyboard() const {
        return UIManager::Instance()->ScreenAs<VirtualKeyboard>(UIManager::Screen::VirtualKeyboard);
    }
    // The side indexes the array unchecked; the tests use 0 and 1, one for each leaf.
    EntranceDoor* Door(int side) const {
        return store.entranceDoors[static_cast<std::size_t>(side)]
            .leaf->GetComponent<EntranceDoor>();
    }

    // These point into the loaded scene without owning anything. They hold from one Start until
    // the scene is cleared, and the next Start sets them again.
    StoreManager* manager = nullptr;
    StoreSign* sign = nullptr;
    CheckoutCounter* counter = nullptr;
};

// Spawning is checked to be running first, so the empty store can only be put down to the closed
// sign and not to paused spawning.
TEST_F(StoreDay, WithTheSignClosedNoCustomerEverSpawnsAndOpenedTheNextAttemptSpawns) {
    Start();
    Stock();
    ASSERT_TRUE(manager->IsSpawning());
    EXPECT_EQ(AudioManager::Instance()->CurrentBGM(), sounds.StoreMusic())
        << "opening hours' music";
    // Sixty seconds are ten game hours on this clock, so many spawn attempts come and go. The
    // day's summary is checked as well, in case a customer had come and gone unseen.
    game.Advance(60.0f);
    EXPECT_EQ(CustomerCount(), 0u);
    EXPECT_EQ(DataManager::Instance()->Data().CurrentSummary->TotalCustomers, 0);

    UseSign();
    EXPECT_TRUE(manager->IsOpen());
    // The longest wait between attempts is the configuration's maximum.
    EXPECT_TRUE(game.StepUntil([&] { return CustomerCount() == 1; }, 16 * 50));
}

TEST_F(StoreDay, CustomersSpawnUpToTheCapacityAndAFullStoreWaitsUntilOneLeaves) {
    Start();
    Stock();
    UseSign();
    const std::size_t capacity = static_cast<std::size_t>(manager->maxCustomers());
    ASSERT_EQ(capacity, 5u);
    // Nobody serves: the line only grows, and the store fills up.
    std::size_t most = 0;
    // 9000 frames, or three minutes at 50 frames a second. The limit is checked after every frame,
    // so even a brief overshoot fails, while the highest count afterwards proves that the store
    // really filled.
    for (int frame = 0; frame < 60 * 50 * 3; ++frame) {
        game.Step(1);
        most = std::max(most, CustomerCount());
        ASSERT_LE(CustomerCount(), capacity);
    }
    EXPECT_EQ(most, capacity);
}

// Takes every unit off the registry and opens the store, so the sign is not what holds customers
// back. Putting a single unit back is then enough for the first one to come.
TEST_F(StoreDay, AnEmptyRegistryPausesSpawning) {
    Start();
    Stock();
    for (ShelvingUnit* unit : Units())
        manager->UnregisterShelvingUnit(*unit);
    UseSign();
    game.Advance(60.0f);
    EXPECT_EQ(CustomerCount(), 0u);

    ShelvingUnit* unit = Units().front();
    // Validation registers a unit that stands inside the store and drops one that does not; the
    // next test uses the second half of that.
    manager->ValidateShelvingUnit(*unit);
    EXPECT_TRUE(game.StepUntil([&] { return CustomerCount() == 1; }, 16 * 50));
}

TEST_F(StoreDay, AUnitOutsideTheStoreIsNeverOffered) {
    Start();
    ShelvingUnit* outside = Units().front();
    // Moving the unit does not by itself settle its registration here; the validation that follows
    // does, from the unit's new position.
    outside->GetTransform().SetPosition(store.storeBounds.center + glm::vec3(0.0f, 0.0f, -40.0f));
    manager->ValidateShelvingUnit(*outside);
    EXPECT_FALSE(manager->IsRegistered(*outside));
    // One draw could miss the unit by luck, so many are taken.
    for (int draw = 0; draw < 500; ++draw)
        EXPECT_NE(manager->GetShelvingUnit(), outside);
}

TEST_F(StoreDay, ThreeCustomersQueueZeroOneTwoAndStepForwardAsTheFirstLeaves) {
    Start();
    Stock();
    UseSign();
    // Nobody serves until three stand in line.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            // The list can hold customers who have no settled place yet. Only a queue number below
            // the line's length counts, and the wait goes on until three have one.
            const auto line = manager->LiningCustomers();
            int placed = 0;
            for (const Customer* customer : line)
                placed += customer->QueueNumber() < static_cast<std::int32_t>(line.size()) ? 1 : 0;
            return line.size() >= 3 && placed >= 3;
        },
        84 * 50));
    std::vector<Customer*> line = manager->LiningCustomers();
    for (std::int32_t place = 0; place < 3; ++place)
        EXPECT_EQ(line[static_cast<std::size_t>(place)]->QueueNumber(), place);
    // Held as references that turn false once the customer is destroyed, so the condition below
    // can test them before use while the line moves.
    engine::Ref<Customer> second = line[1];
    engine::Ref<Customer> third = line[2];

    // Serving begins only now, so the places checked above cannot shift early. Once the first is
    // done, the second goes from 1 to 0 and the third from 2 to 1.
    counter->SetHasCashier(true);  // the cashier serves the first
    EXPECT_TRUE(game.StepUntil(
        [&] { return second && third && second->QueueNumber() == 0 && third->QueueNumber() == 1; },
        30 * 50));
    EXPECT_EQ(manager->LiningCustomers().front(), second.Get());
}

TEST_F(StoreDay, AskedToLeaveAnEmptyHandedCustomerWalksOutAndOneCarryingItemsQueues) {
    Start();
    Stock();
    UseSign();
    ASSERT_TRUE(game.StepUntil([&] { return CustomerCount() == 2; }, 40 * 50));
    engine::Ref<Customer> emptyHanded = manager->Customers()[0];
    engine::Ref<Customer> carrying = manager->Customers()[1];
    // Both inventories are forced, so the test has one customer of each kind whatever they had
    // picked up by now. Neither outcome then depends on the seed.
    emptyHanded->Inventory().clear();
    carrying->Inventory().push_back(DataManager::Instance()->GetProductById(2));
    ASSERT_EQ(emptyHanded->QueueNumber(), Customer::notQueued);

    UseSign();  // closed: everyone is asked to leave
    EXPECT_FALSE(manager->IsOpen());
    const auto customers = manager->Customers();
    EXPECT_EQ(std::count(customers.begin(), customers.end(), emptyHanded.Get()), 0)
        << "an empty-handed customer leaves the store's list at once";
    EXPECT_EQ(std::count(customers.begin(), customers.end(), carrying.Get()), 1);
    // The customer leaves the manager's list at once but the object lives on while it walks out;
    // the reference turns false only when it is destroyed.
    ASSERT_TRUE(game.StepUntil([&] { return !emptyHanded; }, 60 * 50)) << "walks out and goes";
    // Place 0 is expected because the other customer never joined the line.
    EXPECT_TRUE(game.StepUntil([&] { return carrying && carrying->QueueNumber() == 0; }, 60 * 50));
}

TEST_F(StoreDay, GoodsCustomersCarryAtASaveAreCreditedBackAtTheNextStart) {
    Start();
    Stock();
    DataManager& data = *DataManager::Instance();
    auto milk = data.GetProductById(1);
    auto cola = data.GetProductById(2);
    // Custom prices are kept in whole cents: 350 is 3.50 and 225 is 2.25, which together make the
    // 5.75 expected below.
    data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{1, 350}));
    data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{2, 225}));
    UseSign();
    ASSERT_TRUE(game.StepUntil([&] { return CustomerCount() == 2; }, 40 * 50));
    auto customers = manager->Customers();
    // Replaces whatever the two had already taken, so the value of the carried goods is known
    // exactly.
    customers[0]->Inventory() = {milk};
    customers[1]->Inventory() = {cola};
    const Decimal before = data.PlayerMoney();

    Restart();
    // The data manager is fetched anew, since the reference taken above belongs to the session
    // that has ended.
    EXPECT_EQ(DataManager::Instance()->PlayerMoney(),
              before + Decimal::FromInt64(575) / Decimal::FromInt64(100));
    // The carried value must be back at zero once credited, or a further start would pay it out
    // again.
    EXPECT_EQ(DataManager::Instance()->Data().UnpaidProductsValue, Decimal());
}

TEST_F(StoreDay, ThePriceDecisionFollowsTheSquareOfOneDraw) {
    Start();
    DataManager& data = *DataManager::Instance();
    const auto product = data.GetProductById(2);
    const Decimal market = product->MarketPrice();
    // Sets the price to the given multiple of the market price and returns the ratio actually
    // stored with the share of draws that accepted it.
    const auto acceptance = [&](const Decimal& factor) {
        const Decimal price = Decimal::Round(market * factor, 2);
        data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{
            2, static_cast<std::int64_t>((price * Decimal::FromInt64(100)).ToDouble())}));
        const Decimal stored = data.GetCustomProductPrice(*product);
        // The ratio comes from the stored price because rounding to cents shifts it: a market
        // price of 1.15 times 1.25 is 1.4375, stored as 1.44, a ratio of about 1.252.
        const double ratio = (stored / market).ToDouble();
        int accepted = 0;
        const int draws = 20000;
        for (int draw = 0; draw < draws; ++draw)
            accepted += Customer::IsWillingToBuy(*product, engine::Random::Value()) ? 1 : 0;
        return std::make_pair(ratio, static_cast<double>(accepted) / draws);
    };
    // At or below the market price every draw accepts. Above twice the market price none can, and
    // 2.05 keeps clear of that edge even after rounding.
    EXPECT_EQ(acceptance(Decimal::FromDouble(0.8)).second, 1.0);
    EXPECT_EQ(acceptance(Decimal::FromInt64(1)).second, 1.0);
    EXPECT_EQ(acceptance(Decimal::FromDouble(2.05)).second, 0.0);
    for (const double factor : {1.25, 1.5}) {
        const auto [ratio, share] = acceptance(Decimal::FromDouble(factor));
        // A draw accepts when its square reaches the ratio minus one. At 1.25 the root of 0.25 is
        // 0.5, so half accept; at 1.5 the root is about 0.707, so about 0.29 do. With 20000 draws
        // the chance error is near 0.0035, well inside the tolerance.
        EXPECT_NEAR(share, 1.0 - std::sqrt(ratio - 1.0), 0.02) << factor;
    }
}

// A whole seeded day with stocked shelves and a cashier serving: no two customers at one
// unit in any frame, and every customer either reaches the line or walks out.
TEST_F(StoreDay, OverAStockedDayEveryCustomerReachesTheLineOrLeavesAndNoneIsStuck) {
    Start();
    Stock();
    counter->SetHasCashier(true);
    UseSign();
    // What is remembered of one customer between frames: the last place it clearly moved from, the
    // seconds it has stood there, and whether it has ever been in line. The last stays set once
    // true, so each customer is counted in the queue once.
    struct Watch {
        glm::vec3 at{0.0f};
        double still = 0.0;
        bool queued = false;
    };
    // Holds the customers of the previous frame. Those who have gone are still keys here, so the
    // pointers are compared but never followed.
    std::map<const Customer*, Watch> watched;
    std::set<const Customer*> seen;
    std::set<const Customer*> entered;
    int queued = 0;
    int leftWithout = 0;
    int sharedUnits = 0;
    double longestStill = 0.0;
    const float frame = 0.02f;
    // Fourteen opening hours at ten game minutes a second make 84 seconds. The loop adds 30 more
    // for those still inside to finish.
    const double dayLength = 14.0 * 60.0 / 10.0;
    for (double t = 0.0; t < dayLength + 30.0; t += frame) {
        game.Step(1, frame);
        CloseAnyAd();
        std::set<const ShelvingUnit*> held;
        std::map<const Customer*, Watch> now;
        for (const Customer* customer : manager->Customers()) {
            // The set is new each frame, so a failed insert means that another customer already
            // holds this unit in the same frame.
            if (const ShelvingUnit* unit = customer->HeldShelvingUnit())
                sharedUnits += held.insert(unit).second ? 0 : 1;
            // A customer not seen before starts from its present position with no standing time.
            Watch watch = watched.count(customer) ? watched[customer]
                                                  : Watch{customer->GetTransform().Position()};
            const glm::vec3 position = customer->GetTransform().Position();
            const bool inLine = customer->QueueNumber() != Customer::notQueued;
            if (inLine && !watch.queued) {
                watch.queued = true;
                ++queued;
            }
            // The reference place moves only after 5 cm, so slow walking is not taken for
            // standing: at 2 cm a frame the third frame is 6 cm away and resets the time. Waiting
            // in line resets it too, since standing there is expected.
            if (glm::distance(position, watch.at) < 0.05f && !inLine) {
                watch.still += frame * 1.0;
            } else {
                watch.still = 0.0;
                watch.at = position;
            }
            longestStill = std::max(longestStill, watch.still);
            now[customer] = watch;
            seen.insert(customer);
            if (manager->IsWithinStore(position))
                entered.insert(customer);
        }
        // Someone in the last frame's list but not in this one has left. If they never queued,
        // they went without buying.
        for (const auto& [customer, watch] : watched)
            if (!now.count(customer) && !watch.queued)
                ++leftWithout;
        watched = std::move(now);
    }
    const int spawned = DataManager::Instance()->Data().CurrentSummary->TotalCustomers;
    std::printf(
        "day: %d spawned, %d reached the line, %d left without buying, %zu still in store, "
        "longest standing still outside the line %.1f s\n",
        spawned, queued, leftWithout, watched.size(), longestStill);
    EXPECT_GT(spawned, 5);
    // Those still on the street at closing time turn back before the door.
    EXPECT_EQ(AudioManager::Instance()->TimesPlayed(AudioID::Bell),
              static_cast<int>(entered.size()))
        << "one bell for each who came in";
    EXPECT_LE(static_cast<int>(entered.size()), spawned);
    EXPECT_EQ(sharedUnits, 0);
    EXPECT_LE(longestStill, 30.0);
    // Every customer must fall under exactly one heading: queued, left without queuing, or still
    // inside. Those inside who have queued would count twice and are taken off: 12 queued, 3 left
    // and 2 inside, 1 of them queued, gives 12 + 3 + 2 - 1 = 16.
    EXPECT_EQ(
        queued + leftWithout + static_cast<int>(watched.size()) -
            static_cast<int>(std::count_if(watched.begin(), watched.end(),
                                           [](const auto& entry) { return entry.second.queued; })),
        spawned);
    EXPECT_TRUE(manager->IsTodayEnded());
}

// The player, by scripted clicks only: uses the counter from the cashier's place and scans
// every item where it lies on screen; the last scan starts the payment.
TEST_F(StoreDay, ThePlayerUsesTheCounterAndScansEachItemByClickingIt) {
    Start();
    Stock();
    UseSign();
    ASSERT_TRUE(game.StepUntil(
        [&] { return counter->CurrentState() == CheckoutCounter::State::Scanning; }, 200 * 50));
    WorkTheCounter();
    ASSERT_EQ(player->CurrentState(), PlayerController::State::Working);
    // Read before the clicks, because scanning takes the items off the counter. Requiring more
    // than none keeps the comparison below from passing on an empty counter.
    const std::size_t laid = counter->ItemsOnCounter();
    ASSERT_GT(laid, 0u);
    EXPECT_EQ(ScanByClicks(), laid);
    EXPECT_TRUE(counter->CurrentState() == CheckoutCounter::State::CashPay ||
                counter->CurrentState() == CheckoutCounter::State::CardPay);
    EXPECT_EQ(Played(AudioID::Scanner), static_cast<int>(laid));
}

// Whole sales by clicks alone: the items, the note or card the customer holds out, then
// the register's notes and coins or the terminal's keys. Served until both ways of paying
// have come up; each books exactly the sale's total.
TEST_F(StoreDay, ThePlayerServesCashAndCardCustomersByClickingTheHandOverAndThePanels) {
    Start();
    Stock();
    UseSign();
    DataManager& data = *DataManager::Instance();
    bool servedCash = false;
    bool servedCard = false;
    // How a customer pays is not chosen here, so sales go on until both ways have come up, with
    // eight as the limit.
    for (int sale = 0; sale < 8 && !(servedCash && servedCard); ++sale) {
        ASSERT_TRUE(game.StepUntil(
            [&] { return counter->CurrentState() == CheckoutCounter::State::Scanning; }, 300 * 50))
            << "sale " << sale;
        // The player stays at work between sales, so the counter is normally taken only for the
        // first.
        if (player->CurrentState() != PlayerController::State::Working)
            WorkTheCounter();
        ScanByClicks();
        const bool cash = counter->CurrentState() == CheckoutCounter::State::CashPay;
        // Taken after the scans but before the payment, so the difference at the end is this sale
        // alone.
        const Decimal before = data.PlayerMoney();
        ASSERT_TRUE(TapTheHandOver(cash)) << "sale " << sale;
        const Decimal total = counter->TotalPrice();
        if (cash) {
            const Decimal change = counter->CustomerMoney() - total;
            auto cents = (change * Decimal::FromInt64(100)).ToInt64();
            ASSERT_TRUE(cents.has_value());
            // Clicks each value as often as it fits into what is left: 340 cents against a value
            // of 100 makes three clicks on "Money_100" and leaves 40 for the values after it.
            for (const std::int32_t value : payment::denominations)
                for (; *cents >= value; *cents -= value)
                    ClickKey(*Register(), "Money_" + std::to_string(value));
            ClickKey(*Register(), "Confirm");
            servedCash = true;
        } else {
            // Types the total character by character, the decimal point included, so the keys
            // needed are those of its written form: 12.5 presses "Key 1", "Key 2", "Key ." and
            // "Key 5".
            for (const char typed : total.ToString())
                ClickKey(*Terminal(), std::string("Key ") + typed);
            ClickKey(*Terminal(), "Confirm");
            servedCard = true;
        }
        ASSERT_TRUE(game.StepUntil(
            [&] { return counter->CurrentState() == CheckoutCounter::State::Standby; }, 5 * 50))
            << (cash ? "cash" : "card") << " sale of " << total.ToString() << " not accepted";
        // The balance grows by the price of the goods, not by the larger sum a cash customer may
        // have handed over.
        EXPECT_EQ(data.PlayerMoney(), before + total) << (cash ? "cash" : "card");
    }
    EXPECT_TRUE(servedCash);
    EXPECT_TRUE(servedCard);
}

// Each payment the cashier takes is counted once, and the fourth brings one interstitial.
TEST_F(StoreDay, TheCashiersFourthPaymentCallsTheAdOnce) {
    Start();
    Stock();
    counter->SetHasCashier(true);
    // Starts the stored count at three, so the very next payment is the fourth.
    engine::Settings::SetInt("ReceivePayment", 3);
    UseSign();
    // Counts calls by their trace in the log. A call may find an ad ready or not, and either
    // message counts.
    const auto adCalls = [&] {
        return std::count_if(game.Log().Entries().begin(), game.Log().Entries().end(),
                             [](const auto& entry) {
                                 return entry.text == "Interstitial ad is not ready yet." ||
                                        entry.text == "Interstitial ad full screen content opened.";
                             });
    };
    const auto before = adCalls();
    ASSERT_TRUE(
        PlayUntil([] { return engine::Settings::GetInt("ReceivePayment") == 4; }, 200 * 50));
    // Plays a few frames more so that a second, unwanted call would also be in the log before the
    // count. The fifth payment is then checked in the same way and must add none.
    PlayUntil([] { return false; }, 25);
    EXPECT_EQ(adCalls() - before, 1);
    ASSERT_TRUE(
        PlayUntil([] { return engine::Settings::GetInt("ReceivePayment") == 5; }, 200 * 50));
    PlayUntil([] { return false; }, 75);
    EXPECT_EQ(adCalls() - before, 1);
}

TEST_F(StoreDay, OverADayServedByTheCashierTheBalanceIsTheStartPlusSalesMinusPurchasesToTheCent) {
    Start();
    Stock();
    counter->SetHasCashier(true);
    DataManager& data = *DataManager::Instance();
    const Decimal start = data.PlayerMoney();
    const Decimal revenuesBefore = data.Data().CurrentSummary->TotalRevenues;
    UseSign();
    // Each sale as the customer lays it out, priced independently of the counter; the
    // cashier's figure passes each item over the scanner.
    auto* figure = game.Scene().FindObjectOfType<Cashier>() ? game.Scene()
                                                                  .FindObjectOfType<Cashier>()
                                                                  ->GetSceneObject()
                                                                  .GetComponent<engine::Animator>()
                                                            : nullptr;
    ASSERT_NE(figure, nullptr);
    Decimal sales;
    int served = 0;
    std::size_t items = 0;
    std::size_t scanMotions = 0;
    bool wasScanning = false;
    // The customer priced last. Laying out takes many frames, and this keeps the same sale from
    // being added on each of them.
    const Customer* pricing = nullptr;
    const double dayLength = 14.0 * 60.0 / 10.0;
    // Half-way through, a licence bought: a purchase among the sales.
    const License* bought = nullptr;
    // Takes the first licence not yet owned that costs something; a free one would leave the
    // balance unchanged and prove nothing.
    for (const auto& license : data.LicenseDB())
        if (!bought && !license->IsPurchased() && license->Price() > 0)
            bought = license.get();
    ASSERT_NE(bought, nullptr);
    const Decimal spendingBefore = data.Data().CurrentSummary->TotalSpending;
    Decimal purchases;
    for (double t = 0.0; t < dayLength + 40.0; t += 0.02) {
        game.Step(1, 0.02f);
        CloseAnyAd();
        // A sum still at zero doubles as the sign that nothing has been bought yet, which works
        // because the chosen licence has a price above zero.
        if (purchases == Decimal() && t >= dayLength / 2.0) {
            ASSERT_TRUE(manager->PurchaseLicense(*bought));
            purchases += Decimal(bought->Price());
        }
        const Customer* customer = counter->CurrentCustomer();
        // The basket is priced while it is being laid out, from the customer's own inventory and
        // the data manager's prices, so the counter's total plays no part in the expected figure.
        if (customer && customer != pricing &&
            counter->CurrentState() == CheckoutCounter::State::Placing) {
            pricing = customer;
            for (const auto& product : customer->Inventory())
                sales += data.GetCustomProductPrice(*product);
            items += customer->Inventory().size();
            ++served;
        }
        const bool scanning = figure->IsInState(0, "Scanning");
        // Counts only the change into the scanning state. A motion lasting twenty frames therefore
        // adds one, not twenty.
        scanMotions += scanning && !wasScanning ? 1 : 0;
        wasScanning = scanning;
    }
    // A sale may still be under way when the loop ends. Its basket is already in the expected sum,
    // so the books are compared only once the counter is idle again.
    ASSERT_TRUE(PlayUntil(
        [&] { return counter->CurrentState() == CheckoutCounter::State::Standby; }, 2000));
    std::printf("day with a cashier: %d customers served, %s booked\n", served,
                sales.ToString().c_str());
    EXPECT_GT(served, 2);
    // Decimal values are compared exactly, with no tolerance, so being a single cent out fails.
    EXPECT_EQ(data.PlayerMoney(), start + sales - purchases);
    EXPECT_EQ(data.Data().CurrentSummary->TotalRevenues - revenuesBefore, sales);
    EXPECT_EQ(data.Data().CurrentSummary->TotalSpending - spendingBefore, purchases);
    EXPECT_EQ(counter->ItemsOnCounter(), 0u);
    EXPECT_EQ(scanMotions, items);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(StoreDay, AClickOnTheSignOpensTheStoreAsAPlayerDoesIt) {
    Start();
    ASSERT_FALSE(manager->IsOpen());
    // From inside the shop, where the wall's interaction blocker must leave the sign free.
    AimAt(store.storeSign->GetTransform().Position(), {0.0f, 0.0f, 1.0f}, 1.0f);
    // Shows that the view's ray reaches the sign itself; otherwise the click below could fail for
    // want of aim rather than of response.
    ASSERT_EQ(player->LastInteractable(), sign);
    // No pointer position is given: the click goes to whatever the player is looking at.
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
    script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::Mouse0);
    game.Advance(0.6f);
    EXPECT_TRUE(sign->IsOpen());
    EXPECT_TRUE(manager->IsOpen());
}

TEST_F(StoreDay, ClicksReachTheDoorFromInsideAndTheRoofTitleFromTheStreet) {
    Start();
    const auto click = [this] {
        script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::Mouse0);
        game.Advance(0.6f);
    };
    // A leaf hangs on its hinge: its middle lies a quarter of the way to the other hinge.
    EntranceDoor* door = Door(1);
    const glm::vec3 hinge = door->GetTransform().Position();
    // With hinges 2 apart each leaf is 1 wide, so its middle lies 0.5 from its own hinge, a
    // quarter of the whole.
    const glm::vec3 middle = hinge + (Door(0)->GetTransform().Position() - hinge) * 0.25f;
    AimAt(middle + glm::vec3(0.0f, 1.1f, 0.0f), {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(player->LastInteractable(), door);
    click();
    EXPECT_TRUE(door->IsOpen());

    // The direction is reversed from the door's, which puts the player on the street side facing
    // the title.
    AimAt(store.storeTitle->GetTransform().Position(), {0.0f, 0.0f, -1.0f}, 1.8f);
    ASSERT_EQ(player->LastInteractable(), Title());
    click();
    EXPECT_TRUE(Keyboard()->IsOpen());
}

TEST_F(StoreDay, TheSignCannotBeUsedWhileItTurns) {
    Start();
    const int flips = Played(AudioID::Flip);
    // No frame passes between the two calls, so the second falls within the turn. Had it counted,
    // the store would be closed again and a second flip heard.
    sign->Interact(*player);
    sign->Interact(*player);  // during the turn
    EXPECT_TRUE(manager->IsOpen());
    EXPECT_EQ(Played(AudioID::Flip), flips + 1);
    game.Advance(0.6f);
    sign->Interact(*player);
    EXPECT_FALSE(manager->IsOpen());
}

TEST_F(StoreDay, TheDoorOpensSilentlyForACustomerAndThePlayerClosesBothLeavesWithOneSound) {
    Start();
    Stock();
    UseSign();
    ASSERT_FALSE(Door(0)->IsOpen());
    const int opened = Played(AudioID::EntranceOpen);
    ASSERT_TRUE(game.StepUntil([&] { return Door(0)->IsOpen() && Door(1)->IsOpen(); }, 40 * 50))
        << "the first customer walks into the closed door";
    // The count must not have moved: a customer pushing the door open makes no opening sound.
    EXPECT_EQ(Played(AudioID::EntranceOpen), opened);

    const int closed = Played(AudioID::EntranceClose);
    // Only one leaf is used, yet both must close, with a single sound between them.
    Door(1)->Interact(*player);
    game.Advance(0.6f);
    EXPECT_FALSE(Door(0)->IsOpen());
    EXPECT_FALSE(Door(1)->IsOpen());
    EXPECT_EQ(Played(AudioID::EntranceClose), closed + 1);
    EXPECT_TRUE(game.StepUntil([&] { return Door(0)->IsOpen() && Door(1)->IsOpen(); }, 60 * 50))
        << "the next customer to walk into the closed door opens it again";
}

TEST_F(StoreDay, TheRoofKeyboardTypesUpToTheLimitAndTheNewNameSurvivesARestart) {
    Start();
    StoreTitle* title = Title();
    VirtualKeyboard* keyboard = Keyboard();
    ASSERT_NE(keyboard, nullptr);
    title->Interact(*player);
    game.Step(1);
    EXPECT_TRUE(keyboard->IsOpen());
    EXPECT_TRUE(store.roofCamera->ActiveSelf());
    EXPECT_EQ(player->CurrentState(), PlayerController::State::Busy);

    while (!title->Name().empty())
        keyboard->Append("Back");
    // Read after the old name is cleared, so those deletions stay out of the count. Five keys and
    // two deletions make the seven expected below.
    const int clicks = Played(AudioID::Click);
    for (const char* key : {"Ş", "O", "K", "Space", "A"})
        keyboard->Append(key);
    EXPECT_EQ(title->Name(), "ŞOK A");
    keyboard->Append("Back");
    keyboard->Append("Back");
    EXPECT_EQ(title->Name(), "ŞOK");
    EXPECT_EQ(Played(AudioID::Click), clicks + 7);

    // The desktop's own keys type too, upper-cased in the player's language.
    engine::Settings::SetString("Language", "Turkish");
    script->AtFrame(script->Frame() + 1).Type(" marti");
    game.Step(2);
    EXPECT_EQ(title->Name(), "ŞOK MARTİ");
    // The name has 9 characters by now, so ten more would make 19; only six fit. Characters are
    // counted, not bytes, since Ş and İ take two bytes each in UTF-8.
    for (int key = 0; key < 10; ++key)
        keyboard->Append("X");
    EXPECT_EQ(text::CodePointCount(title->Name()), 15u) << "typing stops at the limit";

    keyboard->Append("Enter");
    game.Step(2);
    EXPECT_FALSE(keyboard->IsOpen());
    EXPECT_FALSE(store.roofCamera->ActiveSelf());
    EXPECT_EQ(player->CurrentState(), PlayerController::State::Free);

    // Copied out, because the restart destroys the title object it came from.
    const std::string renamed = title->Name();
    Restart();
    EXPECT_EQ(Title()->Name(), renamed);
}

TEST_F(StoreDay, ACustomerFindingOnlyDearGoodsComplainsInABubbleThatGoesAfterFiveSeconds) {
    Start();
    Stock();
    DataManager& data = *DataManager::Instance();
    // The market price times 300, in cents, is three times the market price: 2.00 becomes 600, or
    // 6.00. That is beyond the point where any draw accepts, so every customer is bound to refuse.
    for (std::int32_t id = 1; id <= 40; ++id)
        if (auto product = data.GetProductById(id))
            data.AddCustomProductPrice(std::make_shared<CustomPrice>(CustomPrice{
                id, static_cast<std::int64_t>(
                        (product->MarketPrice() * Decimal::FromInt64(300)).ToDouble())}));
    UseSign();
    ChatBubble* bubble = nullptr;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            bubble = game.Scene().FindObjectOfType<ChatBubble>();
            return bubble != nullptr;
        },
        60 * 50));
    // The reference tells later whether the bubble still exists, while the plain pointer may be
    // followed only as long as it does.
    engine::Ref<ChatBubble> shown = bubble;
    const std::string line = bubble->Chat();
    bool namesAProduct = false;
    for (std::int32_t id = 1; id <= 40; ++id)
        if (auto product = data.GetProductById(id))
            namesAProduct = namesAProduct || line.find(product->Name()) != std::string::npos;
    EXPECT_TRUE(namesAProduct) << line;
    // The placeholder must have been replaced by the product's name in the text shown.
    EXPECT_EQ(line.find("{product}"), std::string::npos);
    // Behind the player's back the bubble hides, and still goes after its time.
    // The speaker may be on its way out already, off the store's list.
    for (Customer* customer : game.Scene().FindObjectsOfType<Customer>())
        if (customer->CurrentChatBubble() == bubble) {
            const glm::vec3 at = customer->GetTransform().Position();
            // The player stands 2 behind the customer on the -z side and looks further along -z,
            // so the bubble is at the player's back.
            player->GetTransform().SetPosition(at + glm::vec3(0.0f, 0.0f, -2.0f));
            player->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // facing away
        }
    game.Step(2);
    EXPECT_FALSE(bubble->IsShowing());
    // The two waits bracket the five seconds: after about four the bubble must still exist though
    // hidden, and a little past five it must be gone.
    game.Advance(4.0f);
    EXPECT_TRUE(shown);
    game.Advance(1.2f);
    EXPECT_FALSE(shown) << "gone after its five seconds";
    const std::vector<Customer*> customers = manager->Customers();
    EXPECT_EQ(
        std::count_if(customers.begin(), customers.end(),
                      [](const Customer* customer) { return !customer->Inventory().empty(); }),
        0)
        << "nobody buys at three times the market price";
}

}  // namespace
}  // namespace game
