/*
 * Runs one endless routine that waits a random time and then calls SpawnCar, which builds a random
 * template as a child of this object and sets it moving. The wait comes first, so no car appears
 * at the very start.
 */
#include "game/services/car_spawner.h"

#include <algorithm>

#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/services/car.h"

namespace game {

void CarSpawner::OnStart() {
    StartRoutine(SpawnLoop());
}

engine::Routine CarSpawner::SpawnLoop() {
    while (true) {
        // std::max keeps the range in order: a minimum of 5 with a maximum of 3 waits 5 s.
        co_await engine::WaitForSeconds(
            engine::Random::Range(minSpawnTime, std::max(minSpawnTime, maxSpawnTime)));
        SpawnCar();
    }
}

Car* CarSpawner::SpawnCar() {
    if (carPrefabs.empty())
        return nullptr;
    // Relies on the integer Range leaving out its upper bound, as size() is not a valid index.
    const int pick = engine::Random::Range(0, static_cast<int>(carPrefabs.size()));
    const engine::Template& recipe = carPrefabs[static_cast<std::size_t>(pick)];
    // A child of the lane, at its start and facing along it.
    engine::Transform& lane = GetTransform();
    engine::SceneObject& made =
        GetScene().Instantiate(recipe, lane.Position(), lane.Rotation(), &lane);
    Car* car = made.GetComponent<Car>();
    if (car == nullptr) {
        // A template without a Car leaves no stray object behind and is not counted.
        GetScene().Destroy(made);
        return nullptr;
    }
    ++carsSent;
    // The car is a child starting at the lane's origin, so its local z runs from 0 to
    // travelDistance.
    car->Move(travelDistance);
    return car;
}

}  // namespace game
