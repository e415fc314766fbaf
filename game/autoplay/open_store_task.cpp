/*
 * Each tick takes one step toward an open store: step back from work, aim at the sign, or click
 * it. The order is re-derived from the player's state every time, so a missed aim or click is
 * simply tried again until the store reports open.
 */
#include "game/autoplay/open_store_task.h"

#include "engine/input/key_code.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/autoplay/hands.h"
#include "game/player/player_controller.h"
#include "game/store/store_manager.h"
#include "game/store/store_sign.h"

namespace game {

TaskStatus OpenStoreTask::Tick(TaskContext& context) {
    const StoreManager* manager = StoreManager::Instance();
    if (!manager)
        return TaskStatus::Failed;
    if (manager->IsOpen())
        return TaskStatus::Done;
    StoreSign* sign = context.scene.FindObjectOfType<StoreSign>();
    // Six ticks may act, whether they return, aim or click; the next one fails. The open check
    // above comes first, so a sixth try that worked still ends as Done.
    if (!sign || tries > 5)
        return TaskStatus::Failed;
    ++tries;
    if (context.player.CurrentState() == PlayerController::State::Working) {
        context.hands.UseAction(ActionType::Return);
        return TaskStatus::Running;
    }
    if (context.player.LastInteractable() != sign) {
        context.hands.StandAndLook(context.player, sign->GetTransform().Position(),
                                   {0.0f, 0.0f, 1.0f}, 1.0f);
        return TaskStatus::Running;
    }
    context.hands.Press(engine::KeyCode::Mouse0);
    context.hands.Wait(0.6f);  // the sign turns
    return TaskStatus::Running;
}

}  // namespace game
