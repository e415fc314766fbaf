// The customer figures: every look a template with the agent, the animator the customer's
// behaviour drives and the hand it holds things in; reaches that grab at the height they
// are for with their feet on the floor, and the paying pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/customer_template.h"
#include "game/content/humanoid_clips.h"
#include "game/content/humanoid_figure.h"
#include "game/content/humanoid_look.h"
#include "tests/game/content/template_test_support.h"
#include "tests/support/headless_game.h"

namespace game {
namespace {

using testing::DesignerLibrary;
using Type = engine::AnimatorController::ParameterType;
namespace names = customer_animation;

// Step for animators advanced by hand, so 60 updates make one second.
constexpr float frame = 1.0f / 60.0f;

// Follows the path one child name at a time and gives null as soon as a segment is missing. The
// final segment has no slash after it, so its end is clamped to the path's length and the next
// start lies past it, ending the loop. Callers that dereference the result directly rely on the
// part being there.
engine::Transform* Part(engine::SceneObject& root, const std::string& path) {
    engine::Transform* at = &root.GetTransform();
    std::size_t start = 0;
    while (at != nullptr && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at;
}

// World height of the lower foot's lowest point. A value well above 0 means that both feet have
// left the floor, while one raised foot does not show as long as the other stands.
float LowestFoot(engine::SceneObject& figure) {
    return std::min(
        testing::OwnRenderedBounds(Part(figure, humanoid_path::footL)->GetSceneObject()).Min().y,
        testing::OwnRenderedBounds(Part(figure, humanoid_path::footR)->GetSceneObject()).Min().y);
}

TEST(CustomerTemplateTest, EveryLookIsACustomerWithItsAgentAnimatorAndHand) {
    const std::vector<engine::Template>& customers = DesignerLibrary().Customers();
    ASSERT_GE(customers.size(), 6u);
    // The loop below pairs customers[i] with CustomerLooks()[i], so the two lists must have the
    // same length and order.
    ASSERT_EQ(customers.size(), CustomerLooks().size());
    // Gathers the names in a set, where a duplicate would vanish and make the count at the end
    // fall short.
    std::set<std::string> names;
    engine::Scene scene;
    for (std::size_t i = 0; i < customers.size(); ++i) {
        engine::SceneObject& customer = scene.Instantiate(customers[i]);
        names.insert(customer.Name());
        SCOPED_TRACE(customer.Name());

        const auto* agent = customer.GetComponent<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_FLOAT_EQ(agent->Speed(), 1.5f);
        EXPECT_FLOAT_EQ(agent->AngularSpeed(), 3600.0f);
        EXPECT_FLOAT_EQ(agent->Acceleration(), 100.0f);
        EXPECT_FALSE(agent->ObstacleAvoidance());

        const auto* animator = customer.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(customer.GetComponent<engine::AnimationEvents>(), nullptr);
        const engine::AnimatorController& controller = *animator->Controller();
        for (const auto& [name, type] : {std::pair{names::isMoving, Type::Bool},
                                         {names::isPaying, Type::Bool},
                                         {names::pickLow, Type::Trigger},
                                         {names::pickMedium, Type::Trigger},
                                         {names::pickHigh, Type::Trigger}}) {
            const int at = controller.FindParameter(name);
            // A missing parameter comes back as a negative index, so this has to stop the test
            // before the index is used.
            ASSERT_GE(at, 0) << name;
            EXPECT_EQ(controller.Parameters()[at].type, type) << name;
        }
        // Checked before any update, so idle has to be the state the controller starts in.
        EXPECT_TRUE(animator->IsInState(0, names::idle));

        engine::Transform* grip =
            Part(customer, std::string(humanoid_path::handR) + "/" + humanoidGripName);
        ASSERT_NE(grip, nullptr);
        for (const char* held : {humanoidCashName, humanoidCardName}) {
            engine::Transform* object = grip->Find(held);
            ASSERT_NE(object, nullptr) << held;
            // Both objects are part of the hand from the start but switched off, so that a
            // customer shows neither until it pays.
            EXPECT_FALSE(object->GetSceneObject().ActiveSelf()) << held;
            EXPECT_NE(object->GetSceneObject().GetComponent<engine::BoxCollider>(), nullptr)
                << held;
        }

        // Standing on the floor, as tall as the look says (curls and a bun a little more).
        const engine::Bounds body = testing::RenderedBounds(customer);
        EXPECT_NEAR(body.Min().y, 0.0f, 0.01f);
        EXPECT_GE(body.Max().y, CustomerLooks()[i].height - 0.01f);
        EXPECT_LE(body.Max().y, CustomerLooks()[i].height + 0.04f);
        EXPECT_GE(CustomerLooks()[i].height, 1.55f);
        EXPECT_LE(CustomerLooks()[i].height, 1.90f);
    }
    EXPECT_EQ(names.size(), customers.size());
}

// Plays the three reaches one after another on the same customer of each look. A reach that fails
// to come back to idle therefore also spoils the start of the next one.
TEST(CustomerTemplateTest, EachPickTriggerReachesItsHeightRaisesOnPickOnceAndReturnsToIdle) {
    struct Case {
        const char* trigger;
        const char* state;
        float lowestGrip;  // [m] the grip's height when OnPick fires
        float highestGrip;
    };
    // The three height bands do not overlap, so a trigger wired to another reach's clip fails on
    // the grip height as well as on the state.
    const Case cases[] = {
        {names::pickLow, names::reachLow, 0.1f, 0.5f},
        {names::pickMedium, names::reachMedium, 0.8f, 1.5f},
        {names::pickHigh, names::reachHigh, 1.6f, 2.3f},
    };
    engine::Scene scene;
    for (const engine::Template& look : DesignerLibrary().Customers()) {
        engine::SceneObject& customer = scene.Instantiate(look);
        auto& animator = *customer.GetComponent<engine::Animator>();
        engine::Transform& grip =
            *Part(customer, std::string(humanoid_path::handR) + "/" + humanoidGripName);
        for (const Case& c : cases) {
            SCOPED_TRACE(customer.Name() + " " + c.state);
            // Fresh for each case, as the handler below captures them by reference; its
            // subscription is declared in the same scope and must not outlast them.
            int picks = 0;
            float gripHeight = 0.0f;
            float reachForward = 0.0f;
            const engine::Subscription heard =
                customer.GetComponent<engine::AnimationEvents>()->Subscribe(
                    names::onPick, [&](const engine::AnimationEvent&) {
                        // Measured inside the event, because the hand moves on afterwards. The
                        // customer stands unturned at the origin, so the grip's world z is its
                        // reach forward.
                        ++picks;
                        gripHeight = grip.Position().y;
                        reachForward = grip.Position().z;
                    });
            animator.SetTrigger(c.trigger);
            // Latches once the reach has been seen. The animator begins in idle, so without it the
            // loop would end before the trigger took effect.
            bool played = false;
            // Both start outside the expected range, so the first step replaces them.
            float lowestFoot = 1.0f;
            float highestFoot = -1.0f;
            // Ends when the reach has played and idle is reached with no blend still running, so
            // the feet are followed through the whole return. The limit of 400 steps, about 6.7 s,
            // turns a stuck animator into failed expectations.
            for (int step = 0; step < 400 && !(played && animator.IsInState(0, names::idle) &&
                                               !animator.IsInTransition(0));
                 ++step) {
                animator.Update(frame);
                played = played || animator.IsInState(0, c.state);
                const float foot = LowestFoot(customer);
                lowestFoot = std::min(lowestFoot, foot);
                highestFoot = std::max(highestFoot, foot);
            }
            EXPECT_TRUE(played);
            EXPECT_TRUE(animator.IsInState(0, names::idle));
            // Catches both an event that is never raised and one that fires again during the blend
            // back.
            EXPECT_EQ(picks, 1);
            EXPECT_GE(gripHeight, c.lowestGrip) << "grip at " << gripHeight;
            EXPECT_LE(gripHeight, c.highestGrip);
            EXPECT_GT(reachForward, 0.3f) << "the hand reaches out in front";
            // Feet neither sink into the floor nor float off it (a toe rises on tiptoe).
            EXPECT_GT(lowestFoot, -0.035f);
            EXPECT_LT(highestFoot, 0.035f);
        }
    }
}

TEST(CustomerTemplateTest, APayingCustomerHoldsTheHandOutOverTheCounterUntilItHasPaid) {
    engine::Scene scene;
    engine::SceneObject& customer = scene.Instantiate(DesignerLibrary().Customers().front());
    auto& animator = *customer.GetComponent<engine::Animator>();
    engine::Transform& grip =
        *Part(customer, std::string(humanoid_path::handR) + "/" + humanoidGripName);
    animator.SetBool(names::isPaying, true);
    // One second of updates, enough for the blend into the paying pose to finish before the grip
    // is measured.
    for (int i = 0; i < 60; ++i)
        animator.Update(frame);
    EXPECT_TRUE(animator.IsInState(0, names::pay));
    EXPECT_GT(grip.Position().z, 0.35f);
    // Between the waist and the chest.
    const float tall = CustomerLooks().front().height;
    // Limits scale with the figure: at a height of 1.70 m the grip must lie between 0.85 m and
    // 1.36 m.
    EXPECT_GT(grip.Position().y, 0.5f * tall);
    EXPECT_LT(grip.Position().y, 0.8f * tall);
    // Unlike the pick triggers, this flag holds the pose until it is cleared, after which the hand
    // has to come back close to the body.
    animator.SetBool(names::isPaying, false);
    for (int i = 0; i < 60; ++i)
        animator.Update(frame);
    EXPECT_TRUE(animator.IsInState(0, names::idle));
    EXPECT_LT(grip.Position().z, 0.2f);
}

// Runs the real game loop instead of stepping the animator by hand, because the playback rate of
// the walk has to follow from the agent's speed.
TEST(CustomerTemplateTest, TheWalkPlaysAtThePaceTheAgentWalksInTheRunningGame) {
    testing_support::HeadlessGame game;
    engine::SceneObject& floor = game.Scene().CreateObject("Floor");
    // The box is 1 m thick and centred on its position, so its top lies at y = 0, where the
    // customer stands.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    auto& surface = game.Scene().CreateObject("Surface").AddComponent<engine::NavigationSurface>();
    // The surface is built after the floor has its collider and before the agent asks for a path;
    // in another order there would be no ground to walk on.
    ASSERT_EQ(surface.Build(), engine::NavigationSurface::BuildResult::Built);

    const HumanoidLook& look = CustomerLooks().front();
    engine::SceneObject& customer =
        game.Scene().Instantiate(DesignerLibrary().Customers().front(), {0.0f, 0.0f, -6.0f});
    auto& agent = *customer.GetComponent<engine::NavMeshAgent>();
    auto& animator = *customer.GetComponent<engine::Animator>();
    // The goal is 12 m away. Two seconds at 1.5 m/s cover at most 3 m, so the customer is still
    // walking when it is checked.
    ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 6.0f}));
    // The test stands in for the customer's behaviour here and sets the flag itself.
    animator.SetBool(names::isMoving, true);
    game.Advance(2.0f);

    EXPECT_TRUE(animator.IsInState(0, names::walk));
    // The ground speed the clip's strides are made for at normal playback, which depends on the
    // figure's proportions. Were it 1.2 m/s, an agent at 1.5 m/s would need a playback rate of
    // 1.25.
    const float clipSpeed = WalkClipSpeed(HumanoidProportions::Of(look.height, look.build));
    EXPECT_NEAR(animator.GetFloat(names::walkSpeed), agent.Speed() / clipSpeed, 0.02f);
    // The walk's strides cover the ground the agent did, within a stride.
    const float walked = customer.GetTransform().Position().z + 6.0f;
    // Counts cycles including completed ones. One cycle lasts a second at normal playback, so
    // cycles times clip speed gives metres that can be held against the distance walked from z =
    // -6.
    const float playedCycles = animator.NormalizedTime(0);
    EXPECT_NEAR(playedCycles * clipSpeed, walked, 0.8f);
}

TEST(CustomerTemplateTest, TheCashierTakesThePaymentOnTakeAndStandsIdleAgain) {
    engine::Scene scene;
    engine::SceneObject& cashier = scene.Instantiate(DesignerLibrary().Cashier());
    auto& animator = *cashier.GetComponent<engine::Animator>();
    animator.SetTrigger(cashier_animation::take);
    // A single step has to be enough to enter the taking state, as it is checked right after.
    animator.Update(frame);
    EXPECT_TRUE(animator.IsInState(0, cashier_animation::taking));
    // Two more seconds without further input: the cashier must return to idle by itself.
    for (int i = 0; i < 120; ++i)
        animator.Update(frame);
    EXPECT_TRUE(animator.IsInState(0, cashier_animation::idle));
}

}  // namespace
}  // namespace game
