/*
 * Builds the rigid, vertex-coloured mesh of each body part from simple solids. Every body mesh has
 * its own joint at the origin, with limbs running down -Y and the front towards +Z, so it fits the
 * object that BuildHumanoid places at that joint. Neighbouring solids overlap on purpose, which
 * hides the seams when a joint bends. HumanoidMeshes::Make runs all the builders for one look; its
 * proportions must be the ones given to BuildHumanoid, or the parts will not meet at the joints.
 */
#include "game/content/humanoid_meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/procedural_mesh.h"
#include "game/content/humanoid_look.h"
#include "game/content/mesh_parts.h"

namespace game {
namespace {

using Hair = HumanoidLook::Hair;

const glm::vec4 eyeDark{0.12f, 0.1f, 0.1f, 1.0f};
const glm::vec4 noteGreen{0.55f, 0.78f, 0.56f, 1.0f};
const glm::vec4 noteInk{0.3f, 0.52f, 0.36f, 1.0f};
const glm::vec4 cardBlue{0.12f, 0.32f, 0.72f, 1.0f};
const glm::vec4 cardGold{0.93f, 0.78f, 0.35f, 1.0f};

// Scales first and moves afterwards, so the position is in the part's own metres and is not
// affected by the scale.
glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// A rounded limb hanging from the joint at the origin to length below it: its rounded
// ends wrap both joints, so a bent limb stays closed.
void AddLimb(engine::MeshBuilder& builder, const float length, const float radius,
             const glm::vec4& color) {
    // The capsule's full height includes both round ends. For a 1.72 m figure of build 1 the
    // forearm is 0.249 m long with a radius of 0.034 m, so the mesh runs from 0.034 above the
    // elbow to 0.034 below the wrist.
    const engine::MeshPtr capsule = engine::MakeCapsule(radius, length + 2.0f * radius, 12, 6);
    builder.Append(*capsule, At({0.0f, -length * 0.5f, 0.0f}), color);
}

// A sleeve or trouser leg over the top of a limb, ending at share of its length.
void AddCuff(engine::MeshBuilder& builder, const float length, const float radius,
             const float share, const glm::vec4& color) {
    // The cloth starts one radius above the joint, where the limb's round end stops, and goes down
    // to reach. It is 12% wider than the limb at the hem and 18% at the top, so the skin does not
    // show through. Shorts at 1.74 m, with a share of 0.55, end 0.234 m below the hip joint.
    const float reach = length * share;
    AddFrustum(builder,
               {{0.0f, -reach, 0.0f},
                reach + radius,
                glm::vec2(radius * 1.12f),
                glm::vec2(radius * 1.18f),
                12},
               color);
    const engine::MeshPtr cap = engine::MakeSphere(radius * 1.18f, 12, 6);
    builder.Append(*cap, At({0.0f, radius, 0.0f}), color);
}

engine::MeshPtr MakeHips(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    // Wide enough to cover the outer side of both thighs at the hip joints.
    const float half = p.hipHalf + p.thighRadius;
    AddRoundedBlock(builder, {-half, -0.035f * p.height, -0.055f * p.height * p.build},
                    {half, 0.05f * p.height, 0.055f * p.height * p.build}, 0.02f, look.trousers);
    // A belt where the top meets the trousers.
    AddRoundedBlock(builder, {-half * 1.02f, 0.035f * p.height, -0.057f * p.height * p.build},
                    {half * 1.02f, 0.05f * p.height, 0.057f * p.height * p.build}, 0.008f,
                    Shade(look.trousers, 0.6f));
    return builder.Build();
}

engine::MeshPtr MakeTorso(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    const float h = p.height;
    const float b = p.build;
    // Begins at 0.03 of the height, below the 0.05 where the hips block ends, so no gap opens at
    // the waist when the torso leans.
    AddFrustum(builder,
               {{0.0f, 0.03f * h, 0.0f},
                p.shoulder - 0.01f * h,
                {0.085f * h * b, 0.056f * h * b},
                {0.105f * h * b, 0.06f * h * b},
                16},
               look.top);
    // Rounded shoulders over the arm joints, and the top closed up to the neck.
    const engine::MeshPtr shoulder = engine::MakeSphere(p.upperArmRadius * 1.2f, 12, 6);
    // These balls belong to the torso and stay put while the arm turns; being round and centred
    // close to the joint, they cover the top of the arm at different angles.
    for (const float side : {-1.0f, 1.0f})
        builder.Append(*shoulder, At({side * (p.shoulderHalf - 0.006f * h), p.shoulder, 0.0f}),
                       look.top);
    AddFrustum(builder,
               {{0.0f, p.shoulder + 0.01f * h, 0.0f},
                p.neck - p.shoulder - 0.006f * h,
                {0.1f * h * b, 0.055f * h * b},
                {0.035f * h, 0.03f * h},
                16},
               look.top);
    // A darker band where the front opens, so the chest reads from afar.
    AddBlock(builder, {-0.012f * h, 0.1f * h, 0.056f * h * b},
             {0.012f * h, p.shoulder, 0.062f * h * b}, Shade(look.top, 0.8f));
    return builder.Build();
}

// Hair is a slightly larger ellipsoid around the skull, shifted up and back so that it covers the
// crown and nape side but leaves the face bare. Cropped and Curly place their own and return; the
// other styles share the cap below, and Short adds nothing to it.
void AddHair(engine::MeshBuilder& builder, const HumanoidLook& look, const float h,
             const glm::vec3& skull) {
    const engine::MeshPtr ball = engine::MakeSphere(1.0f, 16, 10);
    const glm::vec4& color = look.hairColor;
    const glm::vec3 cap = skull + glm::vec3(0.0f, 0.022f * h, -0.008f * h);
    switch (look.hair) {
        case Hair::Cropped:
            builder.Append(*ball,
                           At(skull + glm::vec3(0.0f, 0.02f * h, -0.006f * h),
                              {0.06f * h, 0.056f * h, 0.066f * h}),
                           color);
            return;
        case Hair::Curly:
            builder.Append(
                *ball,
                At(cap + glm::vec3(0.0f, 0.004f * h, 0.0f), {0.067f * h, 0.058f * h, 0.07f * h}),
                color);
            // The offsets are shares of the height, scaled by h when used, so the curls keep their
            // places on the skull at any size.
            for (const glm::vec3 curl :
                 {glm::vec3(-0.045f, 0.03f, -0.02f), glm::vec3(0.045f, 0.03f, -0.02f),
                  glm::vec3(0.0f, 0.06f, -0.01f), glm::vec3(-0.03f, 0.0f, -0.05f),
                  glm::vec3(0.03f, 0.0f, -0.05f)})
                builder.Append(*ball, At(skull + curl * h, glm::vec3(0.026f * h)), color);
            return;
        default:
            break;
    }
    builder.Append(*ball, At(cap, {0.063f * h, 0.058f * h, 0.069f * h}), color);
    // The block ends 0.005 of the height behind the skull's centre, which keeps long hair off the
    // face.
    if (look.hair == Hair::Long) {
        AddRoundedBlock(builder, skull + glm::vec3(-0.062f, -0.075f, -0.07f) * h,
                        skull + glm::vec3(0.062f, 0.03f, -0.005f) * h, 0.02f * h, color);
    } else if (look.hair == Hair::Bun) {
        builder.Append(*ball, At(skull + glm::vec3(0.0f, 0.06f, -0.05f) * h, glm::vec3(0.03f * h)),
                       color);
    } else if (look.hair == Hair::Ponytail) {
        // glm::rotate multiplies on the right, so the tail is tilted about its own centre before
        // it is moved behind the head. The -12 degrees about X bring its lower end forward, in
        // towards the neck.
        const engine::MeshPtr tail = engine::MakeCapsule(0.018f * h, 0.11f * h, 10, 4);
        builder.Append(*tail,
                       glm::rotate(At(skull + glm::vec3(0.0f, -0.01f, -0.078f) * h),
                                   glm::radians(-12.0f), glm::vec3(1.0f, 0.0f, 0.0f)),
                       color);
    }
}

engine::MeshPtr MakeHead(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    const float h = p.height;
    const engine::MeshPtr neck = engine::MakeCylinder(0.022f * h, 0.06f * h, 12);
    builder.Append(*neck, At({0.0f, 0.02f * h, 0.0f}), look.skin);
    // Places the crown at the figure's full height: hip joints 0.53, head joint 0.29, this centre
    // 0.11 and the skull's half-height 0.068 add up to 0.998 of it.
    const glm::vec3 skull(0.0f, 0.11f * h, 0.004f * h);
    // One unit ball serves for skull, eyes and ears; the scale passed to At gives the half-sizes
    // of each.
    const engine::MeshPtr ball = engine::MakeSphere(1.0f, 16, 10);
    builder.Append(*ball, At(skull, {0.056f * h, 0.068f * h, 0.062f * h}), look.skin);
    // Eyes, brows, a nose and ears: enough of a face to read which way someone looks.
    for (const float side : {-1.0f, 1.0f}) {
        // The eye's centre lies just under the skull's surface, so only a shallow bulge of it
        // shows.
        builder.Append(
            *ball, At(skull + glm::vec3(side * 0.021f, 0.008f, 0.055f) * h, glm::vec3(0.0075f * h)),
            eyeDark);
        // The quaternion takes w first, so (1, 0, 0, 0) is no turn at all.
        AddTurnedBlock(builder, skull + glm::vec3(side * 0.022f, 0.024f, 0.056f) * h,
                       glm::vec3(0.02f, 0.004f, 0.006f) * h, glm::quat(1, 0, 0, 0), look.hairColor);
        builder.Append(*ball,
                       At(skull + glm::vec3(side * 0.056f, 0.0f, 0.0f) * h,
                          glm::vec3(0.008f, 0.016f, 0.012f) * h),
                       Shade(look.skin, 0.93f));
    }
    AddTurnedBlock(builder, skull + glm::vec3(0.0f, -0.006f, 0.062f) * h,
                   glm::vec3(0.011f, 0.022f, 0.012f) * h, glm::quat(1, 0, 0, 0),
                   Shade(look.skin, 0.9f));
    AddTurnedBlock(builder, skull + glm::vec3(0.0f, -0.034f, 0.054f) * h,
                   glm::vec3(0.02f, 0.004f, 0.006f) * h, glm::quat(1, 0, 0, 0),
                   Shade(look.skin, 0.7f));
    AddHair(builder, look, h, skull);
    return builder.Build();
}

engine::MeshPtr MakeUpperArm(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    // A long sleeve is just the limb in the top's colour; a short one is a cuff over the upper
    // half of a bare arm.
    AddLimb(builder, p.upperArm, p.upperArmRadius, look.longSleeves ? look.top : look.skin);
    if (!look.longSleeves)
        AddCuff(builder, p.upperArm, p.upperArmRadius, 0.5f, look.top);
    return builder.Build();
}

engine::MeshPtr MakeForearm(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    AddLimb(builder, p.forearm, p.forearmRadius, look.longSleeves ? look.top : look.skin);
    return builder.Build();
}

// A closed hand, palm inwards: thin across, the thumb forward.
engine::MeshPtr MakeHand(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    const float h = p.height;
    // Reaches slightly above the wrist into the forearm's round end, and p.hand below it to the
    // fingertips. Both blocks are symmetric in X, which lets the left and right hands share this
    // mesh.
    AddRoundedBlock(builder, {-0.012f * h, -p.hand, -0.02f * h},
                    {0.012f * h, 0.006f * h, 0.022f * h}, 0.008f * h, look.skin);
    AddRoundedBlock(builder, {-0.008f * h, -0.045f * h, 0.016f * h},
                    {0.008f * h, -0.01f * h, 0.032f * h}, 0.006f * h, look.skin);
    return builder.Build();
}

engine::MeshPtr MakeThigh(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    AddLimb(builder, p.thigh, p.thighRadius, look.shorts ? look.skin : look.trousers);
    if (look.shorts)
        AddCuff(builder, p.thigh, p.thighRadius, 0.55f, look.trousers);
    return builder.Build();
}

engine::MeshPtr MakeShin(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    AddLimb(builder, p.shin, p.shinRadius, look.shorts ? look.skin : look.trousers);
    return builder.Build();
}

engine::MeshPtr MakeFoot(const HumanoidLook& look, const HumanoidProportions& p) {
    engine::MeshBuilder builder;
    const float h = p.height;
    const float half = 0.027f * h * p.build;
    // The underside is at -p.ankle, which is floor level when the leg is straight. The toes reach
    // further from the ankle than the heel: 0.189 m against 0.060 m at a height of 1.72 m.
    AddRoundedBlock(builder, {-half, -p.ankle, -0.035f * h}, {half, 0.012f * h, 0.11f * h},
                    0.012f * h, look.shoes);
    // The sole shares the shoe's underside but sticks out a little on every side, so its darker
    // edge is seen instead of being buried in the shoe.
    AddBlock(builder, {-half * 1.01f, -p.ankle, -0.036f * h},
             {half * 1.01f, -p.ankle + 0.012f * h, 0.111f * h}, Shade(look.shoes, 0.55f));
    return builder.Build();
}

// Flat across the hand's -Y (towards whoever the outstretched hand points at), sticking
// out past the thumb.
engine::MeshPtr MakeBanknote() {
    engine::MeshBuilder builder;
    // Sizes are in metres and do not follow the figure's height. The 2 cm behind the origin lie in
    // the hand, and AddPaymentObject's collider relies on the same offset.
    AddBlock(builder, {-banknoteWidth * 0.5f, -0.002f, -0.02f},
             {banknoteWidth * 0.5f, 0.002f, banknoteLength - 0.02f}, noteGreen);
    // Half a millimetre thicker than the note on each face, so the print shows from both sides
    // without flickering against the paper.
    AddBlock(builder, {-0.018f, -0.0025f, 0.03f}, {0.018f, 0.0025f, 0.08f}, noteInk);
    return builder.Build();
}

engine::MeshPtr MakeCard() {
    engine::MeshBuilder builder;
    AddRoundedBlock(builder, {-cardWidth * 0.5f, -0.0015f, -0.015f},
                    {cardWidth * 0.5f, 0.0015f, cardLength - 0.015f}, 0.001f, cardBlue);
    // Also thicker than the card, so the gold patch shows on both faces.
    AddBlock(builder, {-0.016f, -0.002f, 0.03f}, {0.0f, 0.002f, 0.046f}, cardGold);
    return builder.Build();
}

}  // namespace

// Builds new meshes on each call, one per kind of part; left and right limbs use the same one. The
// banknote and card take neither look nor size, so they come out alike for everyone.
HumanoidMeshes HumanoidMeshes::Make(const HumanoidLook& look, const HumanoidProportions& size) {
    HumanoidMeshes meshes;
    meshes.hips = MakeHips(look, size);
    meshes.torso = MakeTorso(look, size);
    meshes.head = MakeHead(look, size);
    meshes.upperArm = MakeUpperArm(look, size);
    meshes.forearm = MakeForearm(look, size);
    meshes.hand = MakeHand(look, size);
    meshes.thigh = MakeThigh(look, size);
    meshes.shin = MakeShin(look, size);
    meshes.foot = MakeFoot(look, size);
    meshes.banknote = MakeBanknote();
    meshes.card = MakeCard();
    return meshes;
}

}  // namespace game
