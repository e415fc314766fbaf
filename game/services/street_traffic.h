// StreetTraffic: the cars on the street in front of the shop — one spawner at the start
// of every lane of the store scene, so that cars pass both ways, each sending the car
// models of the content in turn at random. Cars keep to the lanes on the road; the
// pavement, where customers walk, is never driven on.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/template.h"

namespace engine {
class AudioClip;
}

namespace game {

class CarSpawner;
class SoundBank;
class TemplateLibrary;
struct StoreScene;

// A template of every car model: body, spinning wheels, engine sound, and a soft contact
// shadow on the road drawn with shadow (none when it is null).
std::vector<engine::Template> CarTemplates(const engine::MaterialPtr& material,
                                           std::shared_ptr<const engine::AudioClip> engineSound,
                                           engine::MaterialPtr shadow = nullptr);

// Adds a spawner to each lane's start [library and sounds must outlive the scene].
std::vector<CarSpawner*> AttachStreetTraffic(const StoreScene& store,
                                             const TemplateLibrary& library,
                                             const SoundBank& sounds);

}  // namespace game
