/*
 * Checks how a shelf lays out its slots, restores, takes and refuses items, and writes its price
 * tag. Laying out for a product fixes the slot positions and the capacity; restored items then
 * fill the slots from the first, and taking removes them from the last. The product stays with the
 * shelf until its last item is taken, and the tag follows the price of that product.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/custom_price.h"
#include "game/core/product.h"
#include "game/player/product_container.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

using ShelfTest = StoreFixture;

Shelf& FirstShelf(ShelvingUnit& unit) {
    return *unit.Shelves().front();
}

TEST_F(ShelfTest, GridSpreadsAcrossAndInDepthAndStacksLayersFromTheBottom) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.Initialize(Product(cola));  // 0.25 × 0.2 × 0.25 items in a 1 × 0.5 × 0.5 room
    // 1 / 0.25 = 4 across, 0.5 / 0.2 = 2.5, so 2 whole layers, and 0.5 / 0.25 = 2 in depth: 4 × 2
    // × 2 = 16.
    ASSERT_EQ(shelf.Capacity(), 16);
    // Depth runs fastest, then layers, then columns. The first slot is half an item in from the
    // edges: x = -0.5 + 0.125 = -0.375 and z = -0.25 + 0.125 = -0.125, while y is the underside of
    // the item.
    const std::vector<glm::vec3> expected{{-0.375f, 0.0f, -0.125f},
                                          {-0.375f, 0.0f, 0.125f},
                                          {-0.375f, 0.2f, -0.125f},
                                          {-0.375f, 0.2f, 0.125f},
                                          {-0.125f, 0.0f, -0.125f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(shelf.ProductPositions()[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(shelf.ProductPositions()[i].y, expected[i].y, 1e-6f) << i;
        EXPECT_NEAR(shelf.ProductPositions()[i].z, expected[i].z, 1e-6f) << i;
    }
    const glm::vec3 last = shelf.ProductPositions().back();
    EXPECT_NEAR(last.x, 0.375f, 1e-6f);
    EXPECT_NEAR(last.y, 0.2f, 1e-6f);
    EXPECT_NEAR(last.z, 0.125f, 1e-6f);
}

TEST_F(ShelfTest, RestoredItemsStandInTheFirstSlotsAsChildren) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(cola), 3);
    ASSERT_EQ(shelf.Quantity(), 3);
    for (int i = 0; i < 3; ++i) {
        engine::Transform& item = shelf.ProductModels()[i]->GetTransform();
        EXPECT_EQ(item.Parent(), &shelf.GetTransform());
        // Compared exactly and without advancing time: restored items are set in place and do not
        // hop there.
        EXPECT_EQ(item.LocalPosition(), shelf.ProductPositions()[i]);
    }
}

TEST_F(ShelfTest, RestoringNoItemsLaysOutTheGridAndKeepsTheProduct) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    // A product restored without items stays, whereas taking the last item clears it.
    shelf.RestoreProducts(Product(cola), 0);
    EXPECT_EQ(shelf.Product(), Product(cola));
    EXPECT_EQ(shelf.Capacity(), 16);
    EXPECT_EQ(shelf.Quantity(), 0);
}

TEST_F(ShelfTest, RestoringMoreItemsThanFitKeepsWhatFitsAndWarns) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(cola), 40);
    EXPECT_EQ(shelf.Quantity(), 16);
    EXPECT_TRUE(Warned("16 of 40 saved items"));
}

TEST_F(ShelfTest, ReLayingOutLeavesItemsWhereTheyAre) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(cola), 2);
    const glm::vec3 before = shelf.ProductModels()[1]->GetTransform().LocalPosition();
    shelf.Initialize(Product(milk));
    EXPECT_EQ(shelf.Quantity(), 2);
    EXPECT_EQ(shelf.ProductModels()[1]->GetTransform().LocalPosition(), before);
}

TEST_F(ShelfTest, TakingTheLastItemFreesTheShelfForAnyProduct) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(cola), 2);
    // Fetched before the take, which removes the model from the list; the item placed last leaves
    // first.
    engine::SceneObject* last = shelf.ProductModels()[1].Get();
    EXPECT_EQ(shelf.TakeProductModel(), last);
    EXPECT_EQ(shelf.Product(), Product(cola));
    shelf.TakeProductModel();
    EXPECT_EQ(shelf.Product(), nullptr);
    EXPECT_EQ(shelf.TakeProductModel(), nullptr);
}

TEST_F(ShelfTest, AFullShelfRefusesAndKeepsWhatItHolds) {
    Shelf& shelf = FirstShelf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(cola), 16);
    engine::SceneObject& extra = game.Scene().CreateObject("Extra");
    // Starts away from zero so that the reset of the slot on a refusal can be seen.
    glm::vec3 slot(9.0f);
    EXPECT_FALSE(shelf.PlaceProductModel(extra, slot));
    EXPECT_EQ(slot, glm::vec3(0.0f));
    EXPECT_EQ(shelf.Quantity(), 16);
    EXPECT_TRUE(Lines().empty());  // the player says it
}

TEST_F(ShelfTest, PriceTagShowsCountsAndTheSellingPriceAndFollowsItsOwnProduct) {
    ShelvingUnit& unit = MakeUnit({0, 0, 3});
    Shelf& shelf = FirstShelf(unit);
    game.Step(1);
    EXPECT_EQ(shelf.InfoText(), "[-/-] $--.--");
    shelf.RestoreProducts(Product(cola), 7);
    shelf.UpdateInfoText();
    EXPECT_EQ(shelf.InfoText(), "[7/16] $1.99");

    auto price = std::make_shared<CustomPrice>();
    price->ProductId = chips;
    price->PriceInCents = 300;
    data->AddCustomProductPrice(price);
    // A price for another product, chips, leaves the tag alone; cola's own price of 249 cents
    // turns it to $2.49 without a call to UpdateInfoText.
    EXPECT_EQ(shelf.InfoText(), "[7/16] $1.99");
    auto own = std::make_shared<CustomPrice>();
    own->ProductId = cola;
    own->PriceInCents = 249;
    data->AddCustomProductPrice(own);
    EXPECT_EQ(shelf.InfoText(), "[7/16] $2.49");
}

}  // namespace
}  // namespace game::testing
