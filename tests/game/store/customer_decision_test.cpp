// The small rules of a customer's trip: which reach a shelf's height calls for, and where
// the checkout line's places stand.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/checkout/checkout_counter.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

// The medium reach takes in both of its ends: 0.5 and 1.5 are medium, while 0.49 is low and 1.6 is
// high. A comparison changed at either edge fails here.
TEST(CustomerPick, TheShelfHeightChoosesTheReach) {
    const struct {
        float height;
        const char* trigger;
    } cases[] = {{0.3f, "PickLow"},    {0.49f, "PickLow"},   {0.5f, "PickMedium"},
                 {1.0f, "PickMedium"}, {1.5f, "PickMedium"}, {1.6f, "PickHigh"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Customer::PickTrigger(c.height), c.trigger) << c.height;
}

TEST(CheckoutQueue, PlacesStandHalfAMetreApartAlongTheLineAndTheFirstFacesTheCashier) {
    testing_support::HeadlessGame game;
    engine::SceneObject& object = game.Scene().CreateObject("Counter");
    object.GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& counter = object.AddComponent<CheckoutCounter>();
    counter.checkoutPoint = {0.0f, 0.0f, 1.0f};  // in front, turned with the counter
    engine::SceneObject& cashier = game.Scene().CreateObject("Cashier");
    counter.SetCashier(&cashier);
    const glm::vec3 base = object.GetTransform().TransformPoint(counter.checkoutPoint);
    // Two metres off along world z, across the line, which runs along x. The two directions
    // expected below therefore can't be mistaken for each other.
    cashier.GetTransform().SetPosition(base + glm::vec3(0.0f, 0.0f, 2.0f));

    glm::vec3 look{0.0f};
    // The place is returned and the direction is written to look. Place 0 is the checkout point
    // itself, and the look has length 1 although the cashier stands 2 m away.
    EXPECT_LT(glm::distance(counter.GetQueuePosition(0, look), base), 1e-5f);
    EXPECT_LT(glm::distance(look, glm::vec3(0.0f, 0.0f, 1.0f)), 1e-5f);
    // Index 2 is two gaps of 0.5 m, so 1 m from the head of the line. Those who wait look along
    // the line towards its head, not at the cashier.
    const glm::vec3 third = counter.GetQueuePosition(2, look);
    EXPECT_LT(glm::distance(third, base + glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-5f);
    EXPECT_LT(glm::distance(look, glm::vec3(1.0f, 0.0f, 0.0f)), 1e-5f);

    // The offset to the cashier now has no length, and normalising it would give NaN. The look
    // still holds the third place's direction, so the call has to overwrite it with zero.
    cashier.GetTransform().SetPosition(base);
    counter.GetQueuePosition(0, look);
    EXPECT_EQ(look, glm::vec3(0.0f)) << "no direction when the cashier stands on the spot";
}

TEST(CustomerHands, OnlyOnePaymentObjectShowsAndBothHideAfterwards) {
    testing_support::HeadlessGame game;
    engine::SceneObject& figure = game.Scene().CreateObject("Customer");
    engine::SceneObject& arm = game.Scene().CreateObject("Arm", &figure.GetTransform());
    engine::SceneObject& grip = game.Scene().CreateObject("Grip", &arm.GetTransform());
    engine::SceneObject& cash = game.Scene().CreateObject("Cash", &grip.GetTransform());
    engine::SceneObject& card = game.Scene().CreateObject("Card", &grip.GetTransform());
    // The whole hierarchy stands before the component is added, and both payment objects are
    // expected hidden straight after, before either has been asked for.
    HandAttachments& hands = HandAttachments::AddTo(figure);
    EXPECT_EQ(hands.Grip(), &grip.GetTransform()) << "found deep in the figure";
    EXPECT_FALSE(cash.ActiveSelf());
    EXPECT_FALSE(card.ActiveSelf());
    hands.ActivatePaymentObject(false);
    EXPECT_TRUE(card.ActiveSelf());
    EXPECT_FALSE(cash.ActiveSelf());
    hands.DeactivatePaymentObjects();
    hands.ActivatePaymentObject(true);
    EXPECT_TRUE(cash.ActiveSelf());
    EXPECT_FALSE(card.ActiveSelf());
    hands.DeactivatePaymentObjects();
    EXPECT_FALSE(cash.ActiveSelf());
    EXPECT_FALSE(card.ActiveSelf());
}

// A state inserted or moved in the enum shifts the numbers after it and fails here.
TEST(CheckoutCounterState, TheStatesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(CheckoutCounter::State::Standby), 0);
    EXPECT_EQ(static_cast<int>(CheckoutCounter::State::Placing), 1);
    EXPECT_EQ(static_cast<int>(CheckoutCounter::State::Scanning), 2);
    EXPECT_EQ(static_cast<int>(CheckoutCounter::State::CashPay), 3);
    EXPECT_EQ(static_cast<int>(CheckoutCounter::State::CardPay), 4);
}

}  // namespace
}  // namespace game
