/*
 * Narrows each test to the layer number: a transform or component leads to its scene object, and
 * the object to its layer.
 */
#include "game/core/layer_mask_extensions.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

bool LayerMaskExtensions::Contains(const LayerMask mask, const int layer) {
    return mask.Contains(layer);
}

bool LayerMaskExtensions::Contains(const LayerMask mask, const engine::SceneObject& object) {
    return Contains(mask, object.Layer());
}

bool LayerMaskExtensions::Contains(const LayerMask mask, const engine::Transform& transform) {
    return Contains(mask, transform.GetSceneObject());
}

bool LayerMaskExtensions::Contains(const LayerMask mask, const engine::Component& component) {
    return Contains(mask, component.GetSceneObject());
}

int LayerMaskExtensions::ToSingleLayer(const LayerMask mask) {
    if (mask.IsEmpty())
        return 0;
    // Starts at 1, so layers 0 and 3 together give 3, and 0 comes back just for an empty mask.
    for (int layer = 1; layer < 32; ++layer) {
        if (Contains(mask, layer))
            return layer;
    }
    return -1;
}

}  // namespace game
