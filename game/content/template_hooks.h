// TemplateHooks: where the game's behaviours attach themselves to the designer's objects.
// Each template calls the hooks of its kind, in the order they were added, once its whole
// tree is built and before any of its components is created, handing over the parts the
// behaviour needs (lids, shelves, doors, triggers). The pointers in the parts are valid
// for the call; the objects they name live as long as the instance.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
class Rigidbody;
class SceneObject;
class SphereCollider;
class Transform;
class WorldText;
}  // namespace engine

namespace game {

struct BoxTemplate;
class FurnitureRecord;
struct StoreScene;

struct BoxParts {
    std::shared_ptr<const BoxTemplate> record;
    engine::BoxCollider* collider = nullptr;  // the box's volume, its origin at the bottom centre
    engine::Rigidbody* body = nullptr;
    engine::Transform* lidFront = nullptr;  // hinged on the +z top edge, closed at -90° about x
    engine::Transform* lidBack = nullptr;   // -z edge, +90° about x
    engine::Transform* lidLeft = nullptr;   // +x edge, +90° about z
    engine::Transform* lidRight = nullptr;  // -x edge, -90° about z
};

struct ShelfParts {
    engine::SceneObject* shelf = nullptr;       // its origin at the bottom centre of its room
    engine::BoxCollider* volume = nullptr;      // the room items are laid out in (a trigger)
    engine::Transform* priceTag = nullptr;      // on the front rail, facing out (+z)
    engine::WorldText* priceTagText = nullptr;  // the tag's label, empty until written
};

struct FurnitureParts {
    std::shared_ptr<const FurnitureRecord> record;
    engine::BoxCollider* collider = nullptr;  // the whole piece
    engine::MeshRenderer* mainRenderer =
        nullptr;  // the body, whose material is swapped while carried
    engine::MaterialPtr movingMaterial;
    std::vector<ShelfParts> shelves;         // from the bottom up (side by side in a freezer)
    engine::Transform* doorLeft = nullptr;   // fridge: hinged; freezer: sliding along local x
    engine::Transform* doorRight = nullptr;  // may be absent
    float openAngle = 90.0f;                 // fridge doors' open yaw [degrees]
    float openOffset = 0.85f;                // freezer lids' slide [m]
};

struct TrashCanParts {
    engine::SceneObject* lid = nullptr;
    engine::SphereCollider* lidTrigger = nullptr;  // swallows thrown boxes
};

class TemplateHooks {
public:
    using BoxHook = std::function<void(engine::SceneObject& root, const BoxParts& parts)>;
    using FurnitureHook =
        std::function<void(engine::SceneObject& root, const FurnitureParts& parts)>;
    using TrashCanHook = std::function<void(engine::SceneObject& root, const TrashCanParts& parts)>;
    // Runs once the store scene's layout is built, before the scene's first frame.
    using StoreHook = std::function<void(const StoreScene& store)>;

    void OnBox(BoxHook hook) { boxHooks.push_back(std::move(hook)); }
    void OnFurniture(FurnitureHook hook) { furnitureHooks.push_back(std::move(hook)); }
    void OnTrashCan(TrashCanHook hook) { trashCanHooks.push_back(std::move(hook)); }
    void OnStore(StoreHook hook) { storeHooks.push_back(std::move(hook)); }

    void RunBox(engine::SceneObject& root, const BoxParts& parts) const;
    void RunFurniture(engine::SceneObject& root, const FurnitureParts& parts) const;
    void RunTrashCan(engine::SceneObject& root, const TrashCanParts& parts) const;
    void RunStore(const StoreScene& store) const;

private:
    std::vector<BoxHook> boxHooks;
    std::vector<FurnitureHook> furnitureHooks;
    std::vector<TrashCanHook> trashCanHooks;
    std::vector<StoreHook> storeHooks;
};

}  // namespace game
