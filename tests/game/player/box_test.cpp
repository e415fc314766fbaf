/*
 * Checks how a box trades items with a shelf, how it is carried, opened and thrown, and how a
 * trash can swallows it. The tests build their objects in the shared store fixture, then call a
 * box directly or click the player's actions. Hops, lid swings and timed windows need simulated
 * time, so the game is stepped or advanced before their results are read. Those results come from
 * the objects and from what the fixture records: shown actions, message lines and played sounds.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/product.h"
#include "game/player/record_capture.h"
#include "game/player/trash_can_lid.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

using BoxTest = StoreFixture;

Shelf& ShelfOf(ShelvingUnit& unit) {
    return *unit.Shelves().front();
}

// One refused move. A product id of 0 leaves that container as it was made, with no product, and
// the item counts are also what both sides must still hold afterwards.
struct Refusal {
    const char* name;
    bool place;  // else take
    std::int32_t boxProduct;
    std::int32_t boxItems;
    std::int32_t shelfProduct;
    std::int32_t shelfItems;
    const char* message;
    bool smallBox = false;
};

class BoxRefusalTest : public StoreFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BoxRefusalTest, RefusesWithItsMessageAndMovesNothing) {
    const Refusal& c = GetParam();
    Shelf& shelf = ShelfOf(MakeUnit({0, 0, 3}));
    if (c.shelfProduct)
        shelf.RestoreProducts(Product(c.shelfProduct), c.shelfItems);
    Box& box =
        c.smallBox ? MakeBox({2, 0, 0}, {0.41f, 0.31f, 0.31f}, "SmallBox") : MakeBox({2, 0, 0});
    if (c.boxProduct)
        box.RestoreProducts(Product(c.boxProduct), c.boxItems);
    // Forget whatever the setup recorded, so that the check for no actions at the end covers the
    // move alone.
    actions.clear();

    const ShelfMove move = c.place ? box.Place(shelf) : box.Take(shelf);
    EXPECT_NE(move, ShelfMove::Moved);
    EXPECT_EQ(ShelfMoveMessage(move), c.message);
    EXPECT_TRUE(Lines().empty());  // the player tells it, not the box
    EXPECT_EQ(box.Quantity(), c.boxItems);
    EXPECT_EQ(shelf.Quantity(), c.shelfItems);
    EXPECT_TRUE(actions.empty());
}

// FullBoxBeforeProduct breaks two rules at once, a full box (16 colas) and a foreign product
// (chips), and so fixes which one is reported first. EmptyBoxOfOtherSize holds no product, so only
// the size of the box can be at fault.
INSTANTIATE_TEST_SUITE_P(
    Refusals, BoxRefusalTest,
    ::testing::Values(
        Refusal{"WrongSection", true, milk, 2, 0, 0, "Product doesn't belong in this section."},
        Refusal{"OtherProductOnShelf", true, cola, 2, chips, 1,
                "Shelf contains a different product."},
        Refusal{"FullShelf", true, cola, 2, cola, 16, "Shelf is full!"},
        Refusal{"FullBoxBeforeProduct", false, cola, 16, chips, 1, "Box is full."},
        Refusal{"OtherProductInBox", false, cola, 3, chips, 1, "Box contains a different product."},
        Refusal{"EmptyBoxOfOtherSize", false, 0, 0, cola, 1, "Incompatible box size.", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxTest, ARefusedFirstItemLeavesAnEmptyShelfWithoutAProduct) {
    Shelf& shelf = ShelfOf(MakeUnit({0, 0, 3}));
    // One metre a side, so the 0.9 m vase fits in the box while the shelf's 0.5 m of room turns it
    // away.
    Box& box = MakeBox({2, 0, 0}, {1.0f, 1.0f, 1.0f});
    // An item taller than the shelf's room (0.5 m): not even one fits there.
    game::Product::Fields tall;
    tall.productId = 9;
    tall.name = "Tall Vase";
    ProductModel model;
    model.size = {0.25f, 0.9f, 0.25f};
    tall.model = model;
    tall.box = Product(cola)->Box();
    box.RestoreProducts(std::make_shared<const game::Product>(std::move(tall)), 1);
    ASSERT_EQ(box.Quantity(), 1);
    EXPECT_EQ(box.Place(shelf), ShelfMove::ShelfFull);
    // The refused move must not leave the shelf assigned to a product it holds none of.
    EXPECT_EQ(shelf.Product(), nullptr);
    EXPECT_EQ(shelf.Quantity(), 0);
    EXPECT_EQ(box.Quantity(), 1);
}

TEST_F(BoxTest, PlacingFillsTheShelfInSlotOrderAndTheLastItemEmptiesTheBox) {
    Shelf& shelf = ShelfOf(MakeUnit({0, 0, 3}));
    Box& box = MakeFullBox({2, 0, 0}, cola, 2);
    ASSERT_EQ(box.Place(shelf), ShelfMove::Moved);
    EXPECT_EQ(shelf.Product(), Product(cola));
    ASSERT_EQ(box.Place(shelf), ShelfMove::Moved);
    EXPECT_EQ(box.Product(), nullptr);
    EXPECT_EQ(MakeBoxData(box).ProductID, 0);
    // The shelf takes an item over at once but its model still hops across; 0.6 s lets both land
    // before their positions are compared with the slots.
    game.Advance(0.6f);
    for (int i = 0; i < 2; ++i) {
        engine::Transform& item = shelf.ProductModels()[i]->GetTransform();
        EXPECT_EQ(item.Parent(), &shelf.GetTransform());
        EXPECT_NEAR(glm::distance(item.LocalPosition(), shelf.ProductPositions()[i]), 0.0f, 1e-5f);
    }
}

TEST_F(BoxTest, AnEmptyBoxOfTheRightSizeTakesAnyProductBack) {
    Shelf& shelf = ShelfOf(MakeUnit({0, 0, 3}));
    shelf.RestoreProducts(Product(chips), 2);
    // Its only item goes to a shelf of another unit, which leaves a box that has no product but
    // still has the right size.
    Box& box = MakeFullBox({2, 0, 0}, cola, 1);
    box.Place(*ShelfOf(MakeUnit({3, 0, 3})).ShelvingUnit()->Shelves()[1]);  // empties the box
    ASSERT_EQ(box.Quantity(), 0);
    ASSERT_EQ(box.Take(shelf), ShelfMove::Moved);
    EXPECT_EQ(box.Product(), Product(chips));
    ASSERT_EQ(box.Take(shelf), ShelfMove::Moved);
    EXPECT_EQ(box.Quantity(), 2);
    EXPECT_EQ(shelf.Product(), nullptr);
}

TEST_F(BoxTest, PickingUpCarriesTheBoxAndTheOpenActionFollowsTheLids) {
    PlayerController& player = MakePlayer();
    Box& box = MakeFullBox({0, 0, 1.5f}, cola, 4);
    game.Step(1);
    box.Interact(player);
    EXPECT_EQ(player.CurrentState(), PlayerController::State::Holding);
    EXPECT_TRUE(Shown(ActionType::Throw));
    EXPECT_TRUE(Shown(ActionType::Open));
    game.Advance(0.6f);
    EXPECT_EQ(box.GetTransform().Parent(), &player.HoldPoint());
    EXPECT_LT(glm::length(box.GetTransform().LocalPosition()), 1e-4f);
    // In the hand the body is kinematic and the collider off, so physics neither moves the box nor
    // lets it push against things.
    EXPECT_TRUE(box.GetSceneObject().GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(box.GetSceneObject().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(box.ProductModels()[0]->Layer(), 11);

    Click(ActionType::Open);
    EXPECT_TRUE(box.IsOpen());
    EXPECT_TRUE(Shown(ActionType::Close));
    box.Close();  // ignored while the lids move
    EXPECT_TRUE(box.IsOpen());
    game.Advance(0.7f);
    // One opening plays two flips; more would mean that the ignored Close had run.
    EXPECT_EQ(Played(AudioID::Flip), 2);
}

TEST_F(BoxTest, TheAnimatedOpenPoseIsTheRestoredOpenPose) {
    Box& animated = MakeBox({0, 0, 2});
    Box& restored = MakeBox({3, 0, 2});
    game.Step(1);
    animated.Open();
    game.Advance(0.8f);
    restored.SetLidsOpen();
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so 0.9999 lets the poses differ by about 1.6 degrees.
    const auto near = [](const glm::quat& a, const glm::quat& b) {
        return std::abs(glm::dot(a, b)) > 0.9999f;
    };
    EXPECT_TRUE(near(animated.lidFront->LocalRotation(), restored.lidFront->LocalRotation()));
    EXPECT_TRUE(near(animated.lidBack->LocalRotation(), restored.lidBack->LocalRotation()));
    EXPECT_TRUE(near(animated.lidLeft->LocalRotation(), restored.lidLeft->LocalRotation()));
    EXPECT_TRUE(near(animated.lidRight->LocalRotation(), restored.lidRight->LocalRotation()));
    EXPECT_TRUE(restored.IsOpen());
    EXPECT_TRUE(sounds.size() == 2u);  // the restored pose is silent
}

TEST_F(BoxTest, AThrowIntoAnythingButThePlayerIsRefusedAndTheBoxStaysInHand) {
    PlayerController& player = MakePlayer();
    Box& box = MakeBox({0, 0, 1.5f});
    game.Step(1);
    box.Interact(player);
    game.Step(1);  // within 0.2 s its own collider still counts
    Click(ActionType::Throw);
    EXPECT_EQ(lines.back().text, "Can't throw object here!");
    EXPECT_EQ(lines.back().color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Past the 0.2 s in which the box's own collider counts, and long enough to reach the hold
    // point, so that the wall put there next is what blocks the throw.
    game.Advance(0.6f);

    engine::SceneObject& wall = game.Scene().CreateObject("Wall");
    wall.GetTransform().SetPosition(box.GetTransform().Position());
    wall.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.2f));
    game.Step(2);
    Click(ActionType::Throw);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(box.GetTransform().Parent(), &player.HoldPoint());
    EXPECT_EQ(player.CurrentState(), PlayerController::State::Holding);

    game.Scene().Destroy(wall);
    game.Step(2);
    Click(ActionType::Throw);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(box.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(box.IsDisposable());
    EXPECT_EQ(player.CurrentState(), PlayerController::State::Free);
    for (const ActionType type : {ActionType::Throw, ActionType::Open, ActionType::Close,
                                  ActionType::Place, ActionType::Take})
        EXPECT_FALSE(Shown(type));
}

TEST_F(BoxTest, OnlyHardImpactsWithinTheCheckAfterAThrowSound) {
    PlayerController& player = MakePlayer();
    Box& box = MakeBox({0, 0, 1.5f});
    game.Step(1);
    box.Interact(player);
    game.Advance(0.6f);
    engine::Contact contact;
    contact.relativeSpeed = 5.0f;
    box.OnContact(contact);  // held: no check armed
    Click(ActionType::Throw);
    ASSERT_TRUE(box.IsCheckingCollision());
    // The limit is exclusive: 2.0 is silent and 2.01 sounds. The count of 1 also shows that the
    // hit at 5.0 while held was silent.
    contact.relativeSpeed = 2.0f;
    box.OnContact(contact);
    contact.relativeSpeed = 2.01f;
    box.OnContact(contact);
    EXPECT_EQ(Played(AudioID::Impact), 1);
    game.Advance(3.1f);
    EXPECT_FALSE(box.IsCheckingCollision());
    // The thrown box may have struck something by itself during the 3.1 s, so compare with the
    // count now rather than with 1.
    const int before = Played(AudioID::Impact);
    contact.relativeSpeed = 9.0f;
    box.OnContact(contact);
    EXPECT_EQ(Played(AudioID::Impact), before);
}

// A store with a trash can lid whose sphere, 0.5 m in radius, is centred at (0, 0.6, 4). The tests
// put boxes within that reach and see which ones survive.
class TrashCanTest : public StoreFixture {
protected:
    TrashCanTest() {
        engine::SceneObject& lid = game.Scene().CreateObject("Lid");
        lid.GetTransform().SetPosition({0.0f, 0.6f, 4.0f});
        lid.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        lid.AddComponent<TrashCanLid>().Wire(*StoreServices::Instance());
    }
};

TEST_F(TrashCanTest, SwallowsOnlyThrownBoxes) {
    Box& delivered = MakeBox({0.0f, 0.4f, 4.0f});
    // The ref turns false once its object is destroyed, so it can still be asked when the Box
    // reference would dangle.
    engine::Ref<engine::SceneObject> kept(delivered.GetSceneObject());
    game.Advance(1.0f);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Played(AudioID::TrashCan), 0);

    // Starts 2 m aside, so that it is already marked disposable, as a throw does, when it first
    // meets the lid.
    Box& thrown = MakeBox({-2.0f, 0.4f, 4.0f});
    thrown.SetIsDisposable(true);
    engine::Ref<engine::SceneObject> swallowed(thrown.GetSceneObject());
    game.Step(1);
    thrown.GetTransform().SetPosition({0.0f, 0.9f, 4.0f});
    game.Advance(1.0f);
    EXPECT_FALSE(swallowed);
    EXPECT_EQ(Played(AudioID::TrashCan), 1);
}

}  // namespace
}  // namespace game::testing
