// LayerMaskExtensions: tests on a layer mask (bit n stands for layer n, 0..31) and the
// one layer an object puts itself on when the configuration names its layer by a mask.
#pragma once

#include <cstdint>

#include "engine/scene/layer_mask.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

using engine::LayerMask;

class LayerMaskExtensions {
public:
    // Whether the layer [0..31] is in the mask; layers outside 0..31 never are.
    static bool Contains(LayerMask mask, int layer);
    // The same test on the layer of an object, of a transform's or a component's (a collider's)
    // object.
    static bool Contains(LayerMask mask, const engine::SceneObject& object);
    static bool Contains(LayerMask mask, const engine::Transform& transform);
    static bool Contains(LayerMask mask, const engine::Component& component);
    // 0 for an empty mask; else the lowest layer from 1 to 31 in it; −1 when only layer 0 is.
    static int ToSingleLayer(LayerMask mask);
};

}  // namespace game
