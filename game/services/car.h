// Car: one car passing the shop. It drives along its spawner's forward axis at a constant
// speed to the end of the lane and removes itself there; its wheels spin so that their
// rims move at the car's speed, and its engine drones as a looping 3D sound on the
// effects group, fading out with distance.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class Car : public engine::Component {
public:
    // --- designer values ---
    float speed = 10.0f;                                   // [m/s, > 0]
    std::vector<engine::Ref<engine::SceneObject>> wheels;  // each with a mesh renderer
    std::shared_ptr<const engine::AudioClip> engineSound;
    // Where the engine is heard; none: the mixer's "SFX" group, so the effects volume applies.
    std::optional<engine::AudioMixerGroupId> sfxMixer;
    float engineMaxDistance = 15.0f;  // silent beyond [m]

    Car();
    ~Car() override;

    // RotateWheels, CreateEngineAudio.
    void OnStart() override;
    // The engine follows the car.
    void OnLateUpdate() override;

    // Drives to local z = distance in the spawner's space (an absolute target) at speed,
    // linear; removes the car when it arrives.
    void Move(float distance);
    // Stops the wheels and removes the car, its engine with it.
    void DestroyCar();
    // Spins every wheel about its local x axis, forever.
    void RotateWheels();
    // The looping 3D engine source.
    void CreateEngineAudio();

    // The engine's source, or null before the car started.
    const engine::AudioSource* EngineSource() const { return engineSource.get(); }
    // A wheel's spin [degrees per second] for its radius [m, > 0].
    float WheelSpinSpeed(float radius) const;

private:
    std::unique_ptr<engine::AudioSource> engineSource;
};

}  // namespace game
