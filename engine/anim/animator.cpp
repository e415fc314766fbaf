/*
 * Plays a controller's state machine on the parts of an object. Bind resolves track paths to parts
 * once and gives each layer the list of parts it writes. Each Update then takes the layers in
 * order: it advances the layer's clock, queues the events passed, may start a transition, and
 * writes the pose over what earlier layers wrote. Queued events are raised last, since handlers
 * may call back into the animator. The parameter values, indexed like the controller's parameters,
 * connect the setters with transition conditions and state speeds.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_events.h"
#include "engine/anim/animation_system.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

using ParameterType = AnimatorController::ParameterType;
using ConditionMode = AnimatorController::ConditionMode;

// A looping clip passed this many times in one step has its events raised for this many
// passes only: a tiny clip under a huge step must not flood its receivers.
constexpr int maxPassesPerStep = 8;

// Walks down one name per '/': "Body/Hips" looks for "Body" under the root, then "Hips" under
// that. An empty path skips the loop and gives the root itself; a name that is not found ends the
// walk with null.
Transform* FindPath(Transform& root, const std::string_view path) {
    Transform* at = &root;
    std::size_t start = 0;
    while (at != nullptr && start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return at;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller(std::move(controller)) {
    // Defaults need only the controller, so parameters can be set before the parts are bound;
    // binding needs the object's children and waits for OnCreate or the first step.
    ResetValues();
}

Animator::~Animator() {
    // The system holds a plain pointer to this animator, which must not outlive it.
    if (system != nullptr)
        system->Leave(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller = std::move(newController);
    // Values are indexed by the controller's parameters, so those set under the old controller
    // give way to the new one's defaults.
    ResetValues();
    bound = false;  // bound at the next step, or when the component is created
}

void Animator::SetBool(const std::string_view name, const bool value) {
    const int at = ParameterOf(name, ParameterType::Bool);
    // Bools, floats and triggers share one array of floats, with 1 and 0 for true and false. An
    // unknown name or a parameter of another kind gives -1 and changes nothing.
    if (at >= 0)
        values[at] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string_view name) const {
    const int at = ParameterOf(name, ParameterType::Bool);
    return at >= 0 && values[at] != 0.0f;
}

void Animator::SetFloat(const std::string_view name, const float value) {
    const int at = ParameterOf(name, ParameterType::Float);
    if (at >= 0)
        values[at] = value;
}

float Animator::GetFloat(const std::string_view name) const {
    const int at = ParameterOf(name, ParameterType::Float);
    return at >= 0 ? values[at] : 0.0f;
}

void Animator::SetTrigger(const std::string_view name) {
    const int at = ParameterOf(name, ParameterType::Trigger);
    // A trigger stays set across steps; taking a transition that has it among its conditions
    // clears it.
    if (at >= 0)
        values[at] = 1.0f;
}

void Animator::ResetTrigger(const std::string_view name) {
    const int at = ParameterOf(name, ParameterType::Trigger);
    if (at >= 0)
        values[at] = 0.0f;
}

bool Animator::GetTrigger(const std::string_view name) const {
    const int at = ParameterOf(name, ParameterType::Trigger);
    return at >= 0 && values[at] != 0.0f;
}

void Animator::SetSpeed(const float multiplier) {
    // A negative multiplier becomes 0, which holds the clips' time still while transitions go on
    // being tested.
    speed = std::max(multiplier, 0.0f);
}

std::string_view Animator::CurrentStateName(const int layer) const {
    if (layer < 0 || layer >= LayerCount())
        return {};
    return controller->Layers()[layer].states[layers[layer].state].name;
}

bool Animator::IsInState(const int layer, const std::string_view name) const {
    return layer >= 0 && layer < LayerCount() && CurrentStateName(layer) == name;
}

bool Animator::IsInTransition(const int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[layer].previous >= 0;
}

float Animator::NormalizedTime(const int layer) const {
    if (layer < 0 || layer >= LayerCount())
        return 0.0f;
    const LayerRun& run = layers[layer];
    const AnimationClip* clip = controller->Layers()[layer].states[run.state].clip.get();
    // The time is not wrapped: 3 s into a looping clip of 2 s gives 1.5, so an exit time above 1
    // asks for more than one pass. A state without a clip stays at 0.
    return clip != nullptr ? run.time / clip->Length() : 0.0f;
}

float Animator::BlendWeight(const int layer) const {
    if (!IsInTransition(layer))
        return 1.0f;
    const LayerRun& run = layers[layer];
    // The share of the incoming state: 0.1 s into a blend of 0.4 s gives 0.25.
    return run.blendDuration > 0.0f ? std::min(run.blendElapsed / run.blendDuration, 1.0f) : 1.0f;
}

void Animator::Update(const float seconds) {
    if (!bound)
        Bind();
    if (layers.empty())
        return;
    const float step = std::max(seconds, 0.0f) * speed;
    CheckParts();
    // The order matters: a layer of weight below 1 mixes its pose with the local pose the layers
    // before it have just written.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        AdvanceLayer(layer, step);
        ApplyLayer(layer);
    }
    // Raised after the last layer, so handlers find the whole figure posed for this step and the
    // parameters they set count from the next one.
    RaiseEvents();
}

void Animator::OnCreate() {
    if (!bound)
        Bind();
}

void Animator::OnEnable() {
    // The system pointer doubles as the membership flag, so a second enable does not join twice.
    // With no current system the animator joins none.
    if (system == nullptr && AnimationSystem::Current() != nullptr)
        AnimationSystem::Current()->Join(*this);
}

void Animator::OnDisable() {
    if (system != nullptr)
        system->Leave(*this);
}

void Animator::Bind() {
    // Set even when there is no controller, so that Update does not bind again every step; it
    // returns on the empty layers instead.
    bound = true;
    layers.clear();
    bindings.clear();
    if (!controller)
        return;

    for (const AnimatorController::Layer& layer : controller->Layers()) {
        LayerRun run;
        // Which part each track found, per state; -1 for none.
        std::vector<std::vector<int>> found;
        for (const AnimatorController::State& state : layer.states) {
            // Added before the clip test, so that found keeps one entry per state, in the states'
            // order.
            std::vector<int>& parts = found.emplace_back();
            if (!state.clip)
                continue;
            for (const AnimationClip::Track& track : state.clip->Tracks()) {
                const int binding = BindingOf(track.path);
                // A missing part is stored as -1 rather than left out, because PartsOfState uses
                // the position in this list as the track's index.
                parts.push_back(binding);
                // The layer's list is the union of the parts that its states key, each listed
                // once.
                if (binding >= 0 && std::find(run.bindings.begin(), run.bindings.end(), binding) ==
                                        run.bindings.end())
                    run.bindings.push_back(binding);
            }
        }
        // A second pass, because run.bindings is complete only after the last state. Each state
        // needs an entry for every part in it, so that parts it does not key go back to their rest
        // pose instead of keeping the former state's.
        for (std::size_t state = 0; state < layer.states.size(); ++state)
            run.parts.push_back(PartsOfState(layer.states[state], found[state], run.bindings));
        // A default state out of range goes to the nearest valid one: with three states, 7 becomes
        // 2 and -1 becomes 0.
        if (!layer.states.empty())
            run.state =
                std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
        layers.push_back(std::move(run));
    }
    // Layers without states play nothing; trimmed from the end so indices stay true.
    while (!layers.empty() && controller->Layers()[layers.size() - 1].states.empty())
        layers.pop_back();
    // The buffers are indexed by binding and shared by all layers; each layer fills the entries of
    // its own parts before it reads them.
    incoming.assign(bindings.size(), Pose{});
    outgoing.assign(bindings.size(), Pose{});
    pending.reserve(8);
}

// One entry for each of the layer's parts, in its order, naming the tracks of the state's
// clip that key it; of two tracks that find the same part, the later one wins.
std::vector<Animator::StatePart> Animator::PartsOfState(const AnimatorController::State& state,
                                                        const std::vector<int>& found,
                                                        const std::vector<int>& layerParts) {
    std::vector<Animator::StatePart> parts;
    for (const int binding : layerParts)
        parts.push_back(StatePart{binding});
    for (std::size_t track = 0; track < found.size(); ++track) {
        // The -1 of a track without a part is not in layerParts, so such a track drops out here.
        const auto at = std::find(layerParts.begin(), layerParts.end(), found[track]);
        if (at == layerParts.end())
            continue;
        StatePart& part = parts[static_cast<std::size_t>(at - layerParts.begin())];
        // Position and rotation are claimed separately: of two tracks on one part, one may supply
        // the position and the other the rotation.
        if (!state.clip->Tracks()[track].positions.empty())
            part.positionTrack = static_cast<int>(track);
        if (!state.clip->Tracks()[track].rotations.empty())
            part.rotationTrack = static_cast<int>(track);
    }
    return parts;
}

void Animator::ResetValues() {
    values.clear();
    if (!controller)
        return;
    for (const AnimatorController::Parameter& parameter : controller->Parameters())
        values.push_back(parameter.defaultValue);
}

int Animator::BindingOf(const std::string_view path) {
    Transform* const transform = FindPath(GetTransform(), path);
    if (transform == nullptr) {
        Log::Warning("Animator on \"" + GetSceneObject().Name() + "\": no child \"" +
                     std::string(path) + "\"; its track is skipped");
        return -1;
    }
    // The same part comes up again in other states and layers; reusing its binding gives it one
    // rest pose and one slot in the pose buffers.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (bindings[i].transform == transform)
            return static_cast<int>(i);
    }
    // The local pose at this moment becomes the rest pose, which the part takes in states that do
    // not key it. Binding again captures whatever pose the part has then.
    bindings.push_back(Binding{Ref<SceneObject>(transform->GetSceneObject()), transform,
                               transform->LocalPosition(), transform->LocalRotation(), true});
    return static_cast<int>(bindings.size()) - 1;
}

int Animator::ParameterOf(const std::string_view name, const ParameterType type) const {
    const int at = controller ? controller->FindParameter(name) : -1;
    // Callers index values with the result, so the kind and the size of that array are checked
    // along with the name.
    if (at < 0 || controller->Parameters()[at].type != type ||
        at >= static_cast<int>(values.size())) {
        Log::Warning("Animator on \"" + GetSceneObject().Name() + "\": no parameter \"" +
                     std::string(name) + "\" of that kind");
        return -1;
    }
    return at;
}

void Animator::StartState(LayerRun& run, const int state) {
    run.state = state;
    run.time = 0.0f;
    // Makes the next Play include an event at time 0, which the open start of its window would
    // otherwise leave out.
    run.entered = true;
}

void Animator::AdvanceLayer(const int layer, const float seconds) {
    LayerRun& run = layers[layer];
    if (run.previous >= 0) {
        // The outgoing state went through Play before its transition was taken, so its opening
        // moment has been counted already.
        bool previousEntered = false;
        Play(layer, run.previous, run.previousTime, previousEntered, seconds);
        run.blendElapsed += seconds;
        // Cleared before the test below, so a blend that ends in this step lets a new transition
        // start in the same step.
        if (run.blendElapsed >= run.blendDuration)
            run.previous = -1;
    }
    Play(layer, run.state, run.time, run.entered, seconds);
    // Transitions are not tested during a blend, so a running one is not cut short. A state
    // started here begins at time 0 and first advances in the next step.
    if (run.previous < 0)
        TryTransitions(layer);
}

float Animator::StateSpeed(const AnimatorController::State& state) const {
    const float factor = state.speedParameter >= 0 ? values[state.speedParameter] : 1.0f;
    // With a state speed of 2 and a parameter of 0.5 the state plays at 1; a negative parameter
    // counts as 0. A negative speedParameter means that no parameter scales the speed.
    return state.speed * std::max(factor, 0.0f);
}

void Animator::Play(const int layer, const int state, float& time, bool& entered,
                    const float seconds) {
    const AnimatorController::State& playing = controller->Layers()[layer].states[state];
    const float from = time;
    // The time runs on past the clip's length: CollectEvents needs the unwrapped value to count
    // passes, and looping clips are wrapped only when sampled.
    time += seconds * StateSpeed(playing);
    const bool inclusive = entered;
    entered = false;
    if (playing.clip && !playing.clip->Events().empty())
        CollectEvents(layer, state, from, time, inclusive);
}

void Animator::CollectEvents(const int layer, const int state, const float from, const float to,
                             const bool inclusive) {
    const AnimationClip& clip = *controller->Layers()[layer].states[state].clip;
    const std::vector<AnimationClip::Event>& events = clip.Events();
    const float length = clip.Length();
    const auto collect = [&](const float start, const float end, const bool fromStart) {
        for (std::size_t i = 0; i < events.size(); ++i) {
            const float at = events[i].time;
            // The window is open at its start and closed at its end, so an event exactly where one
            // step ends is collected by that step and not again by the next. fromStart closes the
            // start as well.
            if ((at > start || (fromStart && at >= start)) && at <= end)
                pending.push_back(PendingEvent{&clip, static_cast<int>(i), layer, state});
        }
    };
    if (!clip.IsLooping()) {
        // Once a clip that does not loop has finished, both bounds clamp to its length and the
        // window is empty, so its last event is not repeated.
        const float start = std::min(from, length);
        const float end = std::min(to, length);
        if (end > start || inclusive)
            collect(start, end, inclusive);
        return;
    }
    // Each pass of a looping clip is its own window: [0, L] after the first, whose start
    // is open unless the state has just been entered.
    const double firstPass = std::floor(from / length);
    // For a length of 1 and a step from 0.75 to 2.25, the passes are 0 to 2 and the windows (0.75,
    // 1], [0, 1] and [0, 0.25].
    const double lastPass = std::floor(to / length);
    // Capped while still a double, so a huge quotient is never cast to int. Passes beyond the cap
    // are dropped, the final partial one included.
    const double passes = std::min(lastPass - firstPass, double(maxPassesPerStep - 1));
    for (int pass = 0; pass <= int(passes); ++pass) {
        const double base = (firstPass + pass) * length;
        const float start = pass == 0 ? float(from - base) : 0.0f;
        const float end = (firstPass + pass == lastPass) ? float(to - base) : length;
        // A step of no length collects nothing, unless the state was just entered and its opening
        // moment is still due.
        if (pass == 0 && end <= start && !inclusive)
            continue;
        collect(start, end, pass > 0 || inclusive);
    }
}

bool Animator::TryTransitions(const int layer) {
    LayerRun& run = layers[layer];
    const AnimatorController::Layer& setup = controller->Layers()[layer];
    const float normalized = NormalizedTime(layer);
    // Transitions from any state are tried before those from the current state; within each round
    // the layer's list order decides, and the first that passes is taken.
    for (const bool any : {true, false}) {
        for (const AnimatorController::Transition& transition : setup.transitions) {
            const bool fromHere = any ? transition.from == AnimatorController::Transition::anyState
                                      : transition.from == run.state;
            // An any-state transition into the state already playing is passed over, or it would
            // restart that state for as long as its conditions hold.
            if (!fromHere || (any && transition.to == run.state))
                continue;
            // The normalized time keeps growing in a looping clip, so an exit time of 0.9 stays
            // met after it is reached, also early in the next pass.
            if (transition.hasExitTime && normalized < transition.exitTime)
                continue;
            if (!transition.hasExitTime && transition.conditions.empty())
                continue;  // it would fire every step
            if (!ConditionsHold(transition))
                continue;
            // Triggers are used up only here, once the transition is certain; one that fails a
            // condition leaves them set for others.
            for (const AnimatorController::Condition& condition : transition.conditions) {
                if (controller->Parameters()[condition.parameter].type == ParameterType::Trigger)
                    values[condition.parameter] = 0.0f;
            }
            // The outgoing state and its clock are saved before StartState resets them. A duration
            // of 0 leaves previous negative, so the new state takes over without a blend.
            if (transition.duration > 0.0f) {
                run.previous = run.state;
                run.previousTime = run.time;
                run.blendElapsed = 0.0f;
                run.blendDuration = transition.duration;
            }
            StartState(run, transition.to);
            return true;
        }
    }
    return false;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& transition) const {
    // An empty list holds, which lets a transition with only an exit time pass.
    for (const AnimatorController::Condition& condition : transition.conditions) {
        // A negative index names no parameter; refusing it here also protects the lookups
        // TryTransitions makes afterwards.
        if (condition.parameter < 0)
            return false;
        const float value = values[condition.parameter];
        const bool holds = condition.mode == ConditionMode::If        ? value != 0.0f
                           : condition.mode == ConditionMode::IfNot   ? value == 0.0f
                           : condition.mode == ConditionMode::Greater ? value > condition.threshold
                                                                      : value < condition.threshold;
        if (!holds)
            return false;
    }
    return true;
}

// A part can only have gone when some object ended: asking each part's reference every
// step would cost a look at memory of its own for every part of every figure.
void Animator::CheckParts() {
    const std::uint64_t endings = Object::Endings();
    if (endings == checkedEndings)
        return;
    checkedEndings = endings;
    // The flag only falls: a part found gone stays skipped until Bind makes new bindings.
    for (Binding& binding : bindings)
        binding.alive = binding.alive && static_cast<bool>(binding.target);
}

void Animator::ApplyLayer(const int layer) {
    const LayerRun& run = layers[layer];
    // The first layer has none beneath it to mix with, so it is applied in full whatever weight it
    // was given.
    const float layerWeight = layer == 0 ? 1.0f : controller->Layers()[layer].weight;
    // With no blend and full weight there is nothing to mix, so the pose buffers can be bypassed.
    if (run.previous < 0 && layerWeight >= 1.0f) {
        ApplyState(layer);
        return;
    }
    SamplePose(layer, run.state, run.time, incoming);
    const float weight = BlendWeight(layer);
    if (run.previous >= 0)
        SamplePose(layer, run.previous, run.previousTime, outgoing);

    for (const int index : run.bindings) {
        const Binding& binding = bindings[index];
        if (!binding.alive)
            continue;  // the part was destroyed
        glm::vec3 position = incoming[index].position;
        glm::quat rotation = incoming[index].rotation;
        if (run.previous >= 0) {
            // The weight belongs to the incoming pose: at 0.25 the part is still three quarters in
            // the outgoing one.
            position = glm::mix(outgoing[index].position, position, weight);
            rotation = glm::slerp(outgoing[index].rotation, rotation, weight);
        }
        Transform& transform = *binding.transform;
        // For parts shared with earlier layers, the transform already holds their result of this
        // step, and this layer moves it by its weight.
        if (layerWeight < 1.0f) {
            position = glm::mix(transform.LocalPosition(), position, layerWeight);
            rotation = glm::slerp(transform.LocalRotation(), rotation, layerWeight);
        }
        Write(transform, position, rotation);
    }
}

// The pose of the playing state alone, sampled straight into the parts: most steps of most
// figures blend nothing, and a pass through the pose buffers costs as much as the sampling.
void Animator::ApplyState(const int layer) {
    LayerRun& run = layers[layer];
    const AnimationClip* clip = controller->Layers()[layer].states[run.state].clip.get();
    // Wraps a looping time into the clip: 2.5 s in a clip of 2 s samples at 0.5. Other times pass
    // through, and the sampler clamps those past the end.
    const float clipTime =
        clip != nullptr && clip->IsLooping() ? std::fmod(run.time, clip->Length()) : run.time;
    // Taken by reference, so the segments found are kept for the next step. After a wrap the kept
    // segment lies later than the time, and the search restarts at the first key.
    for (StatePart& part : run.parts[run.state]) {
        const Binding& binding = bindings[part.binding];
        if (!binding.alive)
            continue;  // the part was destroyed
        // The clip is used only where a track index is set, and PartsOfState sets one only from a
        // clip's tracks, so a state without a clip puts its parts at rest.
        const glm::vec3 position = part.positionTrack >= 0
                                       ? clip->SamplePosition(clip->Tracks()[part.positionTrack],
                                                              clipTime, part.positionSegment)
                                       : binding.restPosition;
        const glm::quat rotation = part.rotationTrack >= 0
                                       ? clip->SampleRotation(clip->Tracks()[part.rotationTrack],
                                                              clipTime, part.rotationSegment)
                                       : binding.restRotation;
        Write(*binding.transform, position, rotation);
    }
}

void Animator::SamplePose(const int layer, const int state, const float time,
                          std::vector<Pose>& into) {
    LayerRun& run = layers[layer];
    const AnimationClip* clip = controller->Layers()[layer].states[state].clip.get();
    const float clipTime =
        clip != nullptr && clip->IsLooping() ? std::fmod(time, clip->Length()) : time;
    // Field by field: a whole Pose built on the stack and copied stalls on its own stores.
    for (StatePart& part : run.parts[state]) {
        // Written at the binding's index, the same one ApplyLayer uses to pair incoming with
        // outgoing poses.
        Pose& pose = into[part.binding];
        const Binding& binding = bindings[part.binding];
        pose.position = part.positionTrack >= 0
                            ? clip->SamplePosition(clip->Tracks()[part.positionTrack], clipTime,
                                                   part.positionSegment)
                            : binding.restPosition;
        pose.rotation = part.rotationTrack >= 0
                            ? clip->SampleRotation(clip->Tracks()[part.rotationTrack], clipTime,
                                                   part.rotationSegment)
                            : binding.restRotation;
    }
}

void Animator::Write(Transform& transform, const glm::vec3& position, const glm::quat& rotation) {
    // Unchanged parts are left alone: a write marks every child's pose stale.
    if (position != transform.LocalPosition())
        transform.SetLocalPosition(position);
    if (rotation != transform.LocalRotation())
        transform.SetLocalRotation(rotation);
}

void Animator::RaiseEvents() {
    if (pending.empty())
        return;
    AnimationEvents* const receiver = GetSceneObject().GetComponent<AnimationEvents>();
    // Handlers may set parameters or stop this animator; the batch is taken first.
    std::vector<PendingEvent> batch;
    batch.swap(pending);
    for (const PendingEvent& due : batch) {
        const AnimationClip::Event& event = due.clip->Events()[due.event];
        const AnimatorController::State& state = controller->Layers()[due.layer].states[due.state];
        const AnimationEvent raised{event.handler, event.time, due.clip, state.name};
        const bool heard = receiver != nullptr && receiver->Raise(raised);
        // An absent receiver and a name without subscribers both count as unheard; an animator
        // warns of this once, not at every pass of a loop.
        if (!heard && !warnedNoReceiver) {
            warnedNoReceiver = true;
            Log::Warning("Animator on \"" + GetSceneObject().Name() + "\": nothing receives \"" +
                         event.handler + "\"");
        }
    }
    batch.clear();
    // Swapped back only when nothing was queued meanwhile, so no waiting event is lost.
    if (pending.empty())
        pending.swap(batch);  // keeps the capacity for the next step
}

}  // namespace engine
