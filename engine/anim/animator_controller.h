// AnimatorController: the state machine a designer draws — parameters (floats, bools and
// triggers), layers of states that each play a clip at a speed, and transitions between
// them on conditions, after an exit time, blended over a duration. "Any state"
// transitions leave whichever state a layer is in. Built once and shared by every Animator
// that plays it (std::shared_ptr<const AnimatorController>); the Animator keeps the
// parameter values and the playing state.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

class AnimatorController {
public:
    enum class ParameterType { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type;
        float defaultValue;  // bools and triggers: 0 or 1
    };

    // If: a bool or trigger is set; IfNot: a bool is clear; Greater, Less: a float
    // compared with the threshold.
    enum class ConditionMode { If, IfNot, Greater, Less };
    struct Condition {
        int parameter;  // index into Parameters()
        ConditionMode mode;
        float threshold;
    };

    struct Transition {
        static constexpr int anyState = -1;
        int from;  // state index, or anyState
        int to;
        std::vector<Condition> conditions;  // all must hold
        bool hasExitTime = false;
        float exitTime = 1.0f;   // normalised time of the source state [1 = one clip length]
        float duration = 0.25f;  // crossfade [s, >= 0]
    };

    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null: the state holds a rest pose
        float speed = 1.0f;                         // [>= 0]
        int speedParameter = -1;                    // a float multiplying speed, or -1
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0;
        float weight = 1.0f;  // how much it overrides the layers below [0..1]; layer 0 is full
    };

    // Chained set-up of a transition just added (conditions, exit time, blend).
    class TransitionSetup {
    public:
        TransitionSetup(AnimatorController& controller, int layer, int index)
            : controller(&controller), layer(layer), index(index) {}
        TransitionSetup& If(std::string_view parameter);     // bool or trigger set
        TransitionSetup& IfNot(std::string_view parameter);  // bool clear
        TransitionSetup& Greater(std::string_view parameter, float threshold);
        TransitionSetup& Less(std::string_view parameter, float threshold);
        TransitionSetup& ExitTime(float normalizedTime);
        TransitionSetup& Duration(float seconds);

    private:
        TransitionSetup& Add(std::string_view parameter, ConditionMode mode, float threshold);
        AnimatorController::Transition& Get() const;

        AnimatorController* controller;
        int layer;
        int index;
    };

    // --- set-up (a name used twice keeps the first) ---
    void AddFloat(std::string name, float defaultValue = 0.0f);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);
    // Adds a layer and returns its index; layer 0 is made with the first state if missing.
    int AddLayer(std::string name, float weight = 1.0f);
    // Adds a state to a layer and returns its index; the first state of a layer is its
    // default. speedParameter names a float parameter, or is empty.
    int AddState(int layer, std::string name, std::shared_ptr<const AnimationClip> clip,
                 float speed = 1.0f, std::string_view speedParameter = {});
    void SetDefaultState(int layer, std::string_view state);
    // A transition between two named states of a layer (an unknown name logs a warning and
    // the transition never fires).
    TransitionSetup AddTransition(int layer, std::string_view from, std::string_view to);
    TransitionSetup AddAnyStateTransition(int layer, std::string_view to);

    // --- reading ---
    const std::vector<Parameter>& Parameters() const { return parameters; }
    const std::vector<Layer>& Layers() const { return layers; }
    // Indices, or -1 when missing.
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

private:
    void AddParameter(std::string name, ParameterType type, float defaultValue);
    Layer& LayerAt(int layer);
    TransitionSetup AddTransitionFrom(int layer, int from, std::string_view to);

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

}  // namespace engine
