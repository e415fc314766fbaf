/*
 * Checks the player's looking, walking, focusing and handling of boxes, furniture and shelf
 * prices. Input is scripted for coming frames and then played by stepping the game, at 0.02 s a
 * frame. What the player looks at decides the focused object or shelf, and that together with the
 * player's state decides which actions are offered. Most tests therefore aim first, step, and only
 * then click or hold.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "tests/game/player/store_fixture.h"

namespace game::testing {
namespace {

using State = PlayerController::State;

class PlayerTest : public StoreFixture {
protected:
    PlayerTest() : player(MakePlayer()) { game.Step(1); }
    // The look is level unless pitched, so in these tests the height of the eye picks the target:
    // 0.3 m for a box or the lower shelf, 1 m for the upper shelf.
    void EyeHeight(float y) { player.playerCamera->SetLocalPosition({0.0f, y, 0.0f}); }
    // Mouse button 0 down for this many frames, then up.
    void HoldMouse(int frames) {
        // Scripted for the coming frame, counted from the current one. One step more than the hold
        // lets the release be handled too: HoldMouse(1) presses in one frame and releases in the
        // next.
        script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::Mouse0);
        script->AtFrame(script->Frame() + 1 + frames).KeyUp(engine::KeyCode::Mouse0);
        game.Step(frames + 1);
    }
    PlayerController& player;
};

TEST_F(PlayerTest, NoAmountOfLookingPitchesBeyondTheLimit) {
    // A single frame's movement far past the limit, first one way and then, from that limit, right
    // across to the other.
    for (const float pixels : {5000.0f, -5000.0f}) {
        script->AtFrame(script->Frame() + 1).MoveMouse({0.0f, pixels});
        game.Step(1);
        EXPECT_FLOAT_EQ(std::abs(player.RotationX()), 45.0f) << pixels;
    }
}

TEST_F(PlayerTest, FrontPositionLiesOneAndAHalfToThreeMetresAheadOnADecimetreGridRoundedDown) {
    struct Case {
        float pitch;
        glm::vec3 at;
        glm::vec3 front;
    };
    // Level and upward looks give the full 3 m, 45 degrees down the least, 1.5 m. The last case
    // shows the rounding: x = -0.01 goes down to -0.1, not to 0, and z = 0.04 + 3 = 3.04 goes to
    // 3.0.
    const std::vector<Case> cases{{0.0f, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 3.0f}},
                                  {45.0f, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.5f}},
                                  {-30.0f, {0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 3.0f}},
                                  {0.0f, {-0.01f, 0.0f, 0.04f}, {-0.1f, 0.0f, 3.0f}}};
    for (const Case& c : cases) {
        player.GetTransform().SetPosition(c.at);
        player.playerCamera->SetLocalEulerAngles({c.pitch, 0.0f, 0.0f});
        const glm::vec3 front = player.GetFrontPosition();
        EXPECT_NEAR(front.x, c.front.x, 1e-5f) << c.pitch;
        EXPECT_EQ(front.y, 0.0f);
        EXPECT_NEAR(front.z, c.front.z, 1e-5f) << c.pitch;
    }
}

TEST_F(PlayerTest, FurnitureIsPickedUpOnlyAfterAFullSecondOfHolding) {
    ShelvingUnit& unit = MakeUnit({0, 0, 2});
    EyeHeight(1.0f);
    game.Step(2);
    EXPECT_EQ(player.LastInteractable(), &unit);
    EXPECT_EQ(hints.back(), "Hold to move this furniture around the store");

    HoldMouse(45);  // 0.9 s
    EXPECT_FALSE(unit.IsMoving());
    // Releasing clears the time, so the 0.9 s does not count towards the next hold.
    EXPECT_EQ(player.InteractHoldDuration(), 0.0f);

    // 55 frames are 1.1 s, past the full second on their own.
    HoldMouse(55);
    EXPECT_TRUE(unit.IsMoving());
    EXPECT_EQ(player.CurrentState(), State::Moving);
}

TEST_F(PlayerTest, ATappedBoxIsHeldAndAfterTheThrowNotFocusedAgainWhileStillPointedAt) {
    Box& box = MakeFullBox({0.0f, 0.0f, 1.5f}, cola, 4);
    EyeHeight(0.3f);
    game.Step(2);
    ASSERT_EQ(player.LastInteractable(), &box);
    HoldMouse(1);
    EXPECT_EQ(player.CurrentState(), State::Holding);
    EXPECT_EQ(box.GetTransform().Parent(), &player.HoldPoint());

    EyeHeight(1.6f);
    game.Advance(0.6f);
    Click(ActionType::Throw);
    EXPECT_EQ(player.CurrentState(), State::Free);
    // The box is still the last interactable after the throw; an unchanged number of hints shows
    // that it was not focused anew.
    const std::size_t hintsBefore = hints.size();
    game.Step(1);
    EXPECT_EQ(player.LastInteractable(), &box);
    EXPECT_EQ(hints.size(), hintsBefore);
}

TEST_F(PlayerTest, AClosedBoxOffersNeitherPlaceNorTakeUntilItsLidsOpen) {
    ShelvingUnit& unit = MakeUnit({0, 0, 2});
    Box& box = MakeFullBox({0.0f, 0.0f, 1.2f}, cola, 4);
    EyeHeight(0.3f);
    game.Step(2);
    HoldMouse(1);
    ASSERT_EQ(player.CurrentState(), State::Holding);
    EyeHeight(1.0f);
    game.Advance(0.6f);
    EXPECT_FALSE(Shown(ActionType::Place));
    EXPECT_FALSE(Shown(ActionType::Take));

    box.Open();
    // One frame is enough: Place is offered as soon as the box counts as open, before its lids
    // have finished moving.
    game.Step(1);
    EXPECT_TRUE(Shown(ActionType::Place));
    EXPECT_FALSE(Shown(ActionType::Take));
    Click(ActionType::Place);
    Shelf& upper = *unit.Shelves()[1];
    EXPECT_EQ(upper.Quantity(), 1);
    EXPECT_EQ(box.Quantity(), 3);
    EXPECT_TRUE(Shown(ActionType::Take));
}

TEST_F(PlayerTest, MovingItemsPlaysEachHopAndOffersOnlyTheMovesLeftAndTellsARefusal) {
    ShelvingUnit& unit = MakeUnit({0, 0, 2});
    Shelf& upper = *unit.Shelves()[1];
    Box& box = MakeFullBox({0.0f, 0.0f, 1.2f}, cola, 2);
    EyeHeight(0.3f);
    game.Step(2);
    HoldMouse(1);
    ASSERT_EQ(player.CurrentState(), State::Holding);
    box.Open();
    EyeHeight(1.0f);
    game.Advance(0.7f);
    ASSERT_EQ(player.LastShelf(), &upper);
    Click(ActionType::Place);
    EXPECT_TRUE(Shown(ActionType::Take));  // the item can be taken back at once
    Click(ActionType::Place);
    EXPECT_EQ(upper.Quantity(), 2);
    EXPECT_FALSE(Shown(ActionType::Place));  // the box is empty
    EXPECT_EQ(Played(AudioID::Draw), 2);

    Click(ActionType::Take);
    Click(ActionType::Take);
    EXPECT_EQ(box.Quantity(), 2);
    EXPECT_FALSE(Shown(ActionType::Take));  // the shelf is empty
    EXPECT_TRUE(Shown(ActionType::Place));
    EXPECT_EQ(Played(AudioID::Draw), 4);

    upper.RestoreProducts(Product(chips), 1);
    player.GetTransform().SetPosition({0.0f, 0.0f, -0.01f});  // look again
    game.Step(1);
    player.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    game.Step(1);
    lines.clear();
    Click(ActionType::Place);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Shelf contains a different product."});
    // A refused move plays no sound, so the count stays at two placed and two taken.
    EXPECT_EQ(Played(AudioID::Draw), 4);
}

TEST_F(PlayerTest, LookingFromAStockedShelfToAnEmptyOneKeepsPriceAndLookingAwayHidesIt) {
    ShelvingUnit& unit = MakeUnit({0, 0, 2});
    unit.Shelves()[1]->RestoreProducts(Product(cola), 3);
    EyeHeight(1.0f);  // at the upper, stocked shelf
    game.Step(2);
    EXPECT_TRUE(Shown(ActionType::Price));
    EyeHeight(0.3f);  // the lower, empty shelf
    game.Step(1);
    // Going from shelf to shelf keeps the action although this one is empty; it goes when the look
    // leaves the unit.
    EXPECT_TRUE(Shown(ActionType::Price));
    EyeHeight(3.0f);  // over the unit
    game.Step(1);
    EXPECT_FALSE(Shown(ActionType::Price));
}

TEST_F(PlayerTest, ABusyPlayerNeitherWalksNorTurnsButTheHoldPointStillSways) {
    player.SetCurrentState(State::Busy);
    const glm::vec3 rest = player.holdPoint->LocalPosition();
    const glm::vec3 start = player.GetTransform().Position();
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::W).MoveMouse({300.0f, 0.0f});
    game.Step(5);
    EXPECT_NEAR(player.GetTransform().Position().z, start.z, 1e-4f);
    // |w| near 1 means no turn at all, whichever sign the quaternion has.
    EXPECT_NEAR(std::abs(player.GetTransform().Rotation().w), 1.0f, 1e-5f);
    EXPECT_GT(glm::distance(player.holdPoint->LocalPosition(), rest), 1e-3f);

    player.SetCurrentState(State::Free);
    // W was never released, so freeing the player is enough to start the walk. 25 frames are 0.5
    // s, at most 3.75 m at 7.5 m/s, of which the check asks for more than 1 m.
    game.Step(25);
    EXPECT_GT(player.GetTransform().Position().z, start.z + 1.0f);
}

TEST_F(PlayerTest, FootstepsSoundEveryStepDistanceWalkedAndStandingKeepsTheDistance) {
    player.footstepClips.push_back(
        engine::AudioClip::FromFloat("Step", 1, 8000, std::vector<float>(80, 0.0f)).clip);
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::W);
    script->AtFrame(script->Frame() + 11).KeyUp(engine::KeyCode::W);
    game.Step(12);  // 10 frames at 7.5 m/s: 1.5 m
    EXPECT_EQ(player.FootstepsPlayed(), 0);
    // Standing neither adds to the 1.5 m nor clears it: the 0.6 m walked next makes 2.1 m and
    // passes the 2 m step once.
    game.Step(20);
    script->AtFrame(script->Frame() + 1).KeyDown(engine::KeyCode::W);
    script->AtFrame(script->Frame() + 5).KeyUp(engine::KeyCode::W);
    game.Step(6);  // 0.6 m more: past 2 m
    EXPECT_EQ(player.FootstepsPlayed(), 1);
}

TEST_F(PlayerTest, PricingAShelfMakesThePlayerBusyUntilTheCustomizerCloses) {
    ShelvingUnit& unit = MakeUnit({0, 0, 2});
    unit.Shelves()[1]->RestoreProducts(Product(cola), 3);
    EyeHeight(1.0f);
    game.Step(2);
    Click(ActionType::Price);
    EXPECT_EQ(priced, Product(cola).get());
    EXPECT_EQ(player.CurrentState(), State::Busy);
    EXPECT_FALSE(crosshair);
    EXPECT_FALSE(Shown(ActionType::Price));
    // Stop here if no callback was handed over, since the next line calls it to play the
    // customizer closing.
    ASSERT_TRUE(closePrice);
    closePrice();
    EXPECT_EQ(player.CurrentState(), State::Free);
    EXPECT_TRUE(crosshair);
}

}  // namespace
}  // namespace game::testing
