/*
 * Carries a box through its life in the store: Interact hands it to the player and takes it out of
 * physics after a short wait, Throw puts it back, and Place and Take move one item per call
 * between its list of models and a shelf. Both run their checks in order and return the first
 * refusal that applies. Open and Close share one lid sequence, so neither starts while the other
 * runs. Labels and shadow follow from the current product, holder and tilt in OnLateUpdate, so the
 * other methods need not update them.
 */
#include "game/player/box.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/nav/navigation_modifier.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "game/content/box_templates.h"
#include "game/content/item_models.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/layer_mask_extensions.h"
#include "game/core/product.h"
#include "game/core/vector3_extensions.h"
#include "game/localisation/language_control.h"
#include "game/player/player_controller.h"
#include "game/player/record_capture.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/ui/box_info.h"

namespace game {

namespace {

constexpr int defaultLayer = 0;

// The layer is passed as a pointer to a GameConfig getter, so the null check sits in one place;
// without a config every caller gets layer 0.
int ConfigLayer(LayerMask (GameConfig::*layer)() const) {
    const GameConfig* config = GameConfig::Instance();
    return config ? LayerMaskExtensions::ToSingleLayer((config->*layer)()) : defaultLayer;
}

// Moves an item to a slot of its new container with a single hop.
void HopInto(engine::SceneObject& model, engine::Transform& container, const glm::vec3& slot) {
    engine::Transform& item = model.GetTransform();
    item.SetParent(&container, true);
    // Must come before the new tweens start: an item moved again within the half second would
    // otherwise be pulled towards two slots at once.
    engine::KillTweens(item);
    engine::TweenLocalJump(item, slot, 0.5f, 1, 0.5f);
    engine::TweenLocalRotate(item, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5f);
}

// Takes Refs, not pointers, because the box can be destroyed during the wait; each is tested again
// afterwards.
engine::Routine DisablePhysics(engine::Ref<engine::Rigidbody> body,
                               engine::Ref<engine::BoxCollider> collider) {
    co_await engine::WaitForSeconds(0.2f);
    if (body)
        body->SetIsKinematic(true);
    if (collider)
        collider->SetEnabled(false);
}

// Holds the flag up for the duration, counted down by frame time: 3 s at 0.02 s a frame is about
// 150 frames. The flag is a member of the box, so the box's Ref decides whether it may still be
// written at the end.
engine::Routine CollisionCheck(engine::Ref<Box> box, float duration, bool& flag) {
    flag = true;
    while (duration > 0.0f) {
        co_await engine::NextFrame();
        duration -= engine::Time::DeltaTime();
    }
    if (box)
        flag = false;
}

}  // namespace

void Box::OnCreate() {
    GetSceneObject().SetLayer(ConfigLayer(&GameConfig::InteractableLayer));
    body = GetSceneObject().GetComponent<engine::Rigidbody>();
    if (engine::Transform* patch = GetTransform().Find("Contact Shadow"))
        shadow = patch->GetSceneObject();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (engine::Transform* sticker = GetTransform().Find(boxLabelNames[i]))
            labels[i] = sticker->GetSceneObject().GetComponent<engine::MeshRenderer>();
    // A modifier that is already on the object keeps its own settings; only one added here is told
    // to stay out of the build.
    if (!GetSceneObject().GetComponent<engine::NavigationModifier>())
        GetSceneObject().AddComponent<engine::NavigationModifier>().SetIgnoreFromBuild(true);
}

void Box::OnStart() {
    // The handler captures this, so the subscription must not outlive the box; OnDestroy drops it.
    if (DataManager* data = DataManager::Instance())
        saving = data->OnSave.Subscribe([this] { HandleOnSave(); });
}

void Box::OnLateUpdate() {
    // Comparing pointers limits the label lookup to frames where the product changed, including
    // the change to or from none.
    if (Product().get() != labelled)
        ShowLabel();
    engine::SceneObject* patch = shadow.Get();
    if (!patch)
        return;
    // A held box would drag its patch through the air, and one lying on its side would
    // stand it up like a wall.
    const bool shows = !player.Get() && GetTransform().Up().y > 0.9f;
    // 0.9 is the cosine of about 26 degrees: a box tilted by 20 (0.94) keeps its patch, one tilted
    // by 30 (0.87) loses it. SetActive is called only when the state differs.
    if (patch->ActiveSelf() != shows)
        patch->SetActive(shows);
}

void Box::ShowLabel() {
    labelled = Product().get();
    const StoreServices* store = services.Get();
    const IItemModels* models = store ? store->ItemModels() : nullptr;
    // Stays null for an empty box, without item models, or when no label comes back; the loop
    // below then hides the stickers.
    engine::MeshPtr mesh = labelled && models ? models->BoxLabel(labelled->ProductID()) : nullptr;
    for (const engine::Ref<engine::MeshRenderer>& each : labels) {
        engine::MeshRenderer* sticker = each.Get();
        if (!sticker)
            continue;
        sticker->SetSharedMesh(mesh);
        sticker->GetSceneObject().SetActive(mesh != nullptr);
    }
}

void Box::OnDestroy() {
    saving.Reset();
}

void Box::OnContact(const engine::Contact& contact) {
    if (isCheckingCollision && contact.relativeSpeed > 2.0f)
        services.PlaySFX(AudioID::Impact);
}

glm::vec3 Box::Size() const {
    return Vector3Extensions::FloorToTenth(ProductContainer::Size());
}

// The box's own object is left out, so it keeps the interactable layer from OnCreate while its
// children change.
void Box::SetChildrenLayer(const int layer) {
    for (engine::Transform* child : GetTransform().Children())
        child->GetSceneObject().SetLayer(layer);
}

void Box::Interact(PlayerController& holder) {
    player = holder;
    isDisposable = false;
    StartRoutine(DisablePhysics(body, engine::Ref<engine::BoxCollider>(Collider())));
    SetChildrenLayer(ConfigLayer(&GameConfig::HeldObjectLayer));
    engine::Transform& self = GetTransform();
    self.SetParent(&holder.HoldPoint(), true);
    engine::TweenLocalMove(self, glm::vec3(0.0f), 0.5f).SetEase(engine::Ease::OutQuint);
    engine::TweenLocalRotate(self, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), 0.5f)
        .SetEase(engine::Ease::OutQuint);
    // Comes last, so the player receives a box that already has its holder, layers and parent set.
    holder.Hold(*this);
}

void Box::OnFocused() {
    IHud* hud = services.Hud();
    if (!hud)
        return;
    BoxContents contents;
    // An empty box leaves the name and id at their defaults but still reports its quantity,
    // capacity and size.
    if (product && Quantity() > 0) {
        contents.productName = product->Name();
        contents.productId = product->ProductID();
    }
    contents.quantity = Quantity();
    contents.capacity = Capacity();
    contents.size = Size();
    hud->DisplayBoxInfo(contents);
    hud->DisplayHint(
        LanguageControl::CheckLanguage("Bu kutuyu almak için dokunun!", "Tap to pick up this box"));
}

void Box::OnDefocused() {
    if (IHud* hud = services.Hud())
        hud->HideBoxInfo();
    if (IHud* hud = services.Hud())
        hud->HideHint();
}

bool Box::Throw() {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
    engine::BoxCollider* collider = Collider();
    engine::Transform& self = GetTransform();
    // Tested before anything is changed, so a refusal leaves the box held as it was. The query
    // wants half extents, hence the 0.5. Without a world or a collider the test is skipped and the
    // box is let go.
    if (world && collider) {
        const int playerLayer = ConfigLayer(&GameConfig::PlayerLayer);
        const auto mask = engine::LayerMask::All().Without(playerLayer);
        if (!world->OverlapBox(self.Position(), collider->Size() * 0.5f, self.Rotation(), mask)
                 .empty())
            return false;
    }
    self.SetParent(nullptr, true);
    if (body)
        body->SetIsKinematic(false);
    if (collider)
        collider->SetEnabled(true);
    // Has to follow the switch out of kinematic mode, since a kinematic body does not respond to
    // forces.
    if (body)
        body->AddForce(self.Forward() * 3.5f, engine::ForceMode::Impulse);
    StartRoutine(
        CollisionCheck(engine::Ref<Box>(this), collisionCheckDuration, isCheckingCollision));
    SetChildrenLayer(defaultLayer);
    player.Reset();
    isDisposable = true;
    return true;
}

bool Box::LidsMoving() const {
    return lidSequence.IsActive();
}

// Front and back turn from 0 to 0.3 s, then left and right from 0.3 to 0.6 s, with a flip at each
// start. The turns are relative, so calls must alternate with Close. isOpen changes at once,
// before the lids arrive.
bool Box::Open() {
    if (LidsMoving())
        return false;
    isOpen = true;
    lidSequence = engine::Sequence::Create();
    if (lidFront)
        lidSequence.Append(engine::TweenRotateBy(*lidFront, {250.0f, 0.0f, 0.0f}, 0.3f));
    if (lidBack)
        lidSequence.Join(engine::TweenRotateBy(*lidBack, {-250.0f, 0.0f, 0.0f}, 0.3f));
    lidSequence.InsertCallback(0.0f, [this] { services.PlaySFX(AudioID::Flip); });
    if (lidLeft)
        lidSequence.Append(engine::TweenRotateBy(*lidLeft, {0.0f, 0.0f, -250.0f}, 0.3f));
    if (lidRight)
        lidSequence.Join(engine::TweenRotateBy(*lidRight, {0.0f, 0.0f, 250.0f}, 0.3f));
    lidSequence.InsertCallback(0.3f, [this] { services.PlaySFX(AudioID::Flip); });
    return true;
}

// Undoes Open with opposite turns in reverse order, sides first, so that front and back fold last.
bool Box::Close() {
    if (LidsMoving())
        return false;
    isOpen = false;
    lidSequence = engine::Sequence::Create();
    if (lidLeft)
        lidSequence.Append(engine::TweenRotateBy(*lidLeft, {0.0f, 0.0f, 250.0f}, 0.3f));
    if (lidRight)
        lidSequence.Join(engine::TweenRotateBy(*lidRight, {0.0f, 0.0f, -250.0f}, 0.3f));
    lidSequence.InsertCallback(0.0f, [this] { services.PlaySFX(AudioID::Flip); });
    if (lidFront)
        lidSequence.Append(engine::TweenRotateBy(*lidFront, {-250.0f, 0.0f, 0.0f}, 0.3f));
    if (lidBack)
        lidSequence.Join(engine::TweenRotateBy(*lidBack, {250.0f, 0.0f, 0.0f}, 0.3f));
    lidSequence.InsertCallback(0.3f, [this] { services.PlaySFX(AudioID::Flip); });
    return true;
}

// Sets absolute angles, unlike Open, so repeating it does no harm. They agree with the relative
// turns: a front lid at 160 closes by -250 to -90, and opening by 250 brings it back to 160.
void Box::SetLidsOpen() {
    const auto pose = [](engine::TransformRef& lid, const glm::vec3& degrees) {
        if (lid)
            lid->SetLocalEulerAngles(degrees);
    };
    pose(lidFront, {160.0f, 0.0f, 0.0f});
    pose(lidBack, {-160.0f, 0.0f, 0.0f});
    pose(lidLeft, {0.0f, 0.0f, -160.0f});
    pose(lidRight, {0.0f, 0.0f, 160.0f});
    isOpen = true;
}

ShelfMove Box::Place(Shelf& shelf) {
    if (!product || productModels.empty())
        return ShelfMove::NothingToMove;
    const game::ShelvingUnit* unit = shelf.ShelvingUnit();
    if (!unit || unit->Section() != product->Section())
        return ShelfMove::WrongSection;
    if (shelf.Product() && shelf.Product() != product)
        return ShelfMove::ShelfHoldsAnotherProduct;
    // An empty shelf takes the product only once an item of it fits: refused, the shelf
    // stays as it was.
    if (!shelf.Product() && LayOutSlots(*product, shelf.Size()).empty())
        return ShelfMove::ShelfFull;
    if (shelf.Quantity() >= shelf.Capacity() && shelf.Product())
        return ShelfMove::ShelfFull;
    // Items leave from the back of the list, so the remaining ones keep their slots.
    engine::SceneObject* model = productModels.back().Get();
    if (!model) {
        productModels.pop_back();  // an item destroyed under us: nothing to move
        return ShelfMove::NothingToMove;
    }
    if (!shelf.Product())
        shelf.Initialize(product);
    glm::vec3 slot(0.0f);
    // The model stays in the box's list until the shelf has accepted it; slot receives the
    // position it hops to.
    if (!shelf.PlaceProductModel(*model, slot))
        return ShelfMove::ShelfFull;
    HopInto(*model, shelf.GetTransform(), slot);
    model->SetLayer(defaultLayer);
    productModels.pop_back();
    // Forgetting the product with the last item lets the box take a different one next, and makes
    // OnLateUpdate clear the label.
    if (productModels.empty())
        product.reset();
    return ShelfMove::Moved;
}

ShelfMove Box::Take(Shelf& shelf) {
    if (!shelf.Product() || shelf.Quantity() == 0)
        return ShelfMove::NothingToMove;
    // Comes before the product comparison, so a full box answers BoxFull even at a shelf with
    // another product.
    if (product && Quantity() >= Capacity())
        return ShelfMove::BoxFull;
    if (Quantity() > 0 && shelf.Product() != product)
        return ShelfMove::BoxHoldsAnotherProduct;
    // Emptiness is judged by quantity, not by product, so a box that still names a product but
    // holds no items is set up afresh for the shelf's.
    if (Quantity() == 0) {
        const auto& delivery = shelf.Product()->Box();
        // A product without a delivery box gets the size -1, which no real box matches. The limit
        // on the squared distance allows about 0.00001 of rounding error, while one side differing
        // by 0.1 gives 0.01 and is refused.
        const glm::vec3 difference = Size() - (delivery ? delivery->Size() : glm::vec3(-1.0f));
        if (glm::dot(difference, difference) >= 1e-10f)
            return ShelfMove::IncompatibleBoxSize;
        Initialize(shelf.Product());
    }
    // The count doubles as the next free slot: with three items inside, the new one goes to
    // position 3, counting from 0.
    const std::int32_t index = Quantity();
    if (index >= Capacity())
        return ShelfMove::NothingToMove;  // the product no longer fits this box at all
    const glm::vec3 slot = productPositions[static_cast<std::size_t>(index)];
    engine::SceneObject* model = shelf.TakeProductModel();
    if (!model)
        return ShelfMove::NothingToMove;
    productModels.emplace_back(*model);
    model->SetLayer(ConfigLayer(&GameConfig::HeldObjectLayer));
    HopInto(*model, GetTransform(), slot);
    return ShelfMove::Moved;
}

void Box::HandleOnSave() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    // The list is optional and shared by all boxes: the first to save creates it, and each appends
    // its own entry.
    auto& boxes = data->Data().SavedBoxes;
    if (!boxes)
        boxes.emplace();
    boxes->push_back(std::make_shared<BoxData>(MakeBoxData(*this)));
}

}  // namespace game
