/*
 * Runs vector, colour and quaternion tweens to their middle and end, then checks tweens with
 * missing accessors and tweens tied to a component. The value tests share one pattern: accessors
 * on a local variable, a linear ease, and steps to half and full time. The component tests pass a
 * TweenTarget, which lets tweens be killed by component and ends them once the scene has cleaned
 * that component up, before an accessor can use its pointer.
 */
#include "engine/tween/value_tweens.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using ValueTweens = TweenFixture;

// Halfway, -300 to 0 gives -150, 0 to 0.6 gives 0.3, and green falls from 1 to 0.5 while alpha
// rises from 0 to 0.5. The ends are compared exactly, the midpoints with float tolerance.
TEST_F(ValueTweens, EachKindPassesItsMidpointAndLandsExactlyOnItsEnd) {
    glm::vec2 anchored(0.0f, -300.0f);
    glm::vec3 fog(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    TweenVec2([&] { return anchored; }, [&](const glm::vec2& v) { anchored = v; }, {0.0f, 0.0f},
              0.5f)
        .SetEase(Ease::Linear);
    TweenVec3([&] { return fog; }, [&](const glm::vec3& v) { fog = v; }, {0.2f, 0.4f, 0.6f}, 0.5f)
        .SetEase(Ease::Linear);
    TweenColor([&] { return colour; }, [&](const glm::vec4& v) { colour = v; },
               {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f)
        .SetEase(Ease::Linear);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(anchored.y, -150.0f);
    EXPECT_FLOAT_EQ(fog.z, 0.3f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    Step(1, 0.25f);
    EXPECT_EQ(anchored, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(fog, glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(ValueTweens, AQuaternionTurnsTheShortWay) {
    // The same end written as -q must not send it the long way round.
    const glm::quat end = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    glm::quat rotation(1, 0, 0, 0);
    // The start is the identity and its dot product with this end is -cos(45°), so plain
    // interpolation between the two would turn 270 degrees instead of 90.
    TweenQuat([&] { return rotation; }, [&](const glm::quat& q) { rotation = q; }, end, 1.0f)
        .SetEase(Ease::Linear);
    Step(5);
    const glm::quat half = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // q and -q are the same rotation, so the sign of the halfway result is left open. The final
    // value must still equal the end as written, sign included.
    EXPECT_NEAR(std::abs(glm::dot(rotation, half)), 1.0f, 1e-5f);
    Step(5);
    EXPECT_EQ(rotation, end);
}

// A tween without accessors still keeps time and completes after its 0.2 s.
TEST_F(ValueTweens, MissingAccessorsDoNoHarm) {
    int completions = 0;
    TweenFloat(nullptr, nullptr, 1.0f, 0.2f).OnComplete([&] { ++completions; });
    float written = 0.0f;
    TweenFloat(
        nullptr, [&](const float v) { written = v; }, 1.0f, 0.2f)
        .SetEase(Ease::Linear);
    Step(1);
    EXPECT_FLOAT_EQ(written, 0.5f);  // no getter: starts from zero
    Step(1);
    EXPECT_EQ(completions, 1);
}

// A stand-in for a widget that other modules will tween: an alpha on a component.
class Fader : public Component {
public:
    float alpha = 0.0f;
};

class ComponentTargets : public TweenFixture {
protected:
    // The accessors hold a bare pointer that does not keep the fader alive. The target passed last
    // is what stops the tween from calling them after the fader is destroyed.
    Tween Fade(Fader& fader, const float end) {
        Fader* const at = &fader;
        return TweenFloat(
            [this, at] {
                ++reads;
                return at->alpha;
            },
            [this, at](const float v) {
                ++writes;
                at->alpha = v;
            },
            end, 1.0f, TweenTarget::Of(fader));
    }

    Scene scene;
    int reads = 0;
    int writes = 0;
};

// The second fade is still in its delay, yet it counts among the two killed and must not start
// later.
TEST_F(ComponentTargets, KillingByTheComponentStopsItsFades) {
    Fader& fader = scene.CreateObject("line").AddComponent<Fader>();
    Fade(fader, 1.0f);
    Fade(fader, 0.5f).SetDelay(1.0f);
    Step(1);
    EXPECT_EQ(KillTweens(&fader), 2);
    const int written = writes;
    Step(20);
    EXPECT_EQ(writes, written);
}

// Covers a fade that is running and one still waiting. The component goes away in RunCleanup,
// after Destroy has asked for it. The 2 s that follow would take both past their start and end, so
// an unchanged count shows that neither accessor was called.
TEST_F(ComponentTargets, AFadeOfADestroyedComponentEndsWithoutTouchingIt) {
    SceneObject& object = scene.CreateObject("screen");
    Fader& fader = object.AddComponent<Fader>();
    bool completed = false;
    const Tween fade = Fade(fader, 1.0f).OnComplete([&] { completed = true; });
    const Tween later = Fade(fader, 0.0f).SetDelay(0.5f);
    Step(1);
    scene.Destroy(object);
    scene.RunCleanup();
    const int touched = reads + writes;
    Step(20);
    EXPECT_EQ(reads + writes, touched);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_FALSE(completed);
}

// From and Complete normally read or write at once, outside an update, so each of them has to
// check the target too and not leave that to the step.
TEST_F(ComponentTargets, AnExpiredTokenFromTheStartMeansTheTargetIsNeverTouched) {
    SceneObject& object = scene.CreateObject("gone");
    const TweenTarget target = TweenTarget::Of(object.AddComponent<Fader>());
    scene.Destroy(object);
    scene.RunCleanup();
    Tween tween = TweenFloat([&] { return static_cast<float>(++reads); }, [&](float) { ++writes; },
                             1.0f, 0.2f, target)
                      .From();
    tween.Complete();
    Step(3);
    EXPECT_EQ(reads + writes, 0);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace engine
