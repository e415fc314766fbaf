// The order computer in the designer's store, driven with scripted input: the player uses
// the computer, watches the program load on its monitor, clicks through the order
// program's tabs and listings, pays the cart from the balance and receives the boxes and
// furniture at the delivery point; what was paid for but not delivered when the player
// quits comes back as money at the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/checkout/checkout_counter.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/furniture_record.h"
#include "game/core/game_config.h"
#include "game/core/license.h"
#include "game/core/mission.h"
#include "game/core/mission_data.h"
#include "game/core/product.h"
#include "game/missions/mission_manager.h"
#include "game/ordering/cart_item.h"
#include "game/ordering/expansion_listing.h"
#include "game/ordering/furniture_listing.h"
#include "game/ordering/license_listing.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/product_listing.h"
#include "game/player/box.h"
#include "game/player/furniture.h"
#include "game/store/store_manager.h"
#include "game/ui/action_prompt.h"
#include "game/ui/action_ui.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"
#include "lib/text/format.h"
#include "tests/support/store_harness.h"

namespace game {
namespace {

using State = PlayerController::State;
using Tab = PCMonitor::Tab;

// Plays a customer of the in-game order program from the desk to the delivery. Start loads the
// store and finds the player, the computer and its program; UseComputer and WaitForProgram open
// the program, and the click, tab and scroll helpers work its widgets through scripted mouse
// input. An order travels from a listing to the cart, at checkout into the computer's queue, and
// from there into the scene as a box or a piece of furniture. Restart replaces the scene, so
// pointers to listings or scene objects from before it are no longer valid.
class OrderComputer : public testing_support::StoreHarness {
protected:
    void Start() {
        engine::Settings::SetInt("Login", 1);  // signed up: no first-run panels
        // The layout is read and the game installed only on the first start; a restart within a
        // test reuses both and just loads the scene again.
        if (!installed) {
            StoreLayoutResult layout = LoadStoreLayout();
            ASSERT_TRUE(layout.Ok());
            StoreGameOptions options;
            options.controlMode = ControlMode::PC;
            options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
            InstallOnce(std::move(options));
        }
        // Drops what still points into the previous scene before loading fills the structure anew.
        store = {};
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(3);
        ASSERT_TRUE(store.player.body);
        player = store.player.body->GetComponent<PlayerController>();
        hud = UIManager::Instance();
        pc = PC::Instance();
        // The program is looked up through the interface manager, so a missing manager gives a
        // null program and the checks below report it instead of crashing.
        program = hud ? hud->ScreenAs<PCMonitor>(UIManager::Screen::PCMonitor) : nullptr;
        ASSERT_NE(player, nullptr);
        ASSERT_NE(pc, nullptr);
        ASSERT_NE(program, nullptr);
    }
    // Quits (the game saves) and starts again in a fresh scene.
    void Restart() {
        // Quitting comes before clearing, because the save needs the managers that clearing
        // removes.
        game.Scene().NotifyQuit();
        game.Scene().Clear();
        Start();
    }
    DataManager& Data() { return *DataManager::Instance(); }

    // Walks up to the computer and uses it with the mouse, then waits out the loading bar.
    void UseComputer() {
        engine::Transform& desk = store.orderComputer.computer->GetTransform();
        // The computer's local z axis turned into world space, so the player ends up in front of
        // it however the designer has rotated the desk.
        const glm::vec3 front = desk.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        // Aims at a point 0.8 above the computer's origin from 1.1 in front of it.
        AimAt(desk.Position() + glm::vec3(0.0f, 0.8f, 0.0f), front, 1.1f);
        // Confirms that the aim has really found the computer; otherwise the click would go to
        // something else or to nothing.
        ASSERT_EQ(player->LastInteractable(), pc);
        script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 2).KeyUp(engine::KeyCode::Mouse0);
        game.Step(2);
        // Busy is reached while the bar is still loading. The program is not open yet, so a test
        // calls WaitForProgram before it clicks anything.
        ASSERT_EQ(player->CurrentState(), State::Busy);
    }
    void WaitForProgram() {
        // The limit of 400 frames turns a program that never opens into a failed test instead of
        // an endless wait.
        ASSERT_TRUE(game.StepUntil([&] { return program->IsOpen(); }, 400));
        game.Step(2);  // laid out
    }

    // A click of the mouse on a widget's middle, through the interface's input.
    void ClickOn(engine::SceneObject& widget) {
        const engine::UiRect rect = engine::RectTransform::Of(widget).ScreenRect();
        const glm::vec2 at{(rect.min.x + rect.max.x) * 0.5f, (rect.min.y + rect.max.y) * 0.5f};
        // Worked out once, so press and release are sure to land on successive frames. The pointer
        // moves in the same frame as the press, and the third frame stepped lets the click take
        // effect.
        const int frame = script->Frame() + 1;
        script->AtFrame(frame).PointerAt(at).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(frame + 1).KeyUp(engine::KeyCode::Mouse0);
        game.Step(3);
    }
    // Takes the program's widget references as they are stored. An unset one fails the test here
    // rather than being followed.
    template <class W>
    void ClickOn(const engine::Ref<W>& widget) {
        ASSERT_TRUE(widget);
        ClickOn(widget->GetSceneObject());
    }
    void OpenTab(const Tab tab) {
        // The tab's number is used both as the index of its button and as the number of its
        // screen, so the enum, the buttons and the screens must keep the same order.
        ClickOn(program->Parts().tabs[static_cast<std::size_t>(tab)]);
        ASSERT_EQ(program->ActiveScreen(), static_cast<int>(tab));
    }
    // Scrolls a list with the wheel until a row is fully inside it.
    void ScrollTo(const Tab tab, engine::SceneObject& row) {
        engine::ScrollList* list = program->Parts().lists[static_cast<std::size_t>(tab)].Get();
        ASSERT_NE(list, nullptr);
        const engine::UiRect view = engine::RectTransform::Of(list->GetSceneObject()).ScreenRect();
        const glm::vec2 middle{(view.min.x + view.max.x) * 0.5f, (view.min.y + view.max.y) * 0.5f};
        // The row's rectangle is read again on each turn, since the last wheel step has moved it.
        // After 200 steps without success the test fails instead of looping on.
        for (int i = 0; i < 200; ++i) {
            const engine::UiRect shown = engine::RectTransform::Of(row).ScreenRect();
            // Screen y grows downwards, so min is the top edge. A row taller than the list could
            // never meet both conditions.
            if (shown.min.y >= view.min.y && shown.max.y <= view.max.y)
                return;
            // The pointer rests on the list because the wheel acts on what lies under it. With a
            // view from 100 to 600, a row at 640 to 700 hangs out below and gets -1; a row at 40
            // to 100 begins above the view and gets 1.
            script->AtFrame(script->Frame() + 1)
                .PointerAt(middle)
                .Scroll({0.0f, shown.min.y < view.min.y ? 1.0f : -1.0f});
            game.Step(2);
        }
        FAIL() << "the row never came into view";
    }
    // A listing starts at one box, so clicksUp is the number of boxes beyond the first: 0 orders
    // one box and 2 orders three. The products tab has to be showing already, as this helper does
    // not open it.
    void AddToCart(ProductListing& listing, const int clicksUp) {
        ScrollTo(Tab::Products, listing.GetSceneObject());
        for (int i = 0; i < clicksUp; ++i)
            ClickOn(listing.Widgets().increaseButton);
        ClickOn(listing.Widgets().addToCartButton);
    }
    // Adds a single piece and expects the furniture tab to be open already.
    void AddToCart(FurnitureListing& listing) {
        ScrollTo(Tab::Furniture, listing.GetSceneObject());
        ClickOn(listing.Widgets().addToCartButton);
    }
    // Leaves the cart tab open; a test that wants to order more has to open a listing tab again.
    void CheckOut() {
        OpenTab(Tab::Cart);
        ClickOn(program->Parts().checkoutButton);
    }

    // Cuts a leading colour tag up to its '>' and returns other texts unchanged. The colour is
    // checked apart from the words, by LineIsRed.
    std::string Line() const {
        const std::string text = hud->Message()->Text();
        const std::size_t end = text.find('>');
        return text.rfind("<color=", 0) == 0 && end != std::string::npos ? text.substr(end + 1)
                                                                         : text;
    }
    // Matches only the start of the text, so a colour used later in the line does not count.
    bool LineIsRed() const { return hud->Message()->Text().rfind("<color=#FF0000", 0) == 0; }
    std::string TextOf(const engine::Ref<engine::Text>& text) const {
        return text ? text->GetText() : std::string();
    }

    // What has arrived since `before`, in the order it arrived.
    std::vector<engine::SceneObject*> Arrivals(const std::set<engine::SceneObject*>& before) {
        // Boxes are gathered before furniture, whatever the true order between the two kinds. The
        // last element is therefore the newest arrival only as long as no box arrives after a
        // piece of furniture.
        std::vector<engine::SceneObject*> made;
        for (Box* box : game.Scene().FindObjectsOfType<Box>())
            if (!before.count(&box->GetSceneObject()))
                made.push_back(&box->GetSceneObject());
        for (Furniture* piece : game.Scene().FindObjectsOfType<Furniture>())
            if (!before.count(&piece->GetSceneObject()))
                made.push_back(&piece->GetSceneObject());
        return made;
    }
    // Remembers the objects by address, so those that stand in the store from the beginning can be
    // told from deliveries.
    std::set<engine::SceneObject*> Present() {
        std::set<engine::SceneObject*> present;
        for (Box* box : game.Scene().FindObjectsOfType<Box>())
            present.insert(&box->GetSceneObject());
        for (Furniture* piece : game.Scene().FindObjectsOfType<Furniture>())
            present.insert(&piece->GetSceneObject());
        return present;
    }

    // Filled by Start and valid until the scene is cleared; a restart sets them again.
    UIManager* hud = nullptr;
    PC* pc = nullptr;
    PCMonitor* program = nullptr;
};

TEST_F(OrderComputer, TheMonitorLoadsTheProgramAndTheReturnActionLeavesIt) {
    Start();
    EXPECT_EQ(pc->MonitorText(), "<size=0.5>Standby...");
    UseComputer();
    EXPECT_TRUE(store.orderComputer.monitorCamera->ActiveSelf());
    // Half of the loading time, so about 25 of the bar's 50 marks should be set.
    game.Advance(1.0f);
    const std::string loading = pc->MonitorText();
    EXPECT_EQ(loading.rfind("Loading Order Program\nPlease wait...\n<mspace=0.1>[", 0), 0u)
        << loading;
    const std::size_t filled =
        static_cast<std::size_t>(std::count(loading.begin(), loading.end(), '|'));
    // Two marks of tolerance absorb the length of single frames. The widening to double avoids
    // comparing unsigned numbers.
    EXPECT_NEAR(static_cast<double>(filled), 25.0, 2.0);
    const std::size_t open = loading.find('[');
    // The text between the brackets. The tag before the bar contains no square bracket, so the
    // first '[' is the bar's own.
    const std::string bar = loading.substr(open + 1, loading.find(']') - open - 1);
    // With 25 marks the bar must read 25 strokes followed by 25 dots, which proves that the filled
    // part is in one piece at the left.
    EXPECT_EQ(bar, std::string(filled, '|') + std::string(50 - filled, '.'));
    EXPECT_FALSE(program->IsOpen());
    // 2.1 s in all, just past the end of the loading, with the full bar still on the monitor.
    game.Advance(1.1f);
    EXPECT_EQ(pc->MonitorText(), "Loading Order Program\nPlease wait...\n<mspace=0.1>[" +
                                     std::string(50, '|') + "]</mspace>\n100%");
    WaitForProgram();

    IActionUI* back = hud->ActionUI(ActionType::Return);
    ASSERT_NE(back, nullptr);
    // The key is taken from the prompt that the player sees, so the test holds if the action is
    // bound to another key.
    auto* prompt = dynamic_cast<ActionPrompt*>(back);
    ASSERT_NE(prompt, nullptr);
    script->AtFrame(script->Frame() + 1).KeyDown(prompt->Key());
    script->AtFrame(script->Frame() + 2).KeyUp(prompt->Key());
    game.Step(3);
    EXPECT_FALSE(program->IsOpen());
    EXPECT_EQ(player->CurrentState(), State::Free);
    EXPECT_FALSE(store.orderComputer.monitorCamera->ActiveSelf());
    EXPECT_EQ(pc->MonitorText(), "<size=0.5>Standby...");
}

TEST_F(OrderComputer, AnEmptyCartIsRefusedAndChangesNothing) {
    Start();
    // A balance above zero makes sure the refusal comes from the empty cart and not from a lack of
    // money.
    Data().SetPlayerMoney(money::Decimal(500));
    UseComputer();
    WaitForProgram();
    CheckOut();
    EXPECT_EQ(Line(), "Cart is empty. Add products or furnitures first.");
    EXPECT_TRUE(LineIsRed());
    EXPECT_EQ(Data().PlayerMoney(), money::Decimal(500));
    EXPECT_TRUE(pc->PurchaseOrders().empty());
}

// Two boxes of one product, one of another and one piece of furniture, paid with exactly
// the balance, arrive one at a time in the cart's order, each after its order time.
TEST_F(OrderComputer, ACartPaidWithExactlyTheBalanceIsDeliveredUnitByUnitInCartOrder) {
    Start();
    UseComputer();
    WaitForProgram();
    const std::vector<ProductListing*> products = program->ProductListings();
    const std::vector<FurnitureListing*> furniture = program->FurnitureListings();
    // With two listings or more, the first and the last are different products, which the cart
    // below relies on.
    ASSERT_GE(products.size(), 2u);
    ASSERT_FALSE(furniture.empty());
    ProductListing& first = *products.front();
    ProductListing& second = *products.back();  // scrolled to, at the end of the list
    FurnitureListing& piece = *furniture.front();

    AddToCart(first, 1);
    AddToCart(second, 0);
    OpenTab(Tab::Furniture);
    AddToCart(piece);
    OpenTab(Tab::Cart);
    ASSERT_EQ(program->CartRows().size(), 3u);
    // The label counts units and not rows: 2 + 1 + 1 = 4 units stand in 3 rows.
    EXPECT_EQ(TextOf(program->Parts().cartLabel), "Cart<color=#FFB414> (4)");

    const Product& a = *first.GetProduct();
    const Product& b = *second.GetProduct();
    const FurnitureRecord& f = *piece.GetFurniture();
    // A product's price is per piece, so a box costs the price times the box's quantity, and two
    // boxes twice that. Furniture has one price for the piece.
    const money::Decimal total = a.Price() * money::Decimal(a.GetBoxQuantity() * 2) +
                                 b.Price() * money::Decimal(b.GetBoxQuantity()) + f.Price();
    EXPECT_EQ(TextOf(program->Parts().totalPriceText), text::Format("Total: ${0:N2}", total));
    // With not a cent to spare, any rounding in the program's own sum would either refuse the
    // order or leave a remainder.
    Data().SetPlayerMoney(total);
    // Taken before paying, so whatever appears later must come from this order.
    const std::set<engine::SceneObject*> before = Present();

    ClickOn(program->Parts().checkoutButton);
    EXPECT_EQ(Line(), "Checkout successful!");
    EXPECT_FALSE(LineIsRed());
    EXPECT_EQ(Data().PlayerMoney(), money::Decimal());
    EXPECT_TRUE(pc->GetCart().Empty());
    EXPECT_EQ(TextOf(program->Parts().cartLabel), "Cart");
    // Two boxes of one product become two separate orders, since units are delivered one by one.
    EXPECT_EQ(pc->PurchaseOrders().size(), 4u);

    // Each unit after its own order time once it heads the queue.
    const std::vector<const IPurchasable*> expected = {&a, &a, &b, &f};
    float due = 0.0f;
    float waited = 0.0f;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The time since payment at which this unit is due. The order times add up because a
        // unit's time starts running only when the one before it has arrived.
        due += static_cast<float>(expected[i]->OrderTime());
        // Stops 0.3 s before the unit is due, then goes to 0.3 s after it. With order times of 5 s
        // the checks fall at 4.7 and 5.3, then at 9.7 and 10.3. The advance is the order time less
        // 0.6, so an order time has to be longer than that.
        game.Advance(due - 0.3f - waited);
        waited = due - 0.3f;
        EXPECT_EQ(Arrivals(before).size(), i) << "unit " << i << " came early";
        game.Advance(0.6f);
        waited += 0.6f;
        const std::vector<engine::SceneObject*> arrived = Arrivals(before);
        ASSERT_EQ(arrived.size(), i + 1) << "unit " << i << " is late";
        engine::SceneObject* last = arrived.back();
        // The cast tells products from furniture: a product must come as a filled box, anything
        // else as the ordered piece.
        if (const auto* product = dynamic_cast<const Product*>(expected[i])) {
            Box* box = last->GetComponent<Box>();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->Product());
            EXPECT_EQ(box->Product()->ProductID(), product->ProductID());
            EXPECT_EQ(box->Quantity(), product->GetBoxQuantity());
        } else {
            Furniture* delivered = last->GetComponent<Furniture>();
            ASSERT_NE(delivered, nullptr);
            EXPECT_EQ(delivered->FurnitureID(), f.FurnitureID());
            // The piece arrives with a physics body of its own.
            EXPECT_NE(last->GetComponent<engine::Rigidbody>(), nullptr);
        }
    }
    EXPECT_TRUE(pc->PurchaseOrders().empty());
    EXPECT_FALSE(pc->IsProcessing());
}

TEST_F(OrderComputer, NotEnoughMoneyLeavesTheBalanceAndTheCartAsTheyWere) {
    Start();
    UseComputer();
    WaitForProgram();
    ProductListing& listing = *program->ProductListings().front();
    AddToCart(listing, 2);
    const Product& product = *listing.GetProduct();
    // Two clicks above the starting box make three boxes.
    const money::Decimal total = product.Price() * money::Decimal(product.GetBoxQuantity() * 3);
    // One cent short. The cent is made by dividing decimals and not from a float, which could not
    // hold 0.01 exactly.
    const money::Decimal balance = total - money::Decimal(1) / money::Decimal(100);
    Data().SetPlayerMoney(balance);
    CheckOut();
    EXPECT_EQ(Line(), "You don't have enough money!");
    EXPECT_TRUE(LineIsRed());
    EXPECT_EQ(Data().PlayerMoney(), balance);
    // The cart keeps all three boxes, so the player can try again once there is more money.
    EXPECT_EQ(pc->GetCart().Count(product), 3);
    EXPECT_EQ(program->CartRows().size(), 1u);
    EXPECT_TRUE(pc->PurchaseOrders().empty());
}

TEST_F(OrderComputer, QuittingWithUndeliveredOrdersCreditsThemBackExactlyAtTheNextStart) {
    Start();
    UseComputer();
    WaitForProgram();
    ProductListing& listing = *program->ProductListings().front();
    AddToCart(listing, 2);
    const Product& product = *listing.GetProduct();
    const money::Decimal box = product.Price() * money::Decimal(product.GetBoxQuantity());
    // Three boxes and 7 more. If a box costs 20, the player has 67, is left with 7 after paying,
    // and starts again with 47 once two undelivered boxes are paid back.
    const money::Decimal start = box * money::Decimal(3) + money::Decimal(7);
    Data().SetPlayerMoney(start);
    CheckOut();
    ASSERT_EQ(Data().PlayerMoney(), money::Decimal(7));
    // Half a second past the first unit's time, so one box has arrived and two are still queued.
    // This needs an order time above half a second.
    game.Advance(static_cast<float>(product.OrderTime()) + 0.5f);  // one of three arrived
    ASSERT_EQ(pc->PurchaseOrders().size(), 2u);

    Restart();
    // Both amounts are plain values worked out before the restart, so they do not depend on the
    // old scene. The delivered box is not paid back.
    EXPECT_EQ(Data().PlayerMoney(), money::Decimal(7) + box * money::Decimal(2));
    // The amount owed must be cleared with the refund, or another start would pay it out again.
    EXPECT_EQ(Data().Data().PendingOrdersValue, money::Decimal());
    EXPECT_TRUE(pc->PurchaseOrders().empty());
}

// Through the store manager: the licence costs exactly the balance, and its products join
// the end of the product screen at once.
TEST_F(OrderComputer, ALicenceBoughtWithExactlyItsPriceListsItsProducts) {
    Start();
    UseComputer();
    WaitForProgram();
    OpenTab(Tab::Licenses);
    // The second listing is taken, one that the player does not own at the start.
    LicenseListing& listing = *program->LicenseListings()[1];
    const License& licence = *listing.GetLicense();
    // The level is raised by hand to what the licence asks for. Setting the value informs nobody,
    // so the event after it is what lets the listings react.
    Data().Data().CurrentLevel = licence.Level();
    Data().OnLevelUp.Raise(licence.Level());
    Data().SetPlayerMoney(money::Decimal(licence.Price()));
    const std::size_t before = program->ProductListings().size();
    ScrollTo(Tab::Licenses, listing.GetSceneObject());
    ClickOn(listing.Parts().purchaseButton);
    EXPECT_EQ(Data().PlayerMoney(), money::Decimal());
    EXPECT_EQ(TextOf(listing.Parts().requirementText), "You already own this license.");
    const std::vector<ProductListing*> listed = program->ProductListings();
    // The number must grow by exactly the licence's products, so a product listed twice or left
    // out would show.
    ASSERT_EQ(listed.size(), before + licence.Products().size());
    // The last listing must show the licence's last product, which confirms that the new ones were
    // added at the end and in order.
    EXPECT_EQ(listed.back()->GetProduct(), licence.Products().back().get());
}

// One ordered box is one unit of restocking for the mission on that product.
TEST_F(OrderComputer, APaidBoxCountsForTheMissionToRestockItsProduct) {
    Start();
    // Set before the program is used, so the purchase is measured against this mission.
    Data().Data().CurrentMission = std::make_shared<MissionData>(3);  // restock one Cola
    const Mission* mission = MissionManager::Instance()->GetCurrentMission();
    ASSERT_NE(mission, nullptr);
    // Checks the mission table's third entry first: if it were no longer a restocking mission, the
    // test would fail here with a clear cause.
    ASSERT_EQ(mission->goalType, Mission::Goal::Restock);
    UseComputer();
    WaitForProgram();
    ProductListing* target = nullptr;
    // The target is searched by id, as its place in the list is not fixed. It stays null if the
    // product is not on sale, and the assertion below reports that.
    for (ProductListing* listing : program->ProductListings())
        if (listing->GetProduct()->ProductID() == mission->targetId)
            target = listing;
    ASSERT_NE(target, nullptr);
    AddToCart(*target, 0);
    const Product& product = *target->GetProduct();
    Data().SetPlayerMoney(product.Price() * money::Decimal(product.GetBoxQuantity()));
    CheckOut();
    ASSERT_EQ(Line(), "Checkout successful!");
    // The progress rises by 1 for the box, however many pieces the box holds.
    EXPECT_EQ(Data().Data().CurrentMission->Progress, 1);
    EXPECT_TRUE(Data().Data().CurrentMission->IsComplete);
}

// The counter is kept over all runs; a refused checkout does not count.
TEST_F(OrderComputer, TheFourthPaidOrderBringsAnInterstitialASecondLater) {
    Start();
    // Three orders are already counted, so the next paid one is the fourth.
    engine::Settings::SetInt("CheckoutCount", 3);
    UseComputer();
    WaitForProgram();
    // Either message stands for one attempt to show the ad, so the test gives the same result
    // whether or not an ad has been loaded.
    const auto adCalls = [&] {
        return std::count_if(game.Log().Entries().begin(), game.Log().Entries().end(),
                             [](const auto& entry) {
                                 return entry.text == "Interstitial ad is not ready yet." ||
                                        entry.text == "Interstitial ad full screen content opened.";
                             });
    };
    // Attempts logged during the start are left out by comparing with this number.
    const auto before = adCalls();
    // The refused checkout leaves the count at 3. If it did count, the paid order would be the
    // fifth and the check for 4 below would fail.
    CheckOut();  // empty: refused
    EXPECT_EQ(engine::Settings::GetInt("CheckoutCount"), 3);

    OpenTab(Tab::Products);
    ProductListing& listing = *program->ProductListings().front();
    AddToCart(listing, 0);
    const Product& product = *listing.GetProduct();
    Data().SetPlayerMoney(product.Price() * money::Decimal(product.GetBoxQuantity()));
    CheckOut();
    ASSERT_EQ(Line(), "Checkout successful!");
    EXPECT_EQ(engine::Settings::GetInt("CheckoutCount"), 4);
    game.Advance(0.8f);
    // 0.8 s after paying, still short of the second that must pass before the ad.
    EXPECT_EQ(adCalls(), before);
    game.Step(20);  // frames, not game time: the game stands still under the ad
    EXPECT_EQ(adCalls(), before + 1);
}

// The staff and the first room bought by clicks on the program's own buttons, as a player
// does: each charged once, the cashier at the counter, the room's customers allowed in.
TEST_F(OrderComputer, StaffAndTheFirstRoomAreBoughtByClicksOnTheProgram) {
    Start();
    UseComputer();
    WaitForProgram();
    const GameConfig& config = *GameConfig::Instance();
    // Far more than the purchases should cost, so none is refused for lack of money and the exact
    // charges can be read off the balance.
    const money::Decimal start(10000);
    Data().SetPlayerMoney(start);
    OpenTab(Tab::Staff);
    ClickOn(program->Parts().hireCashierButton);
    // If the second click charged again, the balance below would be short by twice the cashier's
    // cost.
    ClickOn(program->Parts().hireCashierButton);  // already hired: nothing charged
    CheckoutCounter* counter = game.Scene().FindObjectOfType<CheckoutCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->HasCashier());
    EXPECT_EQ(Data().PlayerMoney(), start - money::Decimal(config.CashierCost()));

    StoreManager* manager = StoreManager::Instance();
    // Read before the purchase, so the room's extra customers can be checked as a difference.
    const std::int32_t capacity = manager->maxCustomers();
    OpenTab(Tab::Expansions);
    ExpansionListing& first = *program->ExpansionListings().front();
    const Expansion& room = *first.GetExpansion();
    // The room is offered only from a certain level, so the level is set and then announced, as
    // the listing would not notice the bare assignment.
    Data().Data().CurrentLevel = room.RequiredLevel();
    Data().OnLevelUp.Raise(room.RequiredLevel());
    // Taken after the cashier was paid for, which keeps the two charges apart.
    const money::Decimal before = Data().PlayerMoney();
    ScrollTo(Tab::Expansions, first.GetSceneObject());
    ClickOn(first.Parts().purchaseButton);
    EXPECT_EQ(Data().Data().ExpansionLevel, 1);
    EXPECT_EQ(Data().PlayerMoney(), before - money::Decimal(room.UnlockPrice()));
    EXPECT_EQ(manager->maxCustomers(), capacity + room.AdditionalCustomers());
}

}  // namespace
}  // namespace game
