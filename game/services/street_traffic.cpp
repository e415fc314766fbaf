/*
 * Turns the car models into spawnable templates and equips the lanes of a store scene with
 * spawners that use them. AttachStreetTraffic builds the template list once and assigns it to each
 * spawner along with the gap range and the lane's travel distance. A template's builder, BuildCar,
 * assembles the body, shadow, wheels and Car component on the root object it is given.
 */
#include "game/services/street_traffic.h"

#include <string>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/content/car_models.h"
#include "game/content/contact_shadow.h"
#include "game/content/sound_bank.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/content/template_parts.h"
#include "game/services/camera_listener.h"
#include "game/services/car.h"
#include "game/services/car_spawner.h"

namespace game {
namespace {

// Gaps between cars of one lane [s]: a quiet street, a car every few seconds.
constexpr float minGap = 3.0f;
constexpr float maxGap = 10.0f;

void BuildCar(engine::SceneObject& root, const CarModel& model, const engine::MaterialPtr& material,
              const std::shared_ptr<const engine::AudioClip>& engineSound,
              const engine::MaterialPtr& shadow) {
    AddRenderer(AddChild(root, "Body"), model.body, material);
    AddContactShadow(root, shadow, {model.width, model.length});
    Car& car = root.AddComponent<Car>();
    car.speed = model.speed;
    car.engineSound = engineSound;
    // Wheels are separate children so that Car can move them apart from the body; it receives them
    // through car.wheels. Names count from 1, so index 0 becomes "Wheel 1".
    for (std::size_t i = 0; i < model.wheelPositions.size(); ++i) {
        engine::SceneObject& wheel =
            AddChild(root, "Wheel " + std::to_string(i + 1), model.wheelPositions[i]);
        AddRenderer(wheel, model.wheel, material);
        car.wheels.emplace_back(&wheel);
    }
}

}  // namespace

std::vector<engine::Template> CarTemplates(const engine::MaterialPtr& material,
                                           std::shared_ptr<const engine::AudioClip> engineSound,
                                           engine::MaterialPtr shadow) {
    std::vector<engine::Template> templates;
    for (const CarModel& model : CarModels()) {
        // The builder runs after this loop has ended, so it keeps its own copies of the shared
        // pointers. The model is held by reference, which requires the list behind CarModels() to
        // outlive the templates.
        templates.emplace_back(model.name,
                               [&model, material, engineSound, shadow](engine::SceneObject& root) {
                                   BuildCar(root, model, material, engineSound, shadow);
                               });
    }
    return templates;
}

std::vector<CarSpawner*> AttachStreetTraffic(const StoreScene& store,
                                             const TemplateLibrary& library,
                                             const SoundBank& sounds) {
    std::vector<CarSpawner*> spawners;
    // The engines are heard from the camera.
    if (engine::SceneObject* lane = store.lanes.empty() ? nullptr : store.lanes.front().start.Get())
        lane->GetScene().CreateObject("Audio Listener").AddComponent<CameraListener>();
    const std::vector<engine::Template> cars = CarTemplates(
        library.Materials().outdoors, sounds.CarEngine(), library.Materials().contactShadow);
    for (const StoreScene::Lane& lane : store.lanes) {
        // A lane without a start object gets no spawner, so the result can be shorter than
        // store.lanes and its indices need not match: with the second of three lanes skipped,
        // spawners[1] belongs to the third.
        engine::SceneObject* start = lane.start.Get();
        if (start == nullptr)
            continue;
        CarSpawner& spawner = start->AddComponent<CarSpawner>();
        spawner.carPrefabs = cars;
        spawner.minSpawnTime = minGap;
        spawner.maxSpawnTime = maxGap;
        spawner.travelDistance = lane.travelDistance;
        spawners.push_back(&spawner);
    }
    return spawners;
}

}  // namespace game
