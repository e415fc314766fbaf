// The catalog records' own rules: fitting items into containers in single precision,
// box quantities, market prices, the layer and vector helpers and the time spans.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "game/core/box_template.h"
#include "game/core/dialogue.h"
#include "game/core/expansion.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/product.h"
#include "game/core/time_range.h"
#include "game/core/vector3_extensions.h"

namespace game {
namespace {

using engine::LogLevel;
using money::Decimal;

// The item's size is the size of its model, so the first argument sets what the fitting tests
// measure. The box may be left null, and the id is 1 throughout, so these products cannot be told
// apart by id.
Product MakeProduct(const glm::vec3& size, std::shared_ptr<const BoxTemplate> box = nullptr,
                    const std::int64_t cents = 100,
                    const Product::Category category = Product::Category::FoodAndBeverages) {
    Product::Fields fields;
    fields.productId = 1;
    fields.name = "Whole Milk";
    fields.priceInCents = cents;
    fields.category = category;
    fields.model = ProductModel{ProductModel::Shape::Carton, size};
    fields.box = std::move(box);
    return Product(std::move(fields));
}

// The argument is the raw collider size. What the product is laid out in is that size rounded down
// to tenths.
std::shared_ptr<const BoxTemplate> MakeBox(const glm::vec3& colliderSize) {
    return std::make_shared<const BoxTemplate>(BoxTemplate{"TestBox", colliderSize});
}

// The parsed value is dereferenced without a check, so the text must be a well-formed decimal
// number.
Decimal Money(const char* text) {
    return *Decimal::Parse(text);
}

// The expected counts run along x, y and z in that order, and items are not turned to swap the
// axes.
struct FitCase {
    glm::vec3 container;
    glm::vec3 item;
    FitCount expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << "container (" << c.container.x << ", " << c.container.y << ", " << c.container.z
         << ") item (" << c.item.x << ", " << c.item.y << ", " << c.item.z << ")";
}

class FitOnContainerTest : public ::testing::TestWithParam<FitCase> {};

// The expected counts come from dividing as floats and dropping the fraction. Switching to double
// or adding a tolerance could change the cases that lie close to a whole number.
TEST_P(FitOnContainerTest, CountsEachAxisInSinglePrecision) {
    const Product product = MakeProduct(GetParam().item);
    EXPECT_EQ(product.FitOnContainer(GetParam().container), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitOnContainerTest,
    ::testing::Values(
        // The worked example: 12 items per box.
        FitCase{{0.6f, 0.5f, 0.4f}, {0.2f, 0.24f, 0.15f}, {3, 2, 2}},
        // 0.75 / 0.25 is exactly 3, but 0.9f / 0.3f lands just below 3.
        FitCase{{0.75f, 1.0f, 1.0f}, {0.25f, 1.0f, 1.0f}, {3, 1, 1}},
        FitCase{{0.9f, 1.0f, 1.0f}, {0.3f, 1.0f, 1.0f}, {2, 1, 1}},
        // A container smaller than the item on one axis holds none along it.
        FitCase{{0.6f, 0.1f, 0.4f}, {0.2f, 0.24f, 0.15f}, {3, 0, 2}},
        // Items are never turned to fit better.
        FitCase{{0.2f, 0.6f, 0.2f}, {0.3f, 0.1f, 0.1f}, {0, 6, 2}},
        // A model with no size on an axis has no mesh: it measures nothing and fits nowhere.
        FitCase{{0.6f, 0.5f, 0.4f}, {0.2f, 0.0f, 0.15f}, {0, 0, 0}},
        FitCase{{-0.6f, 0.5f, 0.4f}, {0.2f, 0.25f, 0.2f}, {0, 2, 2}}));

TEST(ProductTest, BoxQuantityIsTheProductOfTheCountsInTheBoxTenths) {
    // The collider's 0.64 wide box is laid out as 0.6 wide.
    EXPECT_EQ(MakeProduct({0.2f, 0.24f, 0.15f}, MakeBox({0.64f, 0.55f, 0.43f})).GetBoxQuantity(),
              12);
    // The box is 0.1 high and the item 0.24, so no layer fits and the product is 3 * 0 * 2 = 0.
    EXPECT_EQ(MakeProduct({0.2f, 0.24f, 0.15f}, MakeBox({0.6f, 0.1f, 0.4f})).GetBoxQuantity(), 0);
    // Without a box the answer is -1, which keeps "no box assigned" apart from 0, "the box holds
    // none".
    EXPECT_EQ(MakeProduct({0.2f, 0.24f, 0.15f}).GetBoxQuantity(), -1);
}

TEST(ProductTest, SizeIsTheModelsBoundsAndAMissingModelWarns) {
    EXPECT_EQ(MakeProduct({0.09f, 0.24f, 0.07f}).Size(), glm::vec3(0.09f, 0.24f, 0.07f));

    // The model is left unset on purpose. The size is then zero, with a warning that names the
    // product.
    Product::Fields fields;
    fields.name = "Mystery Tin";
    const Product withoutModel(fields);
    engine::LogCapture capture;
    EXPECT_EQ(withoutModel.Size(), glm::vec3(0.0f));
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Model is not assigned for product Mystery Tin"));
    // The zero size leads to no items on every axis, even in a container of a full metre.
    EXPECT_EQ(withoutModel.FitOnContainer({1.0f, 1.0f, 1.0f}), (FitCount{0, 0, 0}));
}

// Prices are kept as text so that the expected values are exact decimals. A floating point literal
// could not hold 2.4875 cents-and-fractions for every case in the table.
struct PriceCase {
    std::int64_t cents;
    Product::Category category;
    const char* price;
    const char* market;
};

void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << c.cents << " cents in " << CategoryName(c.category);
}

class MarketPriceTest : public ::testing::TestWithParam<PriceCase> {};

// The calculated price and the stored one are both checked, so the two ways of asking cannot drift
// apart.
TEST_P(MarketPriceTest, IsTheExactCostPlusTheCategoryMargin) {
    const Product product =
        MakeProduct({0.1f, 0.1f, 0.1f}, nullptr, GetParam().cents, GetParam().category);
    EXPECT_EQ(product.Price(), Money(GetParam().price));
    EXPECT_EQ(product.CalculateMarketPrice(), Money(GetParam().market));
    EXPECT_EQ(product.MarketPrice(), Money(GetParam().market));
}

// The margins these figures imply are 25, 30, 35, 40, 45 and 50 percent in the order the
// categories first appear. For example 14.99 * 1.45 = 21.7355. Nothing is rounded to whole cents:
// one cent of food comes to 0.0125.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarketPriceTest,
    ::testing::Values(PriceCase{199, Product::Category::FoodAndBeverages, "1.99", "2.4875"},
                      PriceCase{100, Product::Category::PersonalCareAndHygiene, "1", "1.30"},
                      PriceCase{240, Product::Category::HouseholdItems, "2.40", "3.24"},
                      PriceCase{333, Product::Category::HealthAndWellness, "3.33", "4.662"},
                      PriceCase{1499, Product::Category::ElectronicsAndAccessories, "14.99",
                                "21.7355"},
                      PriceCase{100, Product::Category::Miscellaneous, "1.00", "1.50"},
                      PriceCase{1, Product::Category::FoodAndBeverages, "0.01", "0.0125"}));

struct LayerCase {
    LayerMask mask;
    int expected;
};

class ToSingleLayerTest : public ::testing::TestWithParam<LayerCase> {};

// Layer zero is passed over, so a mask that holds it together with layer 9 gives 9.
TEST_P(ToSingleLayerTest, GivesTheLowestLayerAboveZero) {
    EXPECT_EQ(LayerMaskExtensions::ToSingleLayer(GetParam().mask), GetParam().expected);
}

// Two results are not real picks: an empty mask gives 0, and a mask with nothing but layer zero
// gives -1. A caller that needs a usable layer has to check for a value above 0. The full mask
// gives 1, and bit 31 shows that the top bit is handled as unsigned.
INSTANTIATE_TEST_SUITE_P(Masks, ToSingleLayerTest,
                         ::testing::Values(LayerCase{(1u << 3) | (1u << 5), 3}, LayerCase{0u, 0},
                                           LayerCase{1u, -1}, LayerCase{1u | (1u << 9), 9},
                                           LayerCase{1u << 31, 31}, LayerCase{0xFFFFFFFFu, 1}));

TEST(LayerMaskTest, ContainsTestsTheLayerOfAnObjectItsTransformAndItsComponents) {
    engine::Scene scene;
    engine::SceneObject& shelf = scene.CreateObject("Shelf");
    shelf.SetLayer(10);
    // Any component would serve here. It matters only that it sits on the shelf, because its layer
    // is that of its object.
    const Expansion& component = shelf.AddComponent<Expansion>();
    const LayerMask shelves = 1u << 10;

    EXPECT_TRUE(LayerMaskExtensions::Contains(shelves, shelf));
    EXPECT_TRUE(LayerMaskExtensions::Contains(shelves, shelf.GetTransform()));
    EXPECT_TRUE(LayerMaskExtensions::Contains(shelves, component));
    EXPECT_FALSE(LayerMaskExtensions::Contains(1u << 11, shelf));
    // A mask has bits 0 to 31. Layer numbers outside that range are refused even by a full mask,
    // since shifting a 32-bit value by 32 or by a negative amount is undefined in C++.
    EXPECT_FALSE(LayerMaskExtensions::Contains(0xFFFFFFFFu, 32));
    EXPECT_FALSE(LayerMaskExtensions::Contains(0xFFFFFFFFu, -1));
}

TEST(Vector3ExtensionsTest, FloorToTenthRoundsEachComponentDown) {
    // Rounding goes towards minus infinity, not towards zero: -0.01 becomes -0.1.
    EXPECT_EQ(Vector3Extensions::FloorToTenth({1.25f, -0.01f, 2.0f}), glm::vec3(1.2f, -0.1f, 2.0f));
    // A value already on a tenth must stay there, so 0.6 may not slip to 0.5. The comparison is
    // exact, without a tolerance.
    EXPECT_EQ(Vector3Extensions::FloorToTenth({0.37f, 0.6f, 0.41f}), glm::vec3(0.3f, 0.6f, 0.4f));
    EXPECT_EQ(Vector3Extensions::Flatten({1.5f, 2.0f, -3.0f}), glm::vec3(1.5f, 0.0f, -3.0f));
}

// The minute counts from midnight, so 480 means 08:00.
struct RangeCase {
    TimeRange range;
    std::int32_t minute;
    bool expected;
};

class TimeRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TimeRangeTest, StartIsInsideAndEndIsOutside) {
    EXPECT_EQ(GetParam().range.IsWithinRange(GetParam().minute), GetParam().expected);
}

// In minutes, day runs from 480 to 1320. Night runs from 1290 to 360 and so crosses midnight, and
// empty starts and ends at 555.
constexpr TimeRange day{8, 0, 22, 0};
constexpr TimeRange night{21, 30, 6, 0};
constexpr TimeRange empty{9, 15, 9, 15};

// The cases sit on both sides of each edge: 479 is out and 480 in, 1319 in and 1320 out. For
// night, 0 and 359 are in although they are smaller than the start. Equal start and end make an
// empty span, not a full day.
INSTANTIATE_TEST_SUITE_P(Spans, TimeRangeTest,
                         ::testing::Values(RangeCase{day, 480, true}, RangeCase{day, 479, false},
                                           RangeCase{day, 1319, true}, RangeCase{day, 1320, false},
                                           RangeCase{night, 1290, true}, RangeCase{night, 0, true},
                                           RangeCase{night, 359, true},
                                           RangeCase{night, 360, false},
                                           RangeCase{night, 720, false},
                                           RangeCase{empty, 555, false},
                                           RangeCase{empty, 556, false}));

TEST(TimeRangeTest, ToMinutesCountsFromMidnight) {
    EXPECT_EQ(TimeRange::ToMinutes(8, 30), 510);
    EXPECT_EQ(TimeRange::ToMinutes(23, 59), 1439);
}

TEST(ExpansionTest, PurchasedFlipsEveryChildAndNotPurchasedChangesNothing) {
    engine::Scene scene;
    engine::SceneObject& room = scene.CreateObject("Storage Room");
    Expansion& expansion = room.AddComponent<Expansion>("Storage Room", 2500, 4, 3);
    engine::SceneObject& wall = scene.CreateObject("Wall", &room.GetTransform());
    engine::SceneObject& floor = scene.CreateObject("Floor", &room.GetTransform());
    // One child starts active and the other inactive, so the flip shows in both directions.
    floor.SetActive(false);

    expansion.SetPurchasedState(false);
    EXPECT_TRUE(wall.ActiveSelf());
    EXPECT_FALSE(floor.ActiveSelf());

    expansion.SetPurchasedState(true);
    EXPECT_FALSE(wall.ActiveSelf());
    EXPECT_TRUE(floor.ActiveSelf());

    // Each call with true flips the children again, so a second one brings back the state before
    // the purchase. Code that restores a purchase must call it once.
    expansion.SetPurchasedState(true);
    EXPECT_TRUE(wall.ActiveSelf());
    EXPECT_FALSE(floor.ActiveSelf());
    EXPECT_EQ(expansion.AdditionalCustomers(), 3);
}

TEST(DialogueTest, AnEmptySetWarnsAndSaysNothing) {
    engine::LogCapture capture;
    EXPECT_EQ(Dialogue().GetRandomLine(), "");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Dialogue list is empty."));
    // With a single line the random choice has one possible outcome, so the result can be compared
    // exactly.
    EXPECT_EQ(Dialogue({{"Hello"}}).GetRandomLine(), "Hello");
}

}  // namespace
}  // namespace game
