// TrashCanLid: the trigger on the trash can that swallows thrown boxes — the lid bounces,
// the box rises into the can, shrinks away and is destroyed.
#pragma once

#include "engine/scene/component.h"

namespace game {

class TrashCanLid : public engine::Component {
public:
    // Makes its sphere collider a trigger.
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
