// Box: a delivery box — lies under physics, is picked up into the player's hold point,
// opens and closes its four lids, moves items to and from shelves one at a time, and is
// thrown (into the trash can when empty). Saved with its place, contents and lid state.
#pragma once

#include <array>

#include "engine/scene/event.h"
#include "engine/scene/transform_ref.h"
#include "engine/tween/sequence.h"
#include "game/player/interactable.h"
#include "game/player/product_container.h"
#include "game/player/shelf_move.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
class SceneObject;
class Transform;
struct Contact;
}  // namespace engine

namespace game {

class PlayerController;
class Shelf;

class Box : public ProductContainer, public IInteractable {
public:
    engine::TransformRef lidFront, lidBack, lidLeft, lidRight;
    float collisionCheckDuration = 3.0f;  // [s] after a throw in which impacts sound

    // Puts itself on the interactable layer, finds its body, keeps out of navigation.
    void OnCreate() override;
    // Saves itself with the data manager from now on.
    void OnStart() override;
    // Shows the contact shadow only while the box lies upright and out of the player's hands.
    void OnLateUpdate() override;
    void OnDestroy() override;
    void OnContact(const engine::Contact& contact) override;

    // The collider's size floored to 0.1 [m].
    glm::vec3 Size() const override;
    bool IsOpen() const { return isOpen; }
    void SetIsOpen(bool open) { isOpen = open; }
    bool IsDisposable() const { return isDisposable; }
    void SetIsDisposable(bool disposable) { isDisposable = disposable; }
    bool IsCheckingCollision() const { return isCheckingCollision; }
    PlayerController* Holder() const { return player.Get(); }

    // Picks the box up into the player's hold point; the player takes it from there.
    void Interact(PlayerController& player) override;
    void OnFocused() override;
    void OnDefocused() override;
    // Lets go forward; refused (false, the box stays in hand) while anything but the
    // player overlaps the box.
    bool Throw();
    // Animate the lids over 0.6 s, a flip sounding as each pair starts; ignored (false)
    // while an animation runs.
    bool Open();
    bool Close();
    // The open pose at once, without actions or sound (a restored open box).
    void SetLidsOpen();
    // Moves the last item onto the shelf (an empty shelf takes the box's product); a
    // refusal changes nothing. The item hops over 0.5 s; the player says and plays the rest.
    ShelfMove Place(Shelf& shelf);
    // Moves the shelf's last item into the box (an empty box of the product's box size
    // takes the shelf's product); a refusal changes nothing.
    ShelfMove Take(Shelf& shelf);
    void HandleOnSave();

private:
    void SetChildrenLayer(int layer);
    bool LidsMoving() const;
    // Shows the held product's label on the box's sides, or hides them while it holds none.
    void ShowLabel();

    bool isOpen = false;
    bool isDisposable = false;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<PlayerController> player;
    engine::Ref<engine::SceneObject> shadow;  // the template's floor patch, if it has one
    std::array<engine::Ref<engine::MeshRenderer>, 4> labels;  // the template's stickers
    const game::Product* labelled = nullptr;                  // whose label they show
    engine::Sequence lidSequence;
    bool isCheckingCollision = false;
    engine::Subscription saving;
};

}  // namespace game
