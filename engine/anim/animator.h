// Animator: plays an AnimatorController on its object. It keeps the controller's parameter
// values, runs each layer's state machine (a trigger is consumed by the transition it
// fires), crossfades the outgoing state's pose into the incoming one over the transition's
// duration, moves the named child parts the clips animate, and raises clip events to the
// AnimationEvents receiver on its object.
//
// Child paths are looked up once, when the animator is created or given a controller;
// a path that names no child is skipped with a warning, and a part destroyed later is
// skipped silently. Parts a layer animates in some state but not in the playing one go
// back to the pose they had when they were looked up.
//
// It advances with the AnimationSystem (the frame's Animation phase) while it is active and
// enabled; Update steps it by hand. Within one step a layer's playing state advances first,
// then its transitions are tested, then poses are written, then events are raised. A clip
// event fires once each time playback passes its time, also when one step passes it
// several times (a looping clip, a long step).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class AnimationClip;
class AnimationSystem;
class Transform;

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
    ~Animator() override;

    // Switching controllers starts every layer over in its default state, and every
    // parameter at its default value.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    // --- parameters (an unknown name or a wrong kind logs a warning; reads give 0/false) ---
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether a trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;

    // --- playback ---
    // A multiplier on every state's speed [>= 0; default 1].
    float Speed() const { return speed; }
    void SetSpeed(float multiplier);
    int LayerCount() const { return static_cast<int>(layers.size()); }
    // The name of the state a layer is in (the incoming one during a crossfade); empty for
    // a layer that does not exist.
    std::string_view CurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view name) const;
    bool IsInTransition(int layer) const;
    // How far the current state has played, in clip lengths (1.5: one and a half).
    float NormalizedTime(int layer) const;
    // The incoming state's share of the pose during a crossfade [0..1]; 1 when none runs.
    float BlendWeight(int layer) const;

    // Advances by this much game time [s; negative counts as 0].
    void Update(float seconds);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    struct Binding {
        Ref<SceneObject> target;
        Transform* transform;
        glm::vec3 restPosition;
        glm::quat restRotation;
        bool alive = true;  // what target said when last asked
    };
    // What a state does with one of its layer's parts: the clip tracks that key its
    // position and its rotation (indices into the clip's Tracks(); -1: the rest pose).
    struct StatePart {
        int binding;
        int positionTrack = -1;
        int rotationTrack = -1;
        // The key segments the last step found, where the next one starts looking.
        std::uint32_t positionSegment = 0;
        std::uint32_t rotationSegment = 0;
    };
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    struct LayerRun {
        int state = 0;
        float time = 0.0f;    // [s] into the state, unwrapped
        bool entered = true;  // no step has played the state yet: events at 0 are due
        int previous = -1;    // the outgoing state during a crossfade
        float previousTime = 0.0f;
        float blendElapsed = 0.0f;
        float blendDuration = 0.0f;
        std::vector<int> bindings;                  // every part this layer moves
        std::vector<std::vector<StatePart>> parts;  // per state, one for each of bindings
    };
    struct PendingEvent {
        const AnimationClip* clip;
        int event;
        int layer;
        int state;
    };

    void Bind();
    static std::vector<StatePart> PartsOfState(const AnimatorController::State& state,
                                               const std::vector<int>& found,
                                               const std::vector<int>& layerParts);
    void ResetValues();
    int BindingOf(std::string_view path);
    int ParameterOf(std::string_view name, AnimatorController::ParameterType type) const;
    void StartState(LayerRun& run, int state);
    void AdvanceLayer(int layer, float seconds);
    float StateSpeed(const AnimatorController::State& state) const;
    void Play(int layer, int state, float& time, bool& entered, float seconds);
    void CollectEvents(int layer, int state, float from, float to, bool inclusive);
    bool TryTransitions(int layer);
    bool ConditionsHold(const AnimatorController::Transition& transition) const;
    void CheckParts();
    void ApplyLayer(int layer);
    void ApplyState(int layer);
    void SamplePose(int layer, int state, float time, std::vector<Pose>& into);
    static void Write(Transform& transform, const glm::vec3& position, const glm::quat& rotation);
    void RaiseEvents();

    std::shared_ptr<const AnimatorController> controller;
    std::vector<float> values;  // per parameter; bools and triggers 0 or 1
    std::vector<LayerRun> layers;
    std::vector<Binding> bindings;
    std::vector<Pose> incoming;  // scratch, per binding
    std::vector<Pose> outgoing;
    std::vector<PendingEvent> pending;
    AnimationSystem* system = nullptr;
    std::uint64_t checkedEndings = 0;  // Object::Endings() when the parts were last asked
    float speed = 1.0f;
    bool bound = false;
    bool warnedNoReceiver = false;
};

}  // namespace engine
