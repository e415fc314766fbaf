// CarSpawner: the start of one lane. From the moment it starts it sends a car, picked at
// random from its templates, along its forward axis every few seconds (a random gap
// between minSpawnTime and maxSpawnTime); each car is its child and removes itself at
// the lane's end, travelDistance ahead.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace game {

class Car;

class CarSpawner : public engine::Component {
public:
    // --- designer values ---
    std::vector<engine::Template> carPrefabs;  // each builds a root with a Car
    float minSpawnTime = 3.0f;                 // [s, >= 0]
    float maxSpawnTime = 10.0f;                // [s, >= minSpawnTime]
    float travelDistance = 25.0f;              // [m, local forward]

    // Starts the endless spawning routine.
    void OnStart() override;

    // Makes one car at the lane's start and sends it; null without templates.
    Car* SpawnCar();
    // How many cars this spawner has sent so far.
    int CarsSent() const { return carsSent; }

private:
    engine::Routine SpawnLoop();

    int carsSent = 0;
};

}  // namespace game
