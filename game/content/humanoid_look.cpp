/*
 * Turns a height and build into the joint offsets and limb radii that the meshes and the part tree
 * are both laid out with, and holds the fixed tables of looks. Lengths follow the height alone,
 * while widths also follow the build. The tables are created on first use and handed out by
 * reference, so a caller may keep that reference for as long as the program runs.
 */
#include "game/content/humanoid_look.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using Hair = HumanoidLook::Hair;

// Maps 0..255 channels to 0..1 with full opacity; values outside that range are not clamped.
constexpr glm::vec4 Rgb(const int r, const int g, const int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

}  // namespace

HumanoidProportions HumanoidProportions::Of(const float height, const float build) {
    // Out-of-range input is pulled in rather than refused, and the clamped values are the ones
    // stored, so later sizes should come from p.height and p.build, not from the look.
    const float h = std::clamp(height, 1.2f, 2.2f);
    const float b = std::clamp(build, 0.7f, 1.4f);
    // Limbs thicken less than the trunk widens.
    const float limb = std::sqrt(b);
    HumanoidProportions p{};
    p.height = h;
    p.build = b;
    p.ankle = 0.045f * h;
    p.shin = 0.24f * h;
    p.thigh = 0.245f * h;
    // Kept as a sum so that the leg chain always reaches the floor. At 1.72 m: 0.0774 + 0.4128 +
    // 0.4214 = 0.9116 m, which is 0.53 of the height.
    p.hipHeight = p.ankle + p.shin + p.thigh;
    p.hipHalf = 0.052f * h * b;
    p.shoulder = 0.275f * h;
    p.shoulderHalf = 0.098f * h * b;
    p.neck = 0.29f * h;
    p.upperArm = 0.17f * h;
    p.forearm = 0.145f * h;
    p.hand = 0.075f * h;
    // With a build of 1.2 the hips and shoulders widen by 20%, but the limb radii by only about
    // 9.5% (the square root of 1.2).
    p.thighRadius = 0.041f * h * limb;
    p.shinRadius = 0.03f * h * limb;
    p.upperArmRadius = 0.025f * h * limb;
    p.forearmRadius = 0.02f * h * limb;
    return p;
}

const std::vector<HumanoidLook>& CustomerLooks() {
    // Entries are filled by position in the order of HumanoidLook's fields. The colours run skin,
    // hair, top, trousers, shoes, and swapping two of the last four still compiles.
    static const std::vector<HumanoidLook> looks = {
        {"Tall in a green jumper", 1.86f, 1.05f, Rgb(236, 200, 170), Hair::Short, Rgb(92, 62, 38),
         Rgb(76, 140, 96), Rgb(58, 66, 88), Rgb(60, 46, 40), true, false},
        {"Red coat", 1.66f, 0.92f, Rgb(246, 214, 190), Hair::Long, Rgb(214, 170, 96),
         Rgb(200, 64, 58), Rgb(44, 48, 60), Rgb(30, 30, 34), true, false},
        {"Yellow tee", 1.78f, 1.2f, Rgb(120, 80, 56), Hair::Cropped, Rgb(30, 24, 22),
         Rgb(236, 190, 60), Rgb(88, 110, 150), Rgb(236, 236, 232), false, false},
        {"Lilac blouse", 1.58f, 0.9f, Rgb(198, 150, 112), Hair::Bun, Rgb(40, 30, 28),
         Rgb(176, 140, 206), Rgb(236, 230, 214), Rgb(130, 80, 60), true, false},
        {"Summer shorts", 1.74f, 1.0f, Rgb(226, 180, 140), Hair::Curly, Rgb(150, 70, 40),
         Rgb(70, 170, 196), Rgb(196, 176, 130), Rgb(240, 240, 240), false, true},
        {"Grey hoodie", 1.81f, 0.95f, Rgb(172, 120, 86), Hair::Ponytail, Rgb(58, 40, 30),
         Rgb(150, 156, 164), Rgb(40, 44, 54), Rgb(200, 60, 56), true, false},
        {"Silver hair", 1.63f, 1.12f, Rgb(240, 206, 182), Hair::Short, Rgb(206, 206, 210),
         Rgb(120, 96, 150), Rgb(96, 90, 84), Rgb(70, 52, 44), true, false},
        {"Orange stripes", 1.70f, 0.98f, Rgb(92, 60, 44), Hair::Curly, Rgb(24, 20, 20),
         Rgb(236, 126, 64), Rgb(52, 60, 70), Rgb(250, 250, 250), false, false},
    };
    return looks;
}

const HumanoidLook& CashierLook() {
    static const HumanoidLook look = {"Cashier",
                                      1.72f,
                                      1.0f,
                                      Rgb(222, 178, 140),
                                      Hair::Ponytail,
                                      Rgb(110, 64, 40),
                                      Rgb(0, 164, 255),
                                      Rgb(46, 50, 60),
                                      Rgb(34, 34, 38),
                                      false,
                                      false};
    return look;
}

}  // namespace game
