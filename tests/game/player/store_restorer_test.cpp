/*
 * Checks that a store written to save records comes back from them, with sound records and with
 * damaged ones. A typical test builds pieces with the fixture, lets them settle, saves, sometimes
 * spoils a record in the saved data, restores and then looks the pieces up again. Two tests look
 * at the records directly, without restoring. The restore destroys the old objects, so anything
 * needed for a later comparison is copied out beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/product.h"
#include "game/player/record_capture.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

// Adds the save and restore round trip to the store fixture. Pointers and references to boxes or
// units taken before Restore() must not be used after it.
class RestoreTest : public StoreFixture {
protected:
    // What the store's pieces and boxes write at a save.
    void Save() {
        // Starts both lists afresh, so a second save would not add to the first. The pieces then
        // append their own records when the event is raised.
        data->Data().SavedFurnitures.emplace();
        data->Data().SavedBoxes.emplace();
        data->OnSave.Raise();
    }
    // Quits the scene's store objects and brings the saved ones back.
    void Restore() {
        // Just the boxes are destroyed here. Units already in the scene are left for the restore
        // itself to replace.
        for (Box* box : game.Scene().FindObjectsOfType<Box>())
            game.Scene().Destroy(box->GetSceneObject());
        // Lets the destruction take effect, so the old boxes are gone before the restored ones are
        // placed.
        game.Step(1);
        RestoreSavedStore(*data, game.Scene(), Templates());
        game.Step(2);
    }
    std::vector<Box*> Boxes() { return game.Scene().FindObjectsOfType<Box>(); }
    std::vector<ShelvingUnit*> Units() { return game.Scene().FindObjectsOfType<ShelvingUnit>(); }
};

TEST_F(RestoreTest, RecordsOfShelvingUnitsListEveryShelfInOrderAndOtherPiecesNone) {
    ShelvingUnit& unit = MakeUnit({1, 0, 3}, 3);
    // Only the middle of the three shelves is stocked, so a record in the wrong order, or one that
    // left out empty shelves, would show at once.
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
    // A piece without shelves has no list at all, which is different from a unit whose list is
    // empty.
    EXPECT_FALSE(MakeFurnitureData(plain).SavedShelves.has_value());
}

// A box that never held anything has product 0, while one that ran out keeps its product with a
// quantity of zero. Both count as empty.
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
    // The open box may shift a little as physics settles it, so its place is noted after these
    // steps and just before the save.
    game.Step(2);
    const glm::vec3 openAt = open.GetTransform().Position();
    Save();
    Restore();

    // ASSERT and not EXPECT, because the next line indexes the list and must not run when it is
    // empty.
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
            // Boxes have a rigid body and move during the steps after the restore, so they are
            // allowed 5 cm where the unit above gets a tenth of a millimetre.
            EXPECT_NEAR(glm::distance(box->GetTransform().Position(), openAt), 0.0f, 0.05f);
        } else {
            EXPECT_EQ(box->GetSceneObject().Name(), "SmallBox");
            EXPECT_FALSE(box->IsOpen());
            EXPECT_EQ(box->Product(), nullptr);
        }
    }
    // Counts from the start of the test, so setting the lids open by hand has to be as silent as
    // restoring them.
    EXPECT_EQ(Played(AudioID::Flip), 0);
}

TEST_F(RestoreTest, APieceSavedWhileCarriedReappearsAtTheDeliveryPointUnderPhysics) {
    PlayerController& player = MakePlayer();
    ShelvingUnit& unit = MakeUnit({4, 0, 4});
    game.Step(1);
    unit.Interact(player);
    game.Step(3);
    Save();
    // Read before Restore(), to prove that the save itself marks the piece as carried.
    EXPECT_TRUE(data->Data().SavedFurnitures->front()->WasMoving);
    Restore();
    ASSERT_EQ(Units().size(), 1u);
    ShelvingUnit& back = *Units()[0];
    EXPECT_FALSE(back.IsMoving());
    EXPECT_NE(back.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    // The height is not compared, since the piece is under physics and may still be moving up or
    // down.
    EXPECT_NEAR(back.GetTransform().Position().x, deliveryPoint.x, 0.05f);
    EXPECT_NEAR(back.GetTransform().Position().z, deliveryPoint.z, 0.05f);
}

// A place or rotation that is not a number is a piece below the floor: it comes back at the
// delivery point, with a warning.
TEST_F(RestoreTest, FurnitureAtAPlaceThatIsNotANumberComesBackAtTheDeliveryPoint) {
    MakeUnit({1, 0, 3});
    game.Step(1);
    Save();
    // Spoiled after the save, as a damaged file would be. Just x is not a number, yet the whole
    // place is given up and not only that one coordinate.
    data->Data().SavedFurnitures->front()->Location =
        Location(std::numeric_limits<float>::quiet_NaN(), 0.0f, 3.0f);
    Restore();
    ASSERT_EQ(Units().size(), 1u);
    EXPECT_NEAR(Units()[0]->GetTransform().Position().x, deliveryPoint.x, 0.05f);
    EXPECT_NEAR(Units()[0]->GetTransform().Position().z, deliveryPoint.z, 0.05f);
    EXPECT_TRUE(Warned("stands at a place that is not a number"));
}

TEST_F(RestoreTest, BoxesAtPlacesOrTurnsThatAreNotNumbersComeBackFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two boxes, each spoiled in a different way: the first gets an infinite height, the second a
    // rotation that is not a number.
    MakeBox({-2, 0, 1});
    MakeBox({-4, 0, 1});
    game.Step(1);
    Save();
    (*data->Data().SavedBoxes)[0]->Location =
        Location(-2.0f, std::numeric_limits<float>::infinity(), 1.0f);
    (*data->Data().SavedBoxes)[1]->Orientation = Orientation(glm::quat(nan, 0.0f, 0.0f, 1.0f));

    Restore();
    ASSERT_EQ(Boxes().size(), 2u);
    int atDelivery = 0;
    for (Box* box : Boxes()) {
        const glm::vec3 at = box->GetTransform().Position();
        const glm::quat turn = box->GetTransform().Rotation();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        EXPECT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x));
        atDelivery += glm::distance(at, deliveryPoint) < 0.1f ? 1 : 0;
    }
    // Just the box without a usable place moves to the delivery point. The one with the bad
    // rotation keeps its saved place.
    EXPECT_EQ(atDelivery, 1);
    EXPECT_TRUE(Warned("lies at a place that is not a number"));
    EXPECT_TRUE(Warned("has a rotation that is not a number"));
}

// Boxes saved inside each other are set apart before their bodies join the world.
TEST_F(RestoreTest, BoxesSavedAtOnePointComeBackApart) {
    MakeBox({0, 0, 2});
    game.Step(1);
    Save();
    // A shared pointer of its own, so the record stays reachable while the list grows and
    // reallocates. The nine entries added below are separate copies, which makes ten boxes at one
    // point.
    const auto saved = data->Data().SavedBoxes->front();
    for (int i = 0; i < 9; ++i)
        data->Data().SavedBoxes->push_back(std::make_shared<BoxData>(*saved));

    Restore();
    const std::vector<Box*> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 10u);
    int atTheSavedPlace = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const glm::vec3 at = boxes[i]->GetTransform().Position();
        atTheSavedPlace += glm::distance(at, glm::vec3(0, 0, 2)) < 0.05f ? 1 : 0;
        EXPECT_LT(glm::distance(at, glm::vec3(0, 0, 2)), 4.0f) << "set apart nearby";
        for (std::size_t j = 0; j < i; ++j) {
            const glm::vec3 d = glm::abs(at - boxes[j]->GetTransform().Position());
            // Two boxes are apart if they clear each other on at least one axis, by the crate's
            // size of 1 × 0.5 × 0.5 less 1 cm of slack. Two at x = 0 and x = 1 pass on x alone.
            // This holds for unturned boxes like these.
            EXPECT_TRUE(d.x >= 0.99f || d.y >= 0.49f || d.z >= 0.49f) << i << " inside " << j;
        }
    }
    // One box keeps the saved place and the other nine give way, which is the number the warning
    // names.
    EXPECT_EQ(atTheSavedPlace, 1);
    EXPECT_TRUE(Warned("9 saved boxes lay inside others"));
}

TEST_F(RestoreTest, AnEmptySavedFurnitureListClearsTheDesignersPieces) {
    MakeUnit({1, 0, 3});
    game.Step(1);
    // Present but empty, which stands for a player who owns no furniture. Save() is not used, as
    // it would record the unit.
    data->Data().SavedFurnitures.emplace();
    Restore();
    EXPECT_TRUE(Units().empty());
}

TEST_F(RestoreTest, RecordsTheCatalogNoLongerHasAreSkippedWithAWarningNamingThem) {
    MakeUnit({1, 0, 3}).Shelves()[0]->RestoreProducts(Product(cola), 2);
    MakeFullBox({-2, 0, 1}, cola, 3);
    game.Step(2);
    Save();
    // Four records go bad in different ways: a piece of furniture and a box with no match, a box
    // with an unknown product, and a shelf with one. The sound records beside them must still come
    // back.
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
    // The box with product 77 returns without its goods, while the retired one does not return.
    // That leaves two boxes, of which one still holds its 3 items.
    ASSERT_EQ(Boxes().size(), 2u);
    int full = 0;
    for (Box* box : Boxes())
        full += box->Quantity() == 3 ? 1 : 0;
    EXPECT_EQ(full, 1);
}

}  // namespace
}  // namespace game::testing
