/*
 * Runs the hooks of one kind in their vector's order; with none added a run does nothing. A hook
 * must not add another of its own kind, since push_back could move the vector being walked.
 */
#include "game/content/template_hooks.h"

namespace game {

void TemplateHooks::RunBox(engine::SceneObject& root, const BoxParts& parts) const {
    for (const BoxHook& hook : boxHooks)
        hook(root, parts);
}

void TemplateHooks::RunFurniture(engine::SceneObject& root, const FurnitureParts& parts) const {
    for (const FurnitureHook& hook : furnitureHooks)
        hook(root, parts);
}

void TemplateHooks::RunTrashCan(engine::SceneObject& root, const TrashCanParts& parts) const {
    for (const TrashCanHook& hook : trashCanHooks)
        hook(root, parts);
}

void TemplateHooks::RunStore(const StoreScene& store) const {
    for (const StoreHook& hook : storeHooks)
        hook(store);
}

}  // namespace game
