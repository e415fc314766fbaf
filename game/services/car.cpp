/*
 * Moves a car with tweens instead of frame-by-frame steps: Move starts one linear tween along
 * local z, and its completion destroys the car. OnStart sets the wheels turning with endless
 * tweens and creates the engine's source, whose position OnLateUpdate then copies from the car.
 * Because the wheel tweens never finish by themselves, DestroyCar kills them before it removes the
 * object.
 */
#include "game/services/car.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"

namespace game {

Car::Car() = default;

// Defined here because the header only forward-declares AudioSource, and unique_ptr needs the
// complete type to delete it.
Car::~Car() = default;

void Car::OnStart() {
    RotateWheels();
    CreateEngineAudio();
}

void Car::OnLateUpdate() {
    if (engineSource)
        engineSource->SetPosition(GetTransform().Position());
}

void Car::Move(const float distance) {
    const float from = GetTransform().LocalPosition().z;
    // The speed is read once, so changing it later does not affect a drive under way. From z = 0
    // to 25 at 10 m/s gives 2.5 s; a speed of zero or less gives 0 s rather than a division by
    // zero.
    const float seconds = speed > 0.0f ? std::abs(distance - from) / speed : 0.0f;
    // The callback holds a Ref, not this, since the car may have been destroyed before the tween
    // completes.
    engine::TweenLocalMoveZ(GetTransform(), distance, seconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Car>(this)] {
            if (Car* car = self.Get())
                car->DestroyCar();
        });
}

void Car::DestroyCar() {
    for (const engine::Ref<engine::SceneObject>& wheel : wheels) {
        if (const engine::SceneObject* spinning = wheel.Get())
            engine::KillTweens(spinning->GetTransform());
    }
    GetScene().Destroy(GetSceneObject());
}

// The radius is the wheel's own: its mesh's half height about the axle, in the car's
// scale. (The world box reads the tyre's width on a lane that runs along x.)
void Car::RotateWheels() {
    for (const engine::Ref<engine::SceneObject>& wheel : wheels) {
        engine::SceneObject* object = wheel.Get();
        if (object == nullptr)
            continue;
        engine::Transform* spinning = &object->GetTransform();
        const auto* renderer = object->GetComponent<engine::MeshRenderer>();
        if (renderer == nullptr || !renderer->SharedMesh())
            continue;
        // The axle lies along local x, so half the mesh's z size, scaled, is the radius.
        const float radius =
            renderer->SharedMesh()->LocalBounds().extents.z * spinning->LossyScale().z;
        const float degreesPerSecond = WheelSpinSpeed(radius);
        if (degreesPerSecond <= 0.0f)
            continue;
        // One full turn ends in the pose it began with, so restarting it endlessly shows no jump.
        engine::TweenRotateBy(*spinning, {360.0f, 0.0f, 0.0f}, 360.0f / degreesPerSecond)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
}

void Car::CreateEngineAudio() {
    engineSource = std::make_unique<engine::AudioSource>(engine::AudioSystem::CreateSource());
    engine::AudioSource& source = *engineSource;
    if (sfxMixer) {
        source.SetOutput(*sfxMixer);
    } else if (engine::AudioSystem* audio = engine::AudioSystem::Current()) {
        const engine::AudioMixer& mixer = audio->Mixer();
        source.SetOutput(mixer.FindGroup("SFX").value_or(mixer.Master()));
    }
    source.SetClip(engineSound);
    source.SetLoop(true);
    source.SetSpatialBlend(1.0f);
    source.SetMinDistance(1.0f);
    source.SetMaxDistance(engineMaxDistance);
    source.SetPosition(GetTransform().Position());
    // Without a clip the source still exists and follows the car, but is not started.
    if (engineSound)
        source.Play();
}

// Speed over circumference gives turns per second. At 10 m/s with a radius of 0.35 m that is about
// 4.55 turns, or 1637 degrees per second, so RotateWheels makes one turn last about 0.22 s. A
// radius of zero or less returns 0, and the wheel is left still.
float Car::WheelSpinSpeed(const float radius) const {
    if (radius <= 0.0f)
        return 0.0f;
    return speed / (2.0f * glm::pi<float>() * radius) * 360.0f;
}

}  // namespace game
