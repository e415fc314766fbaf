// TransformRef: a handle to a transform that reads as empty once its scene object is gone
// (transforms live and die with their objects, which are what a Ref can follow).
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(engine::Transform& transform) : object(transform.GetSceneObject()) {}

    engine::Transform* Get() const { return object ? &object->GetTransform() : nullptr; }
    engine::Transform* operator->() const { return Get(); }
    engine::Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return static_cast<bool>(object); }

private:
    engine::Ref<engine::SceneObject> object;
};

}  // namespace game
