// TransformRef: a handle to a transform that reads as empty once its scene object is gone
// (transforms live and die with their objects, which are what a Ref can follow).
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(Transform& transform) : object(transform.GetSceneObject()) {}

    Transform* Get() const { return object ? &object->GetTransform() : nullptr; }
    Transform* operator->() const { return Get(); }
    Transform& operator*() const { return *Get(); }
    explicit operator bool() const { return static_cast<bool>(object); }

private:
    Ref<SceneObject> object;
};

}  // namespace engine
