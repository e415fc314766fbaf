/*
 * Assembles a store in the scene: keeps a copy of the layout in the result, then builds
 * environment, shop and fixtures, in that order, from one context.
 */
#include "game/content/store_scene.h"
#include "game/content/store_scene_parts.h"

namespace game {

StoreScene BuildStoreFront(engine::Scene& scene, TemplateLibrary& library,
                           const StoreLayout& layout) {
    StoreScene store;
    store.layout = layout;
    store_scene::Context context{scene, library, layout, store, layout.shop.walls};
    store_scene::BuildEnvironment(context);
    store_scene::BuildShop(context);
    store_scene::BuildFixtures(context);
    return store;
}

}  // namespace game
