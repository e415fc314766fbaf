// The clips and state machines of the jointed figures (humanoid_figure.h): the customer's
// walk, idle, three reaches and paying pose, and the cashier's idle, scanning and taking motions.
// Built for one figure's proportions, so that a squat keeps the feet on the floor whatever
// the height; a look's controller is built once and shared by its figures.
//
// The customer's controller, layer 0:
//   "Idle" <-> "Walk"        on the bool "IsMoving" (Walk plays at the float "WalkSpeed")
//   any -> "ReachLow" | "ReachMedium" | "ReachHigh"  on the triggers "PickLow" |
//          "PickMedium" | "PickHigh"; each raises "OnPick" as the hand reaches the item,
//          then returns to "Idle" once it has played
//   any -> "Pay" while the bool "IsPaying" holds, back to "Idle" when it clears
// The cashier's: "Idle"; any -> "Taking" on the trigger "Take" and any -> "Scanning" on
// the trigger "Scan", each back to "Idle" once played.
#pragma once

#include <memory>

namespace engine {
class AnimatorController;
}

namespace game {

struct HumanoidProportions;

namespace customer_animation {
inline constexpr const char* isMoving = "IsMoving";
inline constexpr const char* isPaying = "IsPaying";
inline constexpr const char* pickLow = "PickLow";
inline constexpr const char* pickMedium = "PickMedium";
inline constexpr const char* pickHigh = "PickHigh";
inline constexpr const char* walkSpeed = "WalkSpeed";  // walk playback rate, 1 = as made
inline constexpr const char* idle = "Idle";
inline constexpr const char* walk = "Walk";
inline constexpr const char* reachLow = "ReachLow";
inline constexpr const char* reachMedium = "ReachMedium";
inline constexpr const char* reachHigh = "ReachHigh";
inline constexpr const char* pay = "Pay";
inline constexpr const char* onPick = "OnPick";
// When in each reach the hand closes on the item [s].
inline constexpr float reachLowPickTime = 0.8f;
inline constexpr float reachMediumPickTime = 0.55f;
inline constexpr float reachHighPickTime = 0.6f;
}  // namespace customer_animation

namespace cashier_animation {
inline constexpr const char* take = "Take";
inline constexpr const char* idle = "Idle";
inline constexpr const char* taking = "Taking";
inline constexpr const char* scan = "Scan";
inline constexpr const char* scanning = "Scanning";
}  // namespace cashier_animation

// The walking speed [m/s] at which the walk clip of a figure of this size plays at its
// own pace: two strides a cycle, a stride a little shorter than the leg.
float WalkClipSpeed(const HumanoidProportions& size);

std::shared_ptr<const engine::AnimatorController> MakeCustomerController(
    const HumanoidProportions& size);
std::shared_ptr<const engine::AnimatorController> MakeCashierController(
    const HumanoidProportions& size);

}  // namespace game
