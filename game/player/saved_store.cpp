#include "game/player/saved_store.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

void SavedStore::Restore(DataManager& data) {
    // Kept, they would come again at every start: free stock each time.
    for (const engine::Ref<engine::SceneObject>& box : startingBoxes)
        if (engine::SceneObject* object = box.Get())
            GetScene().Destroy(*object);
    startingBoxes.clear();
    RestoreSavedStore(data, GetScene(), templates);
}

}  // namespace game
