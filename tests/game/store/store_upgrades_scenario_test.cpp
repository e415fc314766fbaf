// What the store sells the player besides goods, in the designer's store through the
// game's own assembly: a licence, the expansion rooms (walls gone, navigation rebuilt,
// more customers, who shop in the new room), the cashier for a day and the cleaner. Every
// payment is the day's spending.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/navigation_surface.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/store_layout.h"
#include "game/content/store_scene.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/game_config.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/core/summary_data.h"
#include "game/customers/customer.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/services/audio_manager.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"
#include "game/store/time_manager.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"
#include "game/wiring/store_assembly.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

using money::Decimal;

class StoreUpgrades : public testing_support::StoreHarness {
protected:
    StoreUpgrades() : StoreHarness(77) {}

    // The designer's store with `extra` boxes beside its own, its clock ten game minutes a
    // second.
    void Start(const std::vector<BoxPlacement>& extra = {}) {
        if (!installed) {
            StoreLayoutResult layout = LoadStoreLayout();
            ASSERT_TRUE(layout.Ok());
            layout.layout.startingBoxes.insert(layout.layout.startingBoxes.end(), extra.begin(),
                                               extra.end());
            StoreGameOptions options;
            options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
            options.clockScale = 10.0f;
            InstallOnce(std::move(options));
        }
        // The handles of a previous scene are dropped before the load, so what the tests read from
        // `store` afterwards belongs to the new scene.
        store = {};
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(3);
        manager = StoreManager::Instance();
        ASSERT_NE(manager, nullptr);
        data = DataManager::Instance();
        ASSERT_NE(data, nullptr);
        counter = store.checkout.counter->GetComponent<CheckoutCounter>();
        ASSERT_NE(counter, nullptr);
    }
    // Plays quitting and coming back. The quit notice goes out while the scene's objects still
    // exist, and only then is the scene cleared. References to rooms, boxes or units taken before
    // this call must not be used after it, so look them up again.
    void Restart() {
        game.Scene().NotifyQuit();
        game.Scene().Clear();
        Start();
    }
    void SetMoney(const Decimal& amount) { data->SetPlayerMoney(amount); }
    // The running total of the current day. Tests compare it with a value read just before the
    // purchase, so earlier spending does not matter.
    Decimal Spending() const { return data->Data().CurrentSummary->TotalSpending; }
    int Played(AudioID id) const { return AudioManager::Instance()->TimesPlayed(id); }
    // The message line's text without its colour tag, and that colour ("" for none).
    std::string Line() const {
        // Searching backwards from position 0 is a starts-with test, so a '>' in an untagged
        // message cuts nothing off. "<color=#FF0000FF>Text" has its '>' at index 16, and the
        // result is what follows from index 17.
        const std::string text = UIManager::Instance()->Message()->Text();
        const std::size_t end = text.find('>');
        return text.rfind("<color=", 0) == 0 && end != std::string::npos ? text.substr(end + 1)
                                                                         : text;
    }
    std::string LineColour() const {
        const std::string text = UIManager::Instance()->Message()->Text();
        // The prefix "<color=#" is eight characters long, so the eight digits of red, green, blue
        // and alpha start at index 8.
        return text.rfind("<color=#", 0) == 0 ? text.substr(8, 8) : std::string();
    }
    // Finds the first licence that still has to be bought, or null when there is none. Licences
    // without products are passed over, because the loops over a licence's products would then
    // check nothing and the front() after the restart would have no element.
    std::shared_ptr<const License> UnownedLicense() const {
        for (const std::shared_ptr<const License>& license : data->LicenseDB())
            if (!license->IsOwnedByDefault() && !license->Products().empty() &&
                !license->IsPurchased())
                return license;
        return nullptr;
    }
    // Uses at(), so an index beyond the store's rooms throws instead of reading past the end.
    Expansion& Room(std::size_t index) const { return *store.expansions.at(index); }
    static engine::SceneObject& Child(Expansion& room, const std::string& name) {
        engine::Transform* child = room.GetTransform().Find(name);
        EXPECT_NE(child, nullptr) << name;
        return child->GetSceneObject();
    }
    std::vector<Box*> Boxes() { return game.Scene().FindObjectsOfType<Box>(); }

    StoreManager* manager = nullptr;
    DataManager* data = nullptr;
    CheckoutCounter* counter = nullptr;
};

// Tries the same purchase twice, one unit short and then with the exact price. The refused attempt
// must leave balance, licence and event untouched, which lets the second attempt start from a
// known state.
TEST_F(StoreUpgrades, ALicenceBoughtWithExactlyItsPriceLeavesNothingAndLicensesItsProducts) {
    Start();
    const std::shared_ptr<const License> license = UnownedLicense();
    ASSERT_NE(license, nullptr);
    for (const auto& product : license->Products())
        ASSERT_FALSE(data->IsLicensed(product->ProductID()));
    int announced = 0;
    // The subscription is kept in a local for the whole test, so the handler listens to both
    // attempts. No frame is stepped between the purchase and the check of `announced`, so the
    // event has to be raised inside PurchaseLicense itself.
    const engine::Subscription seen =
        manager->LicensePurchased().Subscribe([&](const License& bought) {
            EXPECT_EQ(&bought, license.get());
            // Announced once the products are the store's.
            EXPECT_TRUE(bought.IsPurchased());
            ++announced;
        });

    SetMoney(Decimal(license->Price() - 1));
    EXPECT_FALSE(manager->PurchaseLicense(*license));
    EXPECT_EQ(Line(), "You don't have enough money!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    EXPECT_EQ(data->PlayerMoney(), Decimal(license->Price() - 1));
    EXPECT_FALSE(license->IsPurchased());
    EXPECT_EQ(announced, 0);

    SetMoney(Decimal(license->Price()));
    const Decimal before = Spending();
    // Sounds are checked as a difference from this count, because the store may have played the
    // same one earlier.
    const int kachings = Played(AudioID::Kaching);
    EXPECT_TRUE(manager->PurchaseLicense(*license));
    EXPECT_EQ(data->PlayerMoney(), Decimal(0));
    EXPECT_EQ(Spending() - before, Decimal(license->Price()));
    EXPECT_TRUE(license->IsPurchased());
    for (const auto& product : license->Products())
        EXPECT_TRUE(product->HasLicense()) << product->Name();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Played(AudioID::Kaching), kachings + 1);

    // The licence is held through a shared pointer, so it can still be asked about its products
    // after the scene it was bought in has been cleared.
    Restart();
    EXPECT_TRUE(license->Products().front()->HasLicense()) << "kept in the save";
}

// Follows one room from purchase to use: the state before, the payment and its effects, a customer
// walking to a shelf inside, and the same room after a restart. Each part relies on the one before
// it.
TEST_F(StoreUpgrades, TheFirstRoomOpensTheStoreToItAndCustomersShopFromAShelfInIt) {
    Start();
    ASSERT_EQ(store.expansions.size(), 2u);
    Expansion& first = Room(0);
    engine::SceneObject& divider = Child(first, "Divider 1");
    engine::SceneObject& floor = Child(first, "Room Floor");
    ASSERT_TRUE(divider.ActiveSelf());
    ASSERT_FALSE(floor.ActiveSelf());
    ASSERT_EQ(manager->maxCustomers(), 5);
    ASSERT_TRUE(manager->IsCurrentExpansion(first));
    engine::NavigationSurface& surface = *store.navigationSurface;
    // A floor point inside the first room. With a search radius of 0.3 the surface must find
    // nothing here before the purchase and something after it, so the point shows whether the
    // navigation really grew.
    const glm::vec3 inRoom{-10.0f, 0.0f, 5.0f};
    EXPECT_FALSE(surface.SamplePosition(inRoom, 0.3f)) << "the room is lawn until bought";

    std::vector<std::int32_t> levels;
    const engine::Subscription seen = manager->ExpansionPurchased().Subscribe(
        [&](std::int32_t level) { levels.push_back(level); });
    SetMoney(Decimal(first.UnlockPrice()));
    const Decimal before = Spending();
    // Counted just before the purchase, so that the check below proves exactly one rebuild for it
    // and not one for every object that is switched on or off.
    const int builds = surface.BuildCount();
    const int construction = Played(AudioID::Construction);
    ASSERT_TRUE(manager->PurchaseExpansion());

    EXPECT_EQ(data->PlayerMoney(), Decimal(0));
    EXPECT_EQ(Spending() - before, Decimal(first.UnlockPrice()));
    EXPECT_EQ(data->Data().ExpansionLevel, 1);
    EXPECT_EQ(levels, std::vector<std::int32_t>{1});
    EXPECT_EQ(manager->maxCustomers(), 5 + first.AdditionalCustomers());
    EXPECT_TRUE(manager->IsExpansionPurchased(first));
    EXPECT_FALSE(manager->IsCurrentExpansion(first));
    EXPECT_TRUE(manager->IsCurrentExpansion(Room(1)));
    EXPECT_FALSE(manager->IsExpansionPurchased(Room(1)));
    EXPECT_FALSE(divider.ActiveSelf());
    EXPECT_TRUE(floor.ActiveSelf());
    EXPECT_EQ(surface.BuildCount(), builds + 1);
    EXPECT_EQ(Played(AudioID::Construction), construction + 1);
    EXPECT_TRUE(surface.SamplePosition(inRoom, 0.3f));
    // From the middle of the shop straight through where the wall stood.
    const std::vector<glm::vec3> path = surface.FindPath({-3.0f, 0.0f, 3.0f}, inRoom);
    // An empty path would have a length of 0 and pass the bound below, so it has to be ruled out
    // first.
    ASSERT_FALSE(path.empty());
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += glm::distance(path[i - 1], path[i]);
    // The straight line from (-3, 3) to (-10, 5) is the root of 49 + 4, about 7.3. A limit of 12
    // leaves room for bends around furniture but not for a long way round the old wall.
    EXPECT_LT(length, 12.0f);

    // The only unit customers may visit stands in the new room, facing the shop.
    std::vector<ShelvingUnit*> units = game.Scene().FindObjectsOfType<ShelvingUnit>();
    ASSERT_FALSE(units.empty());
    ShelvingUnit* moved = nullptr;
    for (ShelvingUnit* unit : units)
        if (!moved && unit->Section() == Section::Shelf)
            moved = unit;
    ASSERT_NE(moved, nullptr);
    // All units are taken off the manager's list, including the one to be moved. Only that one is
    // validated again below, so a customer has no other unit to choose.
    for (ShelvingUnit* unit : units)
        manager->UnregisterShelvingUnit(*unit);
    moved->GetTransform().SetPosition({-12.0f, 0.0f, 5.0f});
    moved->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    manager->ValidateShelvingUnit(*moved);
    ASSERT_TRUE(manager->IsRegistered(*moved));
    // The unit now stands somewhere else, so the surface is rebuilt before customers plan their
    // way to it.
    manager->UpdateNavMeshSurface();
    // Looks through ids 1 to 40 for the first product that belongs in this unit's section and puts
    // 12 of it on each of the unit's shelves. The break keeps later matches from replacing it.
    for (std::int32_t id = 1; id <= 40; ++id)
        if (auto product = data->GetProductById(id);
            product && product->Section() == moved->Section()) {
            for (const engine::Ref<Shelf>& shelf : moved->Shelves())
                shelf->RestoreProducts(product, 12);
            break;
        }

    // The store is opened the way a player does it, through the sign. The open state is asked for
    // only after 0.6 seconds have gone by.
    store.storeSign->GetComponent<StoreSign>()->Interact(
        *store.player.body->GetComponent<PlayerController>());
    game.Advance(0.6f);
    ASSERT_TRUE(manager->IsOpen());
    bool reached = false;
    // Gives up after 6000 frames, so a customer who never arrives fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 120 * 50 && !reached; ++frame) {
        game.Step(1);
        // Both conditions are needed. A customer who has only chosen the unit may still be far
        // away, and one who happens to pass its front may be heading elsewhere.
        for (Customer* customer : manager->Customers())
            if (customer->CurrentShelvingUnit() == moved &&
                glm::distance(customer->GetTransform().Position(), moved->Front()) < 1.2f)
                reached = true;
    }
    EXPECT_TRUE(reached) << "a customer at the unit in the new room";

    // Rooms are looked up again because `first`, `divider` and `floor` refer to the cleared scene.
    // The second room is checked as well, so that loading level 1 opens one room and not both.
    Restart();
    EXPECT_FALSE(Child(Room(0), "Divider 1").ActiveSelf()) << "the room stays open";
    EXPECT_TRUE(Child(Room(0), "Room Floor").ActiveSelf());
    EXPECT_TRUE(Child(Room(1), "Divider 1").ActiveSelf());
    EXPECT_EQ(manager->maxCustomers(), 5 + Room(0).AdditionalCustomers());
}

// One unit short of the price is the closest whole amount that must be refused. Everything the
// successful purchase changes is checked here for staying as it was, including the number of
// navigation builds.
TEST_F(StoreUpgrades, ARoomBeyondTheBalanceChangesNothing) {
    Start();
    SetMoney(Decimal(Room(0).UnlockPrice() - 1));
    const Decimal before = Spending();
    const int builds = store.navigationSurface->BuildCount();
    EXPECT_FALSE(manager->PurchaseExpansion());
    EXPECT_EQ(Line(), "You don't have enough money!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    EXPECT_EQ(data->Data().ExpansionLevel, 0);
    EXPECT_EQ(Spending(), before);
    EXPECT_TRUE(Child(Room(0), "Divider 1").ActiveSelf());
    EXPECT_EQ(store.navigationSurface->BuildCount(), builds);
    EXPECT_EQ(manager->maxCustomers(), 5);
}

TEST_F(StoreUpgrades, ACashierHiredTwiceIsPaidOnceAndAfterTheDayIsHiredAndPaidAgain) {
    Start();
    const std::int32_t cost = GameConfig::Instance()->CashierCost();
    // Money for three days, so the second request is refused because a cashier is already there
    // and not for lack of funds. A balance of two costs afterwards proves that only one was taken.
    SetMoney(Decimal(cost * 3));
    const Decimal before = Spending();
    manager->HireCashier();
    EXPECT_TRUE(counter->HasCashier());
    EXPECT_EQ(Line(), "Cashier hired successfully!");
    EXPECT_EQ(LineColour(), "FFFFFFFF") << "the line's own white";
    manager->HireCashier();
    EXPECT_EQ(Line(), "A cashier is already hired.");
    EXPECT_EQ(data->PlayerMoney(), Decimal(cost * 2));
    EXPECT_EQ(Spending() - before, Decimal(cost));

    // The day ends: the cashier serves the last customer carrying goods, then goes home
    // (one with empty hands leaves at closing time).
    for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
        for (std::int32_t id = 1; id <= 40; ++id)
            if (auto product = data->GetProductById(id);
                product && product->Section() == unit->Section()) {
                for (const engine::Ref<Shelf>& shelf : unit->Shelves())
                    shelf->RestoreProducts(product, 12);
                break;
            }
    store.storeSign->GetComponent<StoreSign>()->Interact(
        *store.player.body->GetComponent<PlayerController>());
    // The clock may only be moved to closing once somebody carries goods, because a customer with
    // empty hands leaves at closing time and would give the cashier nobody to serve.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            const std::vector<Customer*> inStore = manager->Customers();
            return std::any_of(inStore.begin(), inStore.end(),
                               [](const Customer* c) { return !c->Inventory().empty(); });
        },
        200 * 50));
    TimeManager::Instance()->SetTime(23, 30);
    game.Step(3);
    ASSERT_TRUE(manager->IsTodayEnded());
    EXPECT_TRUE(counter->HasCashier()) << "while a customer is in the store";
    ASSERT_TRUE(game.StepUntil([&] { return manager->Customers().empty(); }, 120 * 50));
    // One more frame after the last customer is gone gives the counter the chance to notice the
    // empty store before the cashier is expected to be away.
    game.Step(1);
    EXPECT_FALSE(counter->HasCashier());
    const Decimal afterTheDay = data->PlayerMoney();  // with the last customer's payment
    manager->HireCashier();
    EXPECT_TRUE(counter->HasCashier());
    EXPECT_EQ(data->PlayerMoney(), afterTheDay - Decimal(cost));
}

TEST_F(StoreUpgrades, ACashierBeyondTheBalanceIsRefusedInRed) {
    Start();
    const std::int32_t cost = GameConfig::Instance()->CashierCost();
    // One hundredth below the cost, so a cost of 50 would be met with 49.99. A comparison that
    // rounded to whole units would let this hire through.
    SetMoney(Decimal(cost) - Decimal::FromInt64(1) / Decimal(100));
    manager->HireCashier();
    EXPECT_FALSE(counter->HasCashier());
    EXPECT_EQ(Line(), "You don't have enough money!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    SetMoney(Decimal(cost));
    manager->HireCashier();
    EXPECT_TRUE(counter->HasCashier());
    EXPECT_EQ(data->PlayerMoney(), Decimal(0));
}

TEST_F(StoreUpgrades, TheCleanerTakesOnlyTheEmptyBoxesAndIsPaidOnce) {
    BoxPlacement empty;
    empty.productId = 2;
    empty.quantity = 0;
    empty.placement.position = {2.0f, 0.0f, 1.5f};
    BoxPlacement second = empty;
    second.placement.position = {3.0f, 0.0f, 1.5f};
    Start({empty, second});
    // Held as references and not as plain pointers, because a reference can be tested after its
    // box has been destroyed.
    std::vector<engine::Ref<Box>> kept;
    std::vector<engine::Ref<Box>> emptied;
    for (Box* box : Boxes())
        (box->Quantity() == 0 ? emptied : kept).emplace_back(*box);
    // Exactly the two added boxes are empty, which also shows that the designer's own boxes all
    // hold something.
    ASSERT_EQ(emptied.size(), 2u);
    ASSERT_FALSE(kept.empty());

    const std::int32_t cost = GameConfig::Instance()->CleanerCost();
    SetMoney(Decimal(cost));
    const Decimal before = Spending();
    const int kachings = Played(AudioID::Kaching);
    manager->HireCleaner();
    // The removal is looked at after a full frame, when the references to destroyed boxes test as
    // false.
    game.Step(1);
    EXPECT_EQ(Line(), "Cleaner hired successfully!");
    EXPECT_EQ(data->PlayerMoney(), Decimal(0));
    EXPECT_EQ(Spending() - before, Decimal(cost));
    EXPECT_EQ(Played(AudioID::Kaching), kachings + 1);
    for (const engine::Ref<Box>& box : emptied)
        EXPECT_FALSE(box) << "an empty box is gone";
    for (const engine::Ref<Box>& box : kept)
        EXPECT_TRUE(box) << "a box with items stays";

    // Nothing left to clean: nothing to pay.
    SetMoney(Decimal(cost));
    manager->HireCleaner();
    EXPECT_EQ(Line(), "Your store is already clean.");
    EXPECT_EQ(data->PlayerMoney(), Decimal(cost));
    for (const engine::Ref<Box>& box : kept)
        EXPECT_TRUE(box);
}

TEST_F(StoreUpgrades, TheCleanerBeyondTheBalanceLeavesTheBoxes) {
    BoxPlacement empty;
    empty.productId = 2;
    empty.quantity = 0;
    empty.placement.position = {2.0f, 0.0f, 1.5f};
    Start({empty});
    SetMoney(Decimal(GameConfig::Instance()->CleanerCost() - 1));
    // Counted after the store has started, so it covers the designer's boxes and the added empty
    // one. The same number after the refused hire means that none was taken.
    const std::size_t boxes = Boxes().size();
    manager->HireCleaner();
    game.Step(1);
    EXPECT_EQ(Line(), "You don't have enough money!");
    EXPECT_EQ(LineColour(), "FF0000FF");
    EXPECT_EQ(Boxes().size(), boxes);
}

TEST_F(StoreUpgrades, TheMessagesSpeakTurkishInATurkishGame) {
    // The language is set before Start, so the game is already Turkish when it is installed and
    // its scene is loaded.
    engine::Settings::SetString("Language", "Turkish");
    Start();
    SetMoney(Decimal(0));
    manager->HireCashier();
    EXPECT_EQ(Line(), "Yeterli paran yok!");
    // The balance is still zero here, yet the answer is the one for a clean store. Whether there
    // is an empty box is therefore decided before the money is looked at.
    manager->HireCleaner();
    EXPECT_EQ(Line(), "Mağazanız zaten temiz!");
    SetMoney(Decimal(GameConfig::Instance()->CashierCost()));
    manager->HireCashier();
    EXPECT_EQ(Line(), "Kasiyer başarıyla işe alındı!");
    manager->HireCashier();
    EXPECT_EQ(Line(), "Bir kasiyer işe alındı bile");
}

}  // namespace
}  // namespace game
