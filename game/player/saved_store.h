// SavedStore: the store scene's answer to a saved game — the designer's starting boxes are
// a new game's gift, so they go, and the saved furniture, shelf contents and boxes come
// back in their place. Made by the store's assembly and handed to the data manager.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/saved_store.h"
#include "game/player/store_restorer.h"

namespace engine {
class SceneObject;
}

namespace game {

class SavedStore : public engine::Component, public ISavedStore {
public:
    // [templates: the library's, which outlives the scene]
    SavedStore(StoreTemplates templates,
               std::vector<engine::Ref<engine::SceneObject>> startingBoxes)
        : templates(std::move(templates)), startingBoxes(std::move(startingBoxes)) {}

    // Removes the starting boxes, then restores the save into this scene.
    void Restore(DataManager& data) override;

private:
    StoreTemplates templates;
    std::vector<engine::Ref<engine::SceneObject>> startingBoxes;
};

}  // namespace game
