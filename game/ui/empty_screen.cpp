/*
 * Uses the scene object's own active flag as the open state, so no second flag can disagree with
 * it.
 */
#include "game/ui/empty_screen.h"

#include "engine/scene/scene_object.h"

namespace game {

bool EmptyScreen::IsOpen() const {
    return GetSceneObject().ActiveSelf();
}

void EmptyScreen::Open() {
    GetSceneObject().SetActive(true);
}

void EmptyScreen::Close() {
    GetSceneObject().SetActive(false);
}

}  // namespace game
