/*
 * Follows the checkout counter's own state: Tick reads it anew each time and hands over to the
 * matching step, so the counter, not the task, decides when scanning turns into payment and when
 * the customer is done. Scanning needs the player to be working the counter first, which
 * WorkTheCounter sees to. Scan and TakePayment share lastClicked and sameClicks, and between them
 * count each item once in the caller's itemsScanned.
 */
#include "game/autoplay/serve_customer_task.h"

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/autoplay/hands.h"
#include "game/checkout/cash_register.h"
#include "game/checkout/cashier.h"
#include "game/checkout/checkout_counter.h"
#include "game/checkout/checkout_item.h"
#include "game/checkout/payment_options.h"
#include "game/checkout/payment_terminal.h"
#include "game/customers/customer.h"
#include "game/customers/hand_attachments.h"
#include "game/player/player_controller.h"

namespace game {

using CounterState = CheckoutCounter::State;

// A counter in any state but Standby has a customer under way; one with a cashier is left to the
// cashier.
bool ServeCustomerTask::Waiting(engine::Scene& scene) {
    const CheckoutCounter* counter = scene.FindObjectOfType<CheckoutCounter>();
    return counter && !counter->HasCashier() && counter->CurrentState() != CounterState::Standby;
}

bool ServeCustomerTask::ServingSpot(engine::Scene& scene, glm::vec3& top, glm::vec3& feet) {
    const CheckoutCounter* counter = scene.FindObjectOfType<CheckoutCounter>();
    const Cashier* cashier = scene.FindObjectOfType<Cashier>(true);
    if (!counter || !cashier)
        return false;
    top = counter->GetTransform().Position() + glm::vec3(0.0f, 0.9f, 0.0f);
    feet = cashier->GetTransform().Position();
    // Feet belong on the floor, whatever height the cashier object has.
    feet.y = 0.0f;
    return true;
}

TaskStatus ServeCustomerTask::Tick(TaskContext& context) {
    CheckoutCounter* counter = context.scene.FindObjectOfType<CheckoutCounter>();
    if (!counter)
        return TaskStatus::Failed;
    switch (counter->CurrentState()) {
        case CounterState::Standby:
            return TaskStatus::Done;
        case CounterState::Placing:
            context.hands.Wait(0.2f);
            return TaskStatus::Running;
        case CounterState::Scanning:
            if (context.player.CurrentState() != PlayerController::State::Working)
                return WorkTheCounter(context, *counter);
            return Scan(context, *counter);
        case CounterState::CashPay:
        case CounterState::CardPay:
            return TakePayment(context, *counter, counter->CurrentState() == CounterState::CashPay);
    }
    return TaskStatus::Failed;
}

// Behind the counter where the cashier stands, the crosshair on its top, and a click.
TaskStatus ServeCustomerTask::WorkTheCounter(TaskContext& context, CheckoutCounter& counter) {
    // Limits the attempts to five, for when the counter never comes under the crosshair.
    if (++standTries > 5)
        return TaskStatus::Failed;
    glm::vec3 top(0.0f);
    glm::vec3 feet(0.0f);
    if (!ServingSpot(context.scene, top, feet))
        return TaskStatus::Failed;
    // Points from the counter's top to the standing place. The distance leaves out height, so an
    // offset of 0.6 by 0.8 gives 1.0 however high the top is.
    const glm::vec3 from = feet - top;
    const float distance = std::sqrt(from.x * from.x + from.z * from.z);
    context.hands.StandAndLook(context.player, top, from, distance);
    context.hands.Wait(0.1f);
    // Clicks only when the counter itself is what the player last found to interact with;
    // otherwise the next tick aims again.
    if (context.player.LastInteractable() == &counter) {
        context.hands.Press(engine::KeyCode::Mouse0);
        context.hands.Wait(1.0f);  // the view settles behind the counter
    }
    return TaskStatus::Running;
}

TaskStatus ServeCustomerTask::Scan(TaskContext& context, CheckoutCounter& counter) {
    CheckoutItem* item = counter.FirstItem();
    if (!item) {
        context.hands.Wait(0.2f);
        return TaskStatus::Running;
    }
    // The same item still being first means the last click did not scan it. It gets five more
    // clicks before the task fails.
    if (item == lastClicked) {
        if (++sameClicks > 5)
            return TaskStatus::Failed;
    } else {
        // A new first item proves the previous one was scanned. With items A, B and C, the sight
        // of B counts A and the sight of C counts B; C is left to TakePayment. The pointer is only
        // compared, never followed, as its item may be gone.
        if (lastClicked)
            ++itemsScanned;
        lastClicked = item;
        sameClicks = 0;
    }
    if (!context.hands.ClickOnWorld(item->GetTransform().Position() + glm::vec3(0.0f, 0.04f, 0.0f)))
        return TaskStatus::Failed;
    return TaskStatus::Running;
}

// Finds the button by its name under the panel and clicks the middle of its rectangle; "register"
// means the cash register, any other name the payment terminal. False when the panel or the button
// is missing.
bool ServeCustomerTask::ClickKey(TaskContext& context, const char* panelName,
                                 const std::string& key) {
    engine::Component* panel = nullptr;
    if (std::string(panelName) == "register")
        panel = context.scene.FindObjectOfType<CashRegister>();
    else
        panel = context.scene.FindObjectOfType<PaymentTerminal>();
    engine::Transform* found = panel ? panel->GetTransform().Find(key) : nullptr;
    if (!found)
        return false;
    context.hands.ClickAt(engine::RectTransform::Of(found->GetSceneObject()).ScreenRect().Center());
    return true;
}

TaskStatus ServeCustomerTask::TakePayment(TaskContext& context, CheckoutCounter& counter,
                                          const bool cash) {
    // Clearing lastClicked keeps later payment ticks from counting the item again.
    if (lastClicked) {  // the last item's scan ended the scanning
        ++itemsScanned;
        lastClicked = nullptr;
    }
    // The amount has been keyed in; what remains is waiting for the counter to reach Standby,
    // where Tick reports Done.
    if (paid) {
        context.hands.Wait(0.2f);
        return TaskStatus::Running;
    }
    const CashRegister* till = context.scene.FindObjectOfType<CashRegister>();
    const PaymentTerminal* terminal = context.scene.FindObjectOfType<PaymentTerminal>();
    const bool panelShown =
        cash ? (till && till->Slide().IsShown()) : (terminal && terminal->Slide().IsShown());
    if (!panelShown) {
        Customer* customer = counter.CurrentCustomer();
        const auto* hands =
            customer ? customer->GetSceneObject().GetComponent<HandAttachments>() : nullptr;
        engine::SceneObject* held = hands ? (cash ? hands->Cash() : hands->Card()) : nullptr;
        // Once the arm is out, and again now and then should a click miss.
        if (held && held->ActiveInHierarchy() && ++sameClicks % 10 == 3)
            context.hands.ClickOnWorld(held->GetTransform().TransformPoint({0.0f, 0.0f, 0.05f}));
        context.hands.Wait(0.3f);
        return TaskStatus::Running;
    }
    // Set before the keys are clicked, so that the amount is entered only once.
    paid = true;
    if (cash) {
        const money::Decimal change = counter.CustomerMoney() - counter.TotalPrice();
        std::optional<std::int64_t> cents = (change * money::Decimal::FromInt64(100)).ToInt64();
        // Fails when the change does not fit an integer or the customer gave less than the total.
        if (!cents || *cents < 0)
            return TaskStatus::Failed;
        // Each value is clicked as often as it fits into what is left: with 375 cents due, a value
        // of 100 is clicked three times and leaves 75 for the values after it. No change due means
        // Confirm alone.
        for (const std::int32_t value : payment::denominations)
            for (; *cents >= value; *cents -= value)
                if (!ClickKey(context, "register", "Money_" + std::to_string(value)))
                    return TaskStatus::Failed;
        ClickKey(context, "register", "Confirm");
    } else {
        // One key per character, the decimal point included: a total written 12.50 clicks "Key 1",
        // "Key 2", "Key .", "Key 5" and "Key 0".
        for (const char typed : counter.TotalPrice().ToString())
            if (!ClickKey(context, "terminal", std::string("Key ") + typed))
                return TaskStatus::Failed;
        ClickKey(context, "terminal", "Confirm");
    }
    return TaskStatus::Running;
}

}  // namespace game
