// ISavedStore: what puts the saved store back into the scene when a saved game loads —
// the furniture with its shelf contents and the boxes — in place of what a new game
// would start with.
#pragma once

namespace game {

class DataManager;

class ISavedStore {
public:
    virtual ~ISavedStore() = default;
    // Runs while the data manager loads, in its scene.
    virtual void Restore(DataManager& data) = 0;
};

}  // namespace game
