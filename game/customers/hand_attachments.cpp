/*
 * Looks up a figure's hand parts once by name, then switches the banknote and the card on and off.
 * AddTo does the lookup and passes the results to the constructor; OnCreate gives both payment
 * objects their layer and hides them, so the hand starts empty. A part may be missing, so every
 * use asks its reference again and skips a null.
 */
#include "game/customers/hand_attachments.h"

#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"

namespace game {
namespace {

// Depth first: the hand sits deep in the figure's joints.
engine::SceneObject* Named(engine::SceneObject& root, const std::string_view name) {
    // The root itself is not compared, and the first match in depth-first order wins: with
    // children A and Grip, a Grip somewhere below A is found before the second child.
    for (engine::Transform* child : root.GetTransform().Children()) {
        engine::SceneObject& object = child->GetSceneObject();
        if (object.Name() == name)
            return &object;
        if (engine::SceneObject* below = Named(object, name))
            return below;
    }
    return nullptr;
}

// Without a GameConfig instance at OnCreate the object keeps the layer it came with; nothing here
// sets it later.
void PutOnPaymentLayer(engine::SceneObject* object) {
    const GameConfig* config = GameConfig::Instance();
    if (!object || !config)
        return;
    object->SetLayerRecursively(LayerMaskExtensions::ToSingleLayer(config->PaymentLayer()));
}

}  // namespace

HandAttachments::HandAttachments(engine::Transform* gripTransform, engine::SceneObject* cashObject,
                                 engine::SceneObject* cardObject)
    : grip(gripTransform ? &gripTransform->GetSceneObject() : nullptr),
      cash(cashObject),
      card(cardObject) {}

HandAttachments& HandAttachments::AddTo(engine::SceneObject& root) {
    engine::SceneObject* gripObject = Named(root, "Grip");
    return root.AddComponent<HandAttachments>(gripObject ? &gripObject->GetTransform() : nullptr,
                                              Named(root, "Cash"), Named(root, "Card"));
}

void HandAttachments::OnCreate() {
    PutOnPaymentLayer(cash.Get());
    PutOnPaymentLayer(card.Get());
    DeactivatePaymentObjects();
}

engine::Transform* HandAttachments::Grip() const {
    engine::SceneObject* object = grip.Get();
    return object ? &object->GetTransform() : nullptr;
}

void HandAttachments::ActivatePaymentObject(const bool isUsingCash) {
    if (engine::SceneObject* shown = isUsingCash ? cash.Get() : card.Get())
        shown->SetActive(true);
}

void HandAttachments::DeactivatePaymentObjects() {
    if (engine::SceneObject* object = cash.Get())
        object->SetActive(false);
    if (engine::SceneObject* object = card.Get())
        object->SetActive(false);
}

}  // namespace game
