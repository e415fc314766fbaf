// HumanoidLook: how one kind of shopper looks — height and build, skin, hair and clothes —
// and the proportions of a jointed figure of that height. The store's customers come in
// the looks of CustomerLooks(); the cashier wears the store's uniform.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace game {

struct HumanoidLook {
    enum class Hair { Short, Long, Bun, Cropped, Ponytail, Curly };

    std::string name;
    float height;  // [m, 1.55..1.90] crown above the soles
    float build;   // widths relative to an average frame [0.85..1.25]
    glm::vec4 skin;
    Hair hair;
    glm::vec4 hairColor;
    glm::vec4 top;
    glm::vec4 trousers;
    glm::vec4 shoes;
    bool longSleeves;
    bool shorts;
};

// Lengths of a figure's parts [m], from its height and build; joints sit where a
// person's do (hips at 0.53 of the height, shoulders at 0.82).
struct HumanoidProportions {
    float height;
    float build;
    float ankle;         // ankle joint above the floor
    float shin;          // knee to ankle
    float thigh;         // hip joint to knee
    float hipHeight;     // hip joints above the floor
    float hipHalf;       // hip joint from the middle, sideways
    float shoulder;      // shoulder joints above the hip joints
    float shoulderHalf;  // shoulder joint from the middle, sideways
    float neck;          // head joint (the base of the neck) above the hip joints
    float upperArm;      // shoulder to elbow
    float forearm;       // elbow to wrist
    float hand;          // wrist to fingertips
    float thighRadius, shinRadius, upperArmRadius, forearmRadius;

    static HumanoidProportions Of(float height, float build);
};

// Eight distinct shoppers: skin tones, hair styles and colours, clothes, builds, heights.
const std::vector<HumanoidLook>& CustomerLooks();
// The store's cashier in the till's blue.
const HumanoidLook& CashierLook();

}  // namespace game
