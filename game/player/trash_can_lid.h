// TrashCanLid: the trigger on the trash can that swallows thrown boxes — the lid bounces,
// the box rises into the can, shrinks away and is destroyed.
#pragma once

#include "engine/scene/component.h"
#include "game/player/store_services.h"

namespace game {

class TrashCanLid : public engine::Component {
public:
    // Hands the lid the store's services (its sound).
    void Wire(StoreServices& store) { services.Wire(store); }
    // Makes its sphere collider a trigger.
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    ServicesRef services;
};

}  // namespace game
