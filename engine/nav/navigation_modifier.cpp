/*
 * Climbs from the object through its parents and stops at the first enabled modifier that asks to
 * be ignored; a disabled modifier has no effect.
 */
#include "engine/nav/navigation_modifier.h"

#include "engine/scene/scene_object.h"

namespace engine {

bool NavigationModifier::IsIgnored(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        for (const NavigationModifier* modifier :
             at->GetSceneObject().GetComponents<NavigationModifier>()) {
            if (modifier->IsActiveAndEnabled() && modifier->IgnoreFromBuild())
                return true;
        }
    }
    return false;
}

}  // namespace engine
