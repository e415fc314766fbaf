#include "game/core/expansion.h"

#include <vector>

#include "engine/scene/scene_object.h"

namespace game {

Expansion::Expansion(std::string name, const std::int32_t unlockPrice,
                     const std::int32_t requiredLevel, const std::int32_t additionalCustomers)
    : name(std::move(name)),
      unlockPrice(unlockPrice),
      requiredLevel(requiredLevel),
      additionalCustomers(additionalCustomers) {}

void Expansion::SetPurchasedState(const bool isPurchased) {
    // A copy: a child's hooks may reparent objects while we walk the list.
    const std::vector<engine::Transform*> children = GetTransform().Children();
    for (engine::Transform* child : children) {
        engine::SceneObject& object = child->GetSceneObject();
        object.SetActive(object.ActiveSelf() != isPurchased);
    }
}

}  // namespace game
