// HandAttachments: the customer's hand — the grip where a picked item is held, and the
// banknote and card it holds out at the counter, which the player taps to take them.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HandAttachments : public engine::Component {
public:
    HandAttachments() = default;
    // The template's parts [any may be null].
    HandAttachments(engine::Transform* grip, engine::SceneObject* cash, engine::SceneObject* card);
    // The parts named "Grip", "Cash" and "Card" under an object.
    static HandAttachments& AddTo(engine::SceneObject& root);

    // Puts cash and card on the payment layer and hides both.
    void OnCreate() override;

    engine::Transform* Grip() const;
    engine::SceneObject* Cash() const { return cash.Get(); }
    engine::SceneObject* Card() const { return card.Get(); }

    // Shows the cash when isUsingCash, else the card; the other keeps its visibility.
    void ActivatePaymentObject(bool isUsingCash);
    void DeactivatePaymentObjects();

private:
    engine::Ref<engine::SceneObject> grip;
    engine::Ref<engine::SceneObject> cash;
    engine::Ref<engine::SceneObject> card;
};

}  // namespace game
