/*
 * Checks furniture as the player turns, carries and places it, its repair at start-up, and the
 * doors of the fridge and the freezer. Pieces are built in the store fixture and then driven by
 * direct calls or by clicked actions. Turns, doors and overlaps change over simulated time, so a
 * test advances the game between an order and its result. The fixture's records of actions, lines,
 * sounds and rebuilds show what the rest of the store was told.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/player/freezer.h"
#include "game/player/fridge.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

using Direction = Furniture::Direction;
using FurnitureTest = StoreFixture;

// The quarters are open intervals: East lies between 45 and 135, South between 135 and 225, West
// between 225 and 315. A yaw exactly on a boundary belongs to none of them and falls to North,
// even 135 and 225; so 45 is North and 45.1 is East.
TEST(FurnitureFacing, QuartersSplitAtTheirBoundariesTowardsNorth) {
    const std::vector<std::pair<float, Direction>> cases{
        {0.0f, Direction::North},   {44.9f, Direction::North},  {45.0f, Direction::North},
        {45.1f, Direction::East},   {135.0f, Direction::North}, {180.0f, Direction::South},
        {225.0f, Direction::North}, {270.0f, Direction::West},  {314.9f, Direction::West},
        {315.0f, Direction::North}, {359.0f, Direction::North}};
    for (const auto& [yaw, facing] : cases)
        EXPECT_EQ(Furniture::FacingOf(yaw), facing) << yaw;
}

TEST_F(FurnitureTest, FourQuarterTurnsBringAPieceBackNorth) {
    ShelvingUnit& unit = MakeUnit({0, 0, 3});
    game.Step(1);
    std::vector<Direction> seen;
    for (int i = 0; i < 4; ++i) {
        unit.Rotate();
        game.Advance(0.6f);
        seen.push_back(unit.CurrentDirection());
    }
    EXPECT_EQ(seen, (std::vector<Direction>{Direction::East, Direction::South, Direction::West,
                                            Direction::North}));
    EXPECT_EQ(unit.GetFacingDirection(), Direction::North);
    // A full turn may come back as w = -1, the cosine of half of 360 degrees, which is the same
    // rotation as 1; hence the absolute value.
    EXPECT_NEAR(std::abs(unit.GetTransform().Rotation().w), 1.0f, 1e-4f);
}

// Starts with the unit already being carried: Interact is called directly, without the second of
// holding the mouse, and the steps after it bring the piece to the player's front.
class CarryTest : public StoreFixture {
protected:
    CarryTest() : player(MakePlayer({0, 0, 0})), unit(MakeUnit({4, 0, 4})) {
        game.Step(1);
        unit.Interact(player);
        game.Step(2);
    }
    PlayerController& player;
    ShelvingUnit& unit;
};

TEST_F(CarryTest, ACarriedPieceFollowsTheFrontOfThePlayerWithItsShelvesOff) {
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(player.CurrentState(), PlayerController::State::Moving);
    EXPECT_TRUE(Shown(ActionType::Place));
    EXPECT_TRUE(Shown(ActionType::Rotate));
    EXPECT_EQ(unit.GetTransform().Position(), player.GetFrontPosition());
    EXPECT_FALSE(
        unit.Shelves()[0]->GetSceneObject().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_TRUE(unit.GetSceneObject().GetComponent<engine::Rigidbody>()->IsKinematic());
}

TEST_F(CarryTest, PlacementOverABoxIsRefusedInRedUntilTheBoxIsGone) {
    const glm::vec3 front = player.GetFrontPosition();
    Box& box = MakeBox(front + glm::vec3(0.0f, 0.3f, 0.0f), {0.4f, 0.3f, 0.3f}, "SmallBox");
    // Without gravity the box hangs where it was put, so the overlap lasts through the steps and
    // the click.
    box.GetSceneObject().GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    game.Step(3);
    EXPECT_EQ(unit.OverlapCount(), 1u);
    EXPECT_EQ(unit.movingMaterial->Color(), glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    Click(ActionType::Place);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text, "Can't place furnitures here!");
    EXPECT_EQ(lines.back().color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(unit.IsMoving());

    // Far outside the piece; the steps let the overlap end and the tint turn green before the next
    // try.
    box.GetTransform().SetPosition({-6.0f, 0.3f, -6.0f});
    game.Step(3);
    EXPECT_EQ(unit.movingMaterial->Color(), glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    Click(ActionType::Place);
    EXPECT_FALSE(unit.IsMoving());
    EXPECT_EQ(player.CurrentState(), PlayerController::State::Free);
    // One rebuild: the refused click caused none.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(Shown(ActionType::Place));
    // Gives the removal of the body a frame to take effect.
    game.Step(1);
    EXPECT_EQ(unit.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(unit.Shelves()[0]->GetSceneObject().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(validated.back(), engine::Ref<ShelvingUnit>(unit));
}

TEST_F(FurnitureTest, StartUpRepairDropsAPieceInTheAirAndBringsOneUnderTheFloorToTheDelivery) {
    // 2 m up, 1 m under and on the floor: the first two have a body after the first step, while
    // the third already stands and gets none.
    ShelvingUnit& floating = MakeUnit({0, 2, 3});
    ShelvingUnit& buried = MakeUnit({3, -1, 3});
    ShelvingUnit& standing = MakeUnit({6, 0, 3});
    game.Step(1);
    EXPECT_NE(floating.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(buried.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(standing.GetSceneObject().GetComponent<engine::Rigidbody>(), nullptr);
    // Within 5 cm rather than exact, because the piece has a body and the physics may already have
    // moved it.
    EXPECT_NEAR(glm::distance(buried.GetTransform().Position(), deliveryPoint), 0.0f, 0.05f);
}

class FridgeTest : public StoreFixture {
protected:
    FridgeTest() {
        engine::SceneObject& root = game.Scene().CreateObject("Fridge");
        // Kept inactive until services, record and door are set, so that the fridge does not start
        // up half wired.
        root.SetActive(false);
        root.AddComponent<engine::BoxCollider>();
        engine::SceneObject& door = game.Scene().CreateObject("Door", &root.GetTransform());
        fridge = &root.AddComponent<Fridge>();
        fridge->Wire(*StoreServices::Instance());
        fridge->record = data->GetFurnitureById(fridgeUnit);
        fridge->doorLeft = door.GetTransform();
        root.SetActive(true);
        game.Step(1);
    }
    Fridge* fridge = nullptr;
};

TEST_F(FridgeTest, AForcedOpeningShowsNoButtonAndTheNextFocusOffersClose) {
    EXPECT_FALSE(fridge->IsOpen());
    fridge->Open(true, true);
    EXPECT_FALSE(fridge->IsOpen());  // only once the doors have swung
    game.Advance(0.4f);
    EXPECT_TRUE(fridge->IsOpen());
    EXPECT_FALSE(Shown(ActionType::Close));
    EXPECT_EQ(Played(AudioID::DoorOpen), 1);
    fridge->OnFocused();
    EXPECT_TRUE(Shown(ActionType::Close));
    Click(ActionType::Close);
    // The Close button goes with the click; Open is offered once the doors have had time to swing
    // shut.
    EXPECT_FALSE(Shown(ActionType::Close));
    game.Advance(0.4f);
    EXPECT_FALSE(fridge->IsOpen());
    EXPECT_TRUE(Shown(ActionType::Open));
    fridge->OnDefocused();
    EXPECT_FALSE(Shown(ActionType::Open));
}

// Turned half round, the freezer has its local x against the world's: world -0.4 is local +0.4.
// Its body reaches from the floor to 0.9 m and the camera sits at 0.6 m, so a level look along z
// meets it.
class FreezerTest : public StoreFixture {
protected:
    FreezerTest() : player(MakePlayer({0, 0, 0})) {
        engine::SceneObject& root = game.Scene().CreateObject("Freezer");
        root.SetActive(false);
        root.GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        root.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // faces the player
        auto& body = root.AddComponent<engine::BoxCollider>();
        body.SetSize({1.6f, 0.9f, 0.8f});
        body.SetCenter({0.0f, 0.45f, 0.0f});
        engine::SceneObject& left = game.Scene().CreateObject("Left", &root.GetTransform());
        engine::SceneObject& right = game.Scene().CreateObject("Right", &root.GetTransform());
        freezer = &root.AddComponent<Freezer>();
        freezer->Wire(*StoreServices::Instance());
        freezer->record = data->GetFurnitureById(fridgeUnit);
        freezer->doorLeft = left.GetTransform();
        freezer->doorRight = right.GetTransform();
        root.SetActive(true);
        player.playerCamera->SetLocalPosition({0.0f, 0.6f, 0.0f});
        game.Step(2);
    }
    // Looks at the freezer's top, at this world x.
    void LookAcrossTo(float x) {
        player.GetTransform().SetPosition({x, 0.0f, 0.0f});
        game.Step(2);
    }
    PlayerController& player;
    Freezer* freezer = nullptr;
};

TEST_F(FreezerTest, ThePlayerSlidesTheHalfLookedAtAndOthersTheRightOne) {
    freezer->Open(true, false);  // a customer: always the right lid
    game.Advance(0.4f);
    EXPECT_NEAR(freezer->doorRight->LocalPosition().x, 0.85f, 1e-4f);
    EXPECT_EQ(freezer->doorLeft->LocalPosition().x, 0.0f);
    EXPECT_EQ(Played(AudioID::SlidingDoor), 0);
    freezer->Close(true, false);
    game.Advance(0.4f);
    EXPECT_FALSE(freezer->IsOpen());

    LookAcrossTo(-0.4f);  // the freezer's local +x half (it is turned round)
    freezer->Open(false, true);
    game.Advance(0.4f);
    EXPECT_NEAR(freezer->doorLeft->LocalPosition().x, -0.85f, 1e-4f);
    EXPECT_EQ(freezer->doorRight->LocalPosition().x, 0.0f);
    EXPECT_TRUE(Shown(ActionType::Close));
    // The one sound is the player's opening; the customer's opening and closing added none.
    EXPECT_EQ(Played(AudioID::SlidingDoor), 1);
}

}  // namespace
}  // namespace game::testing
