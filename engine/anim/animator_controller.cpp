/*
 * Builds the state machine as plain vectors of parameters, layers, states and transitions that
 * refer to one another by index, looking each name up once, at set-up. Parameters and states must
 * therefore be added before the conditions, speeds and transitions that name them: a name not
 * found at that moment logs a warning and is not looked up again later. Nothing is removed or
 * reordered here, which keeps the stored indices valid. Adding a transition returns a
 * TransitionSetup, whose chained calls edit that transition in place.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

using TransitionSetup = AnimatorController::TransitionSetup;

TransitionSetup& TransitionSetup::If(const std::string_view parameter) {
    return Add(parameter, ConditionMode::If, 0.0f);
}

TransitionSetup& TransitionSetup::IfNot(const std::string_view parameter) {
    return Add(parameter, ConditionMode::IfNot, 0.0f);
}

TransitionSetup& TransitionSetup::Greater(const std::string_view parameter, const float threshold) {
    return Add(parameter, ConditionMode::Greater, threshold);
}

TransitionSetup& TransitionSetup::Less(const std::string_view parameter, const float threshold) {
    return Add(parameter, ConditionMode::Less, threshold);
}

// The flag is needed because exitTime holds 1 even when no exit time was asked for; ExitTime(0) is
// thus not the same as leaving the call out. A negative time counts as 0.
TransitionSetup& TransitionSetup::ExitTime(const float normalizedTime) {
    Get().hasExitTime = true;
    Get().exitTime = std::max(normalizedTime, 0.0f);
    return *this;
}

TransitionSetup& TransitionSetup::Duration(const float seconds) {
    Get().duration = std::max(seconds, 0.0f);
    return *this;
}

TransitionSetup& TransitionSetup::Add(const std::string_view parameter, const ConditionMode mode,
                                      const float threshold) {
    const int found = controller->FindParameter(parameter);
    if (found < 0)
        Log::Warning("Animator controller: no parameter \"" + std::string(parameter) +
                     "\"; the transition never fires");
    // An unknown parameter still makes a condition, one that never holds.
    Get().conditions.push_back(Condition{found, mode, threshold});
    return *this;
}

// Indexes afresh on each call instead of keeping a reference, since adding another transition or
// layer may reallocate the vectors. The controller itself is held by a plain pointer and must
// outlive the set-up object.
AnimatorController::Transition& TransitionSetup::Get() const {
    return controller->layers[layer].transitions[index];
}

void AnimatorController::AddFloat(std::string name, const float defaultValue) {
    AddParameter(std::move(name), ParameterType::Float, defaultValue);
}

void AnimatorController::AddBool(std::string name, const bool defaultValue) {
    AddParameter(std::move(name), ParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}

void AnimatorController::AddTrigger(std::string name) {
    AddParameter(std::move(name), ParameterType::Trigger, 0.0f);
}

int AnimatorController::AddLayer(std::string name, const float weight) {
    // The default state is index 0 before any state exists, which is how the first one added
    // becomes the default.
    layers.push_back(Layer{std::move(name), {}, {}, 0, std::clamp(weight, 0.0f, 1.0f)});
    return static_cast<int>(layers.size()) - 1;
}

int AnimatorController::AddState(const int layer, std::string name,
                                 std::shared_ptr<const AnimationClip> clip, const float speed,
                                 const std::string_view speedParameter) {
    Layer& into = LayerAt(layer);
    // An unknown name ends as -1, the same as giving none, so the state is still added but has no
    // multiplier.
    const int parameter = speedParameter.empty() ? -1 : FindParameter(speedParameter);
    if (!speedParameter.empty() && parameter < 0)
        Log::Warning("Animator controller: no speed parameter \"" + std::string(speedParameter) +
                     "\" for state \"" + name + "\"");
    into.states.push_back(
        State{std::move(name), std::move(clip), std::max(speed, 0.0f), parameter});
    return static_cast<int>(into.states.size()) - 1;
}

void AnimatorController::SetDefaultState(const int layer, const std::string_view state) {
    const int found = FindState(layer, state);
    if (found < 0) {
        Log::Warning("Animator controller: no state \"" + std::string(state) + "\" to start in");
        return;
    }
    // A state was found, so the layer exists and LayerAt creates nothing here. After an unknown
    // name the earlier default stays.
    LayerAt(layer).defaultState = found;
}

TransitionSetup AnimatorController::AddTransition(const int layer, const std::string_view from,
                                                  const std::string_view to) {
    // The -1 of a failed search must not be passed on: it equals Transition::anyState, and the
    // transition would then leave every state.
    const int source = FindState(layer, from);
    if (source < 0)
        Log::Warning("Animator controller: no state \"" + std::string(from) + "\" to leave");
    // -2 matches no state, so a transition from an unknown one never fires.
    return AddTransitionFrom(layer, source < 0 ? -2 : source, to);
}

TransitionSetup AnimatorController::AddAnyStateTransition(const int layer,
                                                          const std::string_view to) {
    return AddTransitionFrom(layer, Transition::anyState, to);
}

int AnimatorController::FindParameter(const std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(const int layer, const std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const std::vector<State>& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::AddParameter(std::string name, const ParameterType type,
                                      const float defaultValue) {
    // Keeps names unique, so the first match in FindParameter is the only one. A repeat is dropped
    // silently, even with another type or default.
    if (FindParameter(name) >= 0)
        return;
    parameters.push_back(Parameter{std::move(name), type, defaultValue});
}

// Creates every layer missing up to the index, so set-up may name a layer before adding it. On an
// empty controller, layer 2 makes "Base Layer", "Layer 1" and "Layer 2". A negative index means
// layer 0.
AnimatorController::Layer& AnimatorController::LayerAt(const int layer) {
    while (static_cast<int>(layers.size()) <= std::max(layer, 0))
        AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    return layers[std::max(layer, 0)];
}

TransitionSetup AnimatorController::AddTransitionFrom(const int layer, const int from,
                                                      const std::string_view to) {
    Layer& into = LayerAt(layer);
    const int target = FindState(layer, to);
    if (target < 0)
        Log::Warning("Animator controller: no state \"" + std::string(to) + "\" to enter");
    Transition transition;
    // An unknown target disables even an any-state transition. It is still stored, with 0 as a
    // placeholder target, so that the returned set-up object has a real transition to edit.
    transition.from = target < 0 ? -2 : from;
    transition.to = std::max(target, 0);
    into.transitions.push_back(std::move(transition));
    return TransitionSetup(*this, std::max(layer, 0),
                           static_cast<int>(into.transitions.size()) - 1);
}

}  // namespace engine
