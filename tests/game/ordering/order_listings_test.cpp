// The order program's listings and cart in the assembled store: the texts they show,
// the amount steppers' bounds, the cart's order and totals, and the licence and expansion
// listings moving from unavailable to available to owned against a small stand-in for
// the store's upgrades.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/store_layout.h"
#include "game/core/data_manager.h"
#include "game/core/expansion.h"
#include "game/core/furniture_record.h"
#include "game/core/license.h"
#include "game/core/product.h"
#include "game/core/store_upgrades.h"
#include "game/ordering/cart.h"
#include "game/ordering/cart_item.h"
#include "game/ordering/expansion_listing.h"
#include "game/ordering/license_listing.h"
#include "game/ordering/listing_texts.h"
#include "game/ordering/pc.h"
#include "game/ordering/pc_monitor.h"
#include "game/ordering/product_listing.h"
#include "game/services/audio_manager.h"
#include "game/ui/ui_manager.h"
#include "tests/support/store_harness.h"

namespace game::listings_tests {
namespace {

TEST(ListingTexts, CategoryNamesReadAsWords) {
    // Each pair is the name as written in code and the label shown for it. FoodAndBeverages splits
    // at its capitals into three words and the middle one turns into an ampersand, while
    // Miscellaneous has no inner capital and comes back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FoodAndBeverages", "Food & Beverages"},
        {"PersonalCareAndHygiene", "Personal Care & Hygiene"},
        {"Miscellaneous", "Miscellaneous"},
        {"AndesCoffee", "Andes Coffee"},  // "And" only as a whole word
        {"HomeAndGarden", "Home & Garden"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(listing::CategoryLabel(name), shown) << name;
}

TEST(ListingTexts, TheCartTabCountsUnitsInColour) {
    EXPECT_EQ(listing::CartLabel(0), "Cart");
    // The colour tag is part of the expected text, so it is compared along with the count. With
    // nothing in the cart, both the tag and the bracketed number are left out.
    EXPECT_EQ(listing::CartLabel(3), "Cart<color=#FFB414> (3)");
}

// Only the id and the name are filled in, which is enough for the cart's order. The five
// characters "Item " before the number are what the order test cuts off again.
std::shared_ptr<const Product> Item(const std::int32_t id) {
    Product::Fields fields;
    fields.productId = id;
    fields.name = "Item " + std::to_string(id);
    return std::make_shared<const Product>(std::move(fields));
}

// Removed places are reused newest first. From a, b, c, removing b and adding d gives a, d, c.
// Removing a and then c leaves d alone. Then e takes the place of c, behind d, and the returning a
// takes its old place in front, giving a, d, e.
TEST(CartOrder, AnEntryAddedAfterARemovalTakesTheLastRemovedPlace) {
    const auto a = Item(1), b = Item(2), c = Item(3), d = Item(4), e = Item(5);
    Cart cart;
    cart.Add(a, 2);
    cart.Add(b, 1);
    cart.Add(c, 1);
    cart.Add(a, 3);
    // Adding a product that is already in the cart raises its count, 2 + 3 = 5, and makes no
    // second entry. The later order "143" confirms this, as product 1 appears once.
    EXPECT_EQ(cart.Count(*a), 5);
    cart.Remove(*b);
    cart.Add(d, 1);
    // The cart is captured by reference, so each call reads the order at that moment. "Item 4"
    // contributes "4", and the digits join into one string that is easy to compare.
    const auto names = [&] {
        std::string shown;
        for (const Cart::Entry& entry : cart.Entries())
            shown += entry.purchasable->Name().substr(5);
        return shown;
    };
    EXPECT_EQ(names(), "143");
    cart.Remove(*a);
    cart.Remove(*c);
    cart.Add(e, 1);
    EXPECT_EQ(names(), "45");
    cart.Add(a, 1);
    EXPECT_EQ(names(), "145");
    cart.Clear();
    EXPECT_TRUE(cart.Empty());
}

// The store's upgrades as the program sees them: licences and rooms bought from the
// balance, in list order.
class FakeUpgrades : public engine::Component, public IStoreUpgrades {
public:
    // Plain pointers to the store's own expansions, in buying order. Program() fills the list, and
    // appends to it on each call, so a test calls it once.
    std::vector<const Expansion*> rooms;
    // Splits the list in two: rooms before this index are owned, the room at this index is the one
    // for sale, and those after it must wait.
    std::size_t bought = 0;
    int hires = 0;

    // Refuses without changing anything when the balance is too small. Otherwise it takes the
    // price, licenses the products and only then raises the event, so a listener that looks at the
    // balance or the licensed products finds them already updated.
    bool PurchaseLicense(const License& license) override {
        DataManager& data = *DataManager::Instance();
        // A balance equal to the price is enough. The licence test relies on this by paying with
        // the exact amount and expecting zero left.
        if (data.PlayerMoney() < money::Decimal(license.Price()))
            return false;
        data.SetPlayerMoney(data.PlayerMoney() - money::Decimal(license.Price()));
        for (const auto& product : license.Products())
            data.Data().LicensedProducts->insert(product->ProductID());
        licenses.Raise(license);
        return true;
    }
    // Rooms are matched by address, not by content, so the program must ask about the same objects
    // that were put in the list. With one room bought, only the first entry answers true.
    bool IsExpansionPurchased(const Expansion& expansion) const override {
        for (std::size_t i = 0; i < bought; ++i)
            if (rooms[i] == &expansion)
                return true;
        return false;
    }
    bool IsCurrentExpansion(const Expansion& expansion) const override {
        // The bounds check comes first because, once the last room is bought, the index equals the
        // size of the list and no room is current.
        return bought < rooms.size() && rooms[bought] == &expansion;
    }
    // Buys whichever room is next, without looking at the balance or the level. The count goes up
    // before the event, so a listener asking about the following room already finds it current.
    // The event carries the new count, 1 after the first purchase.
    bool PurchaseExpansion() override {
        if (bought >= rooms.size())
            return false;
        ++bought;
        expansions.Raise(static_cast<std::int32_t>(bought));
        return true;
    }
    void HireCashier() override { ++hires; }
    void HireCleaner() override { ++hires; }
    engine::Event<const License&>& LicensePurchased() override { return licenses; }
    engine::Event<std::int32_t>& ExpansionPurchased() override { return expansions; }

private:
    engine::Event<const License&> licenses;
    engine::Event<std::int32_t> expansions;
};

class OrderListings : public testing_support::StoreHarness {
protected:
    void SetUp() override {
        engine::Settings::SetInt("Login", 1);
        StoreLayoutResult layout = LoadStoreLayout();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // layout, the HUD and the PC without checking them again.
        ASSERT_TRUE(layout.Ok());
        StoreGameOptions options;
        options.controlMode = ControlMode::PC;
        options.layout = std::make_shared<const StoreLayout>(std::move(layout.layout));
        InstallOnce(std::move(options));
        game.Scene().LoadScene(storeSceneBuildIndex);
        game.Step(3);
        hud = UIManager::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(PC::Instance(), nullptr);
        upgrades = &game.Scene().CreateObject("Upgrades").AddComponent<FakeUpgrades>();
    }
    // A second program on the HUD, wired to the stand-in upgrades.
    PCMonitor& Program() {
        // The HUD's own program screen is looked up only for its parent, so that the new panel
        // becomes its sibling under the same part of the interface.
        engine::SceneObject* screen =
            hud->ScreenAs<engine::SceneObject>(UIManager::Screen::PCMonitor);
        engine::SceneObject& panel =
            game.Scene().CreateObject("Test Program", screen->GetTransform().Parent());
        engine::RectTransform::Of(panel).Stretch();
        for (const auto& room : store.expansions)
            upgrades->rooms.push_back(room.Get());
        PCMonitor& monitor = PCMonitor::Build(panel);
        PCMonitor::Links links;
        links.hud = *hud;
        links.sounds = *AudioManager::Instance();
        links.upgrades = *upgrades;
        links.expansions = store.expansions;
        monitor.Wire(std::move(links));
        monitor.Start();
        panel.SetActive(true);  // its buttons are used only while it shows
        return monitor;
    }
    // A missing text reads as an empty string, so the comparison in the test fails with a readable
    // message and no null reference is followed.
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->GetText() : std::string();
    }
    // A button that does not exist counts as not shown, the same as one whose object is switched
    // off.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button && button->GetSceneObject().ActiveSelf();
    }
    DataManager& Data() { return *DataManager::Instance(); }

    UIManager* hud = nullptr;
    FakeUpgrades* upgrades = nullptr;
};

TEST_F(OrderListings, TheStepperStaysWithinOneAndTenAndClicksAtTheBounds) {
    PCMonitor& program = Program();
    ProductListing& listing = *program.ProductListings().front();
    const Product& product = *listing.GetProduct();
    EXPECT_EQ(TextOf(listing.Widgets().amountText), "Amount: 1");
    const AudioManager& audio = *AudioManager::Instance();
    // Earlier sounds are already in this count, so the test compares the difference and not the
    // total.
    const int clicks = audio.TimesPlayed(AudioID::Click);
    listing.Widgets().decreaseButton->Press();
    EXPECT_EQ(listing.Amount(), 1);
    EXPECT_EQ(audio.TimesPlayed(AudioID::Click), clicks + 1);
    // Twelve presses from 1 would reach 13, so the last three have to be held at the upper bound
    // of 10.
    for (int i = 0; i < 12; ++i)
        listing.Widgets().increaseButton->Press();
    EXPECT_EQ(listing.Amount(), 10);
    EXPECT_EQ(TextOf(listing.Widgets().amountText), "Amount: 10");
    // The listing sells whole boxes, so its price is the piece price times the pieces in a box. At
    // 1.50 a piece and 12 to a box, the price would read $18.00 and the total for ten boxes
    // $180.00.
    const money::Decimal box = product.Price() * money::Decimal(product.GetBoxQuantity());
    EXPECT_EQ(TextOf(listing.Widgets().totalText),
              text::Format("Total: ${0:N2}", box * money::Decimal(10)));
    EXPECT_EQ(TextOf(listing.Widgets().priceText), text::Format("Price: ${0:N2}", box));
    EXPECT_EQ(TextOf(listing.Widgets().quantityText),
              text::Format("<sprite=12> <size=30>{0} pack", product.GetBoxQuantity()));
}

TEST_F(OrderListings, TwiceTenBoxesMakeTwentyAndRemovingTheLastRowEmptiesTheTotals) {
    PCMonitor& program = Program();
    ProductListing& listing = *program.ProductListings().front();
    // The argument is a change and not the new amount: 1 + 9 = 10, the stepper's upper bound.
    listing.UpdateAmount(9, false);
    // Two presses put ten boxes each into one entry. The stepper's bound of ten applies to a
    // single listing and not to the cart, which holds twenty.
    listing.Widgets().addToCartButton->Press();
    listing.Widgets().addToCartButton->Press();
    const Product& product = *listing.GetProduct();
    const money::Decimal twenty =
        product.Price() * money::Decimal(product.GetBoxQuantity()) * money::Decimal(20);
    EXPECT_EQ(TextOf(program.Parts().cartLabel), "Cart<color=#FFB414> (20)");
    EXPECT_EQ(TextOf(program.Parts().totalPriceText), text::Format("Total: ${0:N2}", twenty));
    program.ToggleActiveScreen(static_cast<int>(PCMonitor::Tab::Cart));
    ASSERT_EQ(program.CartRows().size(), 1u);
    CartItem& row = *program.CartRows().front();
    EXPECT_EQ(TextOf(row.Parts().amountText), "20");
    EXPECT_EQ(TextOf(row.Parts().totalText), text::Format("${0:N2}", twenty));
    // The row is expected to be gone after the next step, so the reference to it must not be used
    // from here on.
    row.Parts().removeButton->Press();
    game.Step(1);
    EXPECT_TRUE(program.CartRows().empty());
    EXPECT_EQ(TextOf(program.Parts().cartLabel), "Cart");
    EXPECT_EQ(TextOf(program.Parts().totalPriceText), "Total: $0.00");
}

TEST_F(OrderListings, ALicenceBecomesAvailableOnLevelUpAndItsProductsAreListedOnPurchase) {
    PCMonitor& program = Program();
    program.ToggleActiveScreen(static_cast<int>(PCMonitor::Tab::Licenses));
    const std::vector<LicenseListing*> licences = program.LicenseListings();
    ASSERT_GE(licences.size(), 2u);
    LicenseListing& owned = *licences[0];
    EXPECT_EQ(TextOf(owned.Parts().requirementText), "You already own this license.");
    EXPECT_FALSE(Shown(owned.Parts().purchaseButton));

    LicenseListing& next = *licences[1];
    const License& licence = *next.GetLicense();
    // The test needs a licence above the current level. Without one the listing would never be in
    // its unavailable state, and the checks below would say nothing.
    ASSERT_GT(licence.Level(), Data().Data().CurrentLevel);
    EXPECT_EQ(TextOf(next.Parts().requirementText),
              text::Format("<color=red>UNAVAILABLE\nRequires Level {0}", licence.Level()));
    EXPECT_FALSE(next.Parts().purchaseButton->IsInteractable());

    // The level is written before the event is raised by hand, so a listing that reads the level
    // in its handler finds the new one.
    Data().Data().CurrentLevel = licence.Level();
    Data().OnLevelUp.Raise(licence.Level());
    EXPECT_EQ(TextOf(next.Parts().requirementText),
              text::Format("<color=green>AVAILABLE\nRequires Level {0}", licence.Level()));
    ASSERT_TRUE(next.Parts().purchaseButton->IsInteractable());

    const std::size_t before = program.ProductListings().size();
    // Exactly the price, so the purchase goes through and leaves a balance of zero.
    Data().SetPlayerMoney(money::Decimal(licence.Price()));
    next.Parts().purchaseButton->Press();
    EXPECT_EQ(Data().PlayerMoney(), money::Decimal());
    EXPECT_EQ(TextOf(next.Parts().requirementText), "You already own this license.");
    EXPECT_FALSE(Shown(next.Parts().purchaseButton));
    // The list is fetched again because the products were added after the earlier count. They come
    // after the old ones in the licence's own order: with 5 listings before and 3 new products,
    // they are at 5, 6 and 7.
    const std::vector<ProductListing*> listed = program.ProductListings();
    ASSERT_EQ(listed.size(), before + licence.Products().size());
    for (std::size_t i = 0; i < licence.Products().size(); ++i)
        EXPECT_EQ(listed[before + i]->GetProduct(), licence.Products()[i].get());
}

TEST_F(OrderListings, TheSecondRoomWaitsForTheFirstAndThenReEvaluatesItself) {
    ASSERT_GE(store.expansions.size(), 2u);
    // Set before the program starts, high enough that the level requirement is met and only the
    // buying order still holds the second room back.
    Data().Data().CurrentLevel = 99;
    PCMonitor& program = Program();
    program.ToggleActiveScreen(static_cast<int>(PCMonitor::Tab::Expansions));
    const std::vector<ExpansionListing*> rooms = program.ExpansionListings();
    ASSERT_EQ(rooms.size(), store.expansions.size());
    ExpansionListing& first = *rooms[0];
    ExpansionListing& second = *rooms[1];
    const std::string text = TextOf(second.Parts().requirementText);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. The heading is red while the level line is green, as that requirement is met.
    EXPECT_EQ(text.rfind("<color=red>UNAVAILABLE\n<color=green>Requires Level", 0), 0u) << text;
    EXPECT_NE(text.find("\n<color=red>Purchase previous expansion"), std::string::npos) << text;
    EXPECT_FALSE(second.Parts().purchaseButton->IsInteractable());
    const std::string description = TextOf(first.Parts().descriptionText);
    EXPECT_EQ(description.rfind("• Add more room to your store", 0), 0u) << description;

    ASSERT_TRUE(first.Parts().purchaseButton->IsInteractable());
    // Only the first room's button is pressed. The second listing has to change through the
    // purchase event, as nothing else touches it before it is checked.
    first.Parts().purchaseButton->Press();
    EXPECT_EQ(TextOf(first.Parts().requirementText), "You already own this expansion.");
    EXPECT_FALSE(Shown(first.Parts().purchaseButton));
    EXPECT_EQ(TextOf(second.Parts().requirementText).rfind("<color=green>AVAILABLE", 0), 0u);
    EXPECT_TRUE(second.Parts().purchaseButton->IsInteractable());
}

}  // namespace
}  // namespace game::listings_tests
