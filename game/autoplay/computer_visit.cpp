/*
 * Plays a visit to the computer as small steps that a task repeats: a call looks at the player or
 * the program as they are now, queues an input or a wait, and returns before the result can be
 * seen. CheckOut and ClearCart go through ShowTab first, so they spend one call on the tab and a
 * later one on their own button. The counters passed by reference belong to the caller and carry
 * the attempts from call to call.
 */
#include "game/autoplay/computer_visit.h"

#include <cstddef>

#include "engine/input/key_code.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "game/autoplay/hands.h"
#include "game/ordering/pc.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

}  // namespace

PCMonitor* OrderProgram() {
    const UIManager* hud = UIManager::Instance();
    return hud ? hud->ScreenAs<PCMonitor>(UIManager::Screen::PCMonitor) : nullptr;
}

TaskStatus ReachComputer(TaskContext& context, int& reaches) {
    using State = PlayerController::State;
    PC* pc = PC::Instance();
    if (!pc)
        return TaskStatus::Failed;
    switch (context.player.CurrentState()) {
        case State::Working:
            context.hands.UseAction(ActionType::Return);
            return TaskStatus::Running;
        case State::Holding:
            return TaskStatus::Failed;
        case State::Busy:  // the program loads
            context.hands.Wait(0.2f);
            return TaskStatus::Running;
        default:
            break;
    }
    if (context.player.LastInteractable() != pc) {
        if (++reaches > 6)
            return TaskStatus::Failed;
        const engine::Transform& desk = pc->GetTransform();
        // Looks at a point 0.8 above the desk's origin from 1.1 out along the desk's own z axis,
        // so the spot turns with the desk.
        context.hands.StandAndLook(context.player, desk.Position() + glm::vec3(0.0f, 0.8f, 0.0f),
                                   desk.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f), 1.1f);
        return TaskStatus::Running;
    }
    // The click is only queued here, so this function answers Running and never Done.
    context.hands.Press(engine::KeyCode::Mouse0);
    context.hands.Wait(0.3f);
    return TaskStatus::Running;
}

TaskStatus WhileProgramClosed(TaskContext& context, const bool leaving, const bool reaching,
                              int& reaches) {
    // Leaving is tested before reaching, because for the last step a closed program is the wanted
    // result; it still waits until the player's state is Free.
    if (leaving) {
        if (context.player.CurrentState() == PlayerController::State::Free)
            return TaskStatus::Done;
        context.hands.Wait(0.1f);
        return TaskStatus::Running;
    }
    if (!reaching)
        return TaskStatus::Failed;  // the program closed under us
    return ReachComputer(context, reaches);
}

TaskStatus LeaveProgram(TaskContext& context) {
    if (!context.hands.UseAction(ActionType::Return))
        context.hands.Wait(0.1f);
    return TaskStatus::Running;
}

bool CheckOut(TaskContext& context, const PCMonitor& program) {
    if (!ShowTab(context, program, PCMonitor::Tab::Cart))
        return false;
    context.hands.ClickOn(*program.Parts().checkoutButton);
    return true;
}

bool ClearCart(TaskContext& context, const PCMonitor& program, const PC& pc) {
    if (pc.GetCart().Empty())
        return false;
    // True even right after the clear click: only a later call that finds the cart empty lets the
    // caller go on.
    if (ShowTab(context, program, PCMonitor::Tab::Cart))
        context.hands.ClickOn(*program.Parts().clearCartButton);
    return true;
}

bool ShowTab(TaskContext& context, const PCMonitor& program, const PCMonitor::Tab tab) {
    if (program.ActiveScreen() == static_cast<int>(tab))
        return true;
    // The tab's enum value serves both as the screen number compared above and as the index of its
    // button.
    if (const engine::Button* button = program.Parts().tabs[static_cast<std::size_t>(tab)].Get())
        context.hands.ClickOn(*button);
    else
        context.hands.Wait(0.1f);
    return false;
}

ListClick ClickInList(TaskContext& context, const engine::ScrollList& list,
                      const engine::Button& button, int& scrolls) {
    const engine::UiRect view = engine::RectTransform::Of(list.GetSceneObject()).ScreenRect();
    const engine::UiRect shown = engine::RectTransform::Of(button.GetSceneObject()).ScreenRect();
    if (Inside(shown, view)) {
        context.hands.ClickOn(button);
        scrolls = 0;
        return ListClick::Clicked;
    }
    // Both ends of a search set the count back to zero, so the caller can use the same counter for
    // the next button.
    if (++scrolls > 200) {
        scrolls = 0;
        return ListClick::Lost;
    }
    // One notch per call, toward the side the button sticks out on: with a view from y 100 to 500,
    // a button at 80 to 120 scrolls by +1 and one at 480 to 520 by -1.
    context.hands.ScrollAt((view.min + view.max) * 0.5f, shown.min.y < view.min.y ? 1.0f : -1.0f);
    return ListClick::Scrolling;
}

}  // namespace game
