#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/product.h"
#include "game/player/record_capture.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

class RestoreTest : public StoreFixture {
protected:
    // What the store's pieces and boxes write at a save.
    void Save() {
        data->Data().SavedFurnitures.emplace();
        data->Data().SavedBoxes.emplace();
        data->OnSave.Raise();
    }
    // Quits the scene's store objects and brings the saved ones back.
    void Restore() {
        for (Box* box : game.Scene().FindObjectsOfType<Box>())
            game.Scene().Destroy(box->GetSceneObject());
        game.Step(1);
        RestoreSavedStore(*data, game.Scene(), Templates());
        game.Step(2);
    }
    std::vector<Box*> Boxes() { return game.Scene().FindObjectsOfType<Box>(); }
    std::vector<ShelvingUnit*> Units() { return game.Scene().FindObjectsOfType<ShelvingUnit>(); }
};

TEST_F(RestoreTest, RecordsOfShelvingUnitsListEveryShelfInOrderAndOtherPiecesNone) {
    ShelvingUnit& unit = MakeUnit({1, 0, 3}, 3);
    unit.Shelves()[1]->RestoreProducts(Product(chips), 5);
    const FurnitureData record = MakeFurnitureData(unit);
    EXPECT_EQ(record.FurnitureID, smallShelf);
    EXPECT_EQ(record.Name, "Small Shelf");
    ASSERT_TRUE(record.SavedShelves);
    ASSERT_EQ(record.SavedShelves->size(), 3u);
    EXPECT_EQ((*record.SavedShelves)[0]->ProductID, 0);
    EXPECT_EQ((*record.SavedShelves)[1]->ProductID, chips);
    EXPECT_EQ((*record.SavedShelves)[1]->Quantity, 5);

    engine::SceneObject& bench = game.Scene().CreateObject("Bench");
    Furniture& plain = bench.AddComponent<Furniture>();
    EXPECT_FALSE(MakeFurnitureData(plain).SavedShelves.has_value());
}

TEST_F(RestoreTest, BoxRecordsAreEmptyWithoutProductOrWithoutItems) {
    const BoxData never = MakeBoxData(MakeBox({0, 0, 2}));
    EXPECT_EQ(never.Name, "CrateBox");
    EXPECT_EQ(never.ProductID, 0);
    EXPECT_TRUE(never.IsEmpty());
    Box& knows = MakeBox({2, 0, 2});
    knows.RestoreProducts(Product(cola), 0);
    const BoxData record = MakeBoxData(knows);
    EXPECT_EQ(record.ProductID, cola);
    EXPECT_TRUE(record.IsEmpty());
}

TEST_F(RestoreTest, FurnitureShelvesAndOpenBoxesComeBackAsSaved) {
    ShelvingUnit& unit = MakeUnit({1, 0, 3});
    unit.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    unit.Shelves()[1]->RestoreProducts(Product(cola), 6);
    Box& open = MakeFullBox({-2, 0, 1}, cola, 3);
    open.SetLidsOpen();
    MakeBox({-4, 0, 1}, {0.41f, 0.31f, 0.31f}, "SmallBox");
    game.Step(2);
    const glm::vec3 openAt = open.GetTransform().Position();
    Save();
    Restore();

    ASSERT_EQ(Units().size(), 1u);
    ShelvingUnit& back = *Units()[0];
    EXPECT_NEAR(glm::distance(back.GetTransform().Position(), glm::vec3(1, 0, 3)), 0.0f, 1e-4f);
    EXPECT_EQ(back.CurrentDirection(), Furniture::Direction::East);
    EXPECT_EQ(back.Shelves()[0]->Quantity(), 0);
    EXPECT_EQ(back.Shelves()[1]->Product(), Product(cola));
    EXPECT_EQ(back.Shelves()[1]->Quantity(), 6);

    ASSERT_EQ(Boxes().size(), 2u);
    for (Box* box : Boxes()) {
        if (box->GetSceneObject().Name() == "CrateBox") {
            EXPECT_TRUE(box->IsOpen());
            EXPECT_EQ(box->Quantity(), 3);
            EXPECT_NEAR(glm::distance(box->GetTransform().Position(), openAt), 0.0f, 0.05f);
        } else {
            EXPECT_EQ(box->GetSceneObject().Name(), "SmallBox");
            EXPECT_FALSE(box->IsOpen());
            EXPECT_EQ(box->Product(), nullptr);
        }
    }
    EXPECT_EQ(Played(AudioID::Flip), 0);
}

TEST_F(RestoreTest, APieceSavedWhileCarriedReappearsAtTheDeliveryPointUnderPhysics) {
    PlayerController& player = MakePlayer();
    ShelvingUnit& unit = MakeUnit({4, 0, 4});
    game.Step(1);
    unit.Interact(player);
    game.Step(3);
    Save();
    EXPECT_TRUE(data->Data().SavedFurnitures->front()->WasMoving);
    Restore();
    ASSERT_EQ(Units().size(), 1u);
    ShelvingUnit& back = *Units()[0];
    EXPECT_FALSE(back.IsMoving());
    EXPECT_NE(back.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NEAR(back.GetTransform().Position().x, deliveryPoint.x, 0.05f);
    EXPECT_NEAR(back.GetTransform().Position().z, deliveryPoint.z, 0.05f);
}

TEST_F(RestoreTest, AnEmptySavedFurnitureListClearsTheDesignersPieces) {
    MakeUnit({1, 0, 3});
    game.Step(1);
    data->Data().SavedFurnitures.emplace();
    Restore();
    EXPECT_TRUE(Units().empty());
}

TEST_F(RestoreTest, RecordsTheCatalogNoLongerHasAreSkippedWithAWarningNamingThem) {
    MakeUnit({1, 0, 3}).Shelves()[0]->RestoreProducts(Product(cola), 2);
    MakeFullBox({-2, 0, 1}, cola, 3);
    game.Step(2);
    Save();
    auto gone = std::make_shared<FurnitureData>();
    gone->FurnitureID = 99;
    gone->Name = "Old Counter";
    data->Data().SavedFurnitures->push_back(gone);
    auto lost = std::make_shared<BoxData>();
    lost->Name = "RetiredBox";
    data->Data().SavedBoxes->push_back(lost);
    auto unknownItem = std::make_shared<BoxData>(*data->Data().SavedBoxes->front());
    unknownItem->ProductID = 77;
    data->Data().SavedBoxes->push_back(unknownItem);
    (*data->Data().SavedFurnitures->front()->SavedShelves)[1] =
        std::make_shared<ShelfData>(ShelfData{88, 4});

    Restore();
    EXPECT_TRUE(Warned("furniture 99 (\"Old Counter\")"));
    EXPECT_TRUE(Warned("the box \"RetiredBox\""));
    EXPECT_TRUE(Warned("product 77"));
    EXPECT_TRUE(Warned("product 88"));
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_EQ(Units()[0]->Shelves()[0]->Quantity(), 2);
    ASSERT_EQ(Boxes().size(), 2u);
    int full = 0;
    for (Box* box : Boxes())
        full += box->Quantity() == 3 ? 1 : 0;
    EXPECT_EQ(full, 1);
}

}  // namespace
}  // namespace game::testing
