/*
 * Builds a small shop and its street out of generated meshes and lets a viewer walk through it
 * while day and night pass. BuildShowcaseScene resets the render settings, places ground, walls,
 * shelves and lamps, and last adds the sun, the day cycle and the camera. Two components carry on
 * from there: ShowcaseDayCycle moves the sun, the fog and the night lights, and ShowcaseViewer
 * moves the eye. The glowing material ties the parts together: the sign letters and the street
 * lamp share it, and the day cycle switches its emission.
 */
#include "apps/quorvane/showcase_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/input.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

using engine::MaterialPtr;
using engine::MeshBuilder;
using engine::MeshPtr;

constexpr float minutesPerDay = 1440.0f;
// A day takes 40 s, so the clock runs 1440 / 40 = 36 minutes a second. From the start at 900
// (15:00) night comes at 1110 (18:30), after 210 / 36, about 5.8 s, and lasts 690 minutes, about
// 19 s.
constexpr float dayLengthSeconds = 40.0f;
constexpr float startMinutes = 15.0f * 60.0f;
constexpr float nightFrom = 18.5f * 60.0f;  // after dusk
constexpr float nightUntil = 6.0f * 60.0f;
constexpr float fogFadeSeconds = 3.0f;
// Without shadows the sun would shine through the roof: inside the shop only the sky's
// ambient light and the lamps reach.
constexpr int interiorLayer = 1;
constexpr std::uint32_t outdoorLayers = ~(1u << interiorLayer);
// Afternoon light comes from over the viewer's left shoulder onto the shop front.
constexpr float sunHeading = 160.0f;
const glm::vec4 dayFog(0.72f, 0.80f, 0.88f, 1.0f);
const glm::vec4 nightFog(0.05f, 0.06f, 0.12f, 1.0f);

glm::mat4 At(const glm::vec3& position) {
    return glm::translate(glm::mat4(1.0f), position);
}
glm::vec4 Rgb(const float r, const float g, const float b) {
    return {r, g, b, 1.0f};
}

MaterialPtr Plain(const glm::vec4& color) {
    return std::make_shared<engine::Material>(color);
}

engine::SceneObject& Place(engine::Scene& scene, const char* name, const MeshPtr& mesh,
                           const MaterialPtr& material, const glm::vec3& position) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::MeshRenderer>(mesh, material);
    return object;
}

// Anything the sun must not light has to be placed through here; Place alone leaves the object on
// the layer it was created with.
engine::SceneObject& PlaceInside(engine::Scene& scene, const char* name, const MeshPtr& mesh,
                                 const MaterialPtr& material, const glm::vec3& position) {
    engine::SceneObject& object = Place(scene, name, mesh, material, position);
    object.SetLayer(interiorLayer);
    return object;
}

// --- the clock of the showcase: sun, fog, sign and lamps ---

class ShowcaseDayCycle : public engine::Component {
public:
    ShowcaseDayCycle(engine::Light& sun, MaterialPtr glowing,
                     std::vector<engine::SceneObject*> lamps)
        : sun(&sun), glowing(std::move(glowing)), lamps(lamps.begin(), lamps.end()) {}

    // Gives the sign and the lamps a definite state before the first change of day and night. The
    // fade counts as complete, so the first update shows the fog colour for the hour at once.
    void OnStart() override { Apply(IsNight(), true); }

    void OnUpdate() override {
        // fmod keeps minutes below 1440 and carries over what goes past midnight: 1430 + 36
        // becomes 26.
        minutes = std::fmod(minutes + engine::Time::DeltaTime() * minutesPerDay / dayLengthSeconds,
                            minutesPerDay);
        // Noon (720) gives a pitch of 90 degrees; 06:00 (360) gives 0 and 18:00 (1080) gives 180,
        // both level.
        sun->GetTransform().SetEulerAngles(
            {-90.0f + minutes / minutesPerDay * 360.0f, sunHeading, 0.0f});
        if (IsNight() != night)
            Apply(!night, false);
        // Capped at 3 s so that the mix factor never passes 1. Halfway through the fade to night,
        // at 1.5 s, the red part of the fog is (0.72 + 0.05) / 2 = 0.385.
        fadeElapsed = std::min(fadeElapsed + engine::Time::DeltaTime(), fogFadeSeconds);
        engine::RenderSettings::SetFogColor(
            glm::mix(fogFrom, night ? nightFog : dayFog, fadeElapsed / fogFadeSeconds));
    }

private:
    // Night spans midnight, so the two tests are joined by "or": 1200 passes the first, 100 the
    // second, 900 neither.
    bool IsNight() const { return minutes >= nightFrom || minutes < nightUntil; }

    // Every user of the shared sign material lights up at once.
    void Apply(const bool isNight, const bool immediately) {
        night = isNight;
        isNight ? glowing->EnableKeyword(engine::Material::EmissionKeyword)
                : glowing->DisableKeyword(engine::Material::EmissionKeyword);
        for (const engine::Ref<engine::SceneObject>& lamp : lamps) {
            if (lamp)
                lamp->SetActive(isNight);
        }
        // Fades from the colour now in use, not from the fixed day or night colour, so a switch in
        // the middle of a fade makes no jump.
        fogFrom = engine::RenderSettings::FogColor();
        fadeElapsed = immediately ? fogFadeSeconds : 0.0f;
    }

    engine::Light* sun;
    MaterialPtr glowing;
    std::vector<engine::Ref<engine::SceneObject>> lamps;
    float minutes = startMinutes;
    bool night = false;
    glm::vec4 fogFrom = dayFog;
    float fadeElapsed = fogFadeSeconds;
};

// --- a walking eye ---

class ShowcaseViewer : public engine::Component {
public:
    explicit ShowcaseViewer(const bool mobile) : mobile(mobile) {}

    void OnStart() override {
        const glm::vec3 angles = GetTransform().EulerAngles();
        yaw = angles.y;
        // An angle read back as 355 has to become -5, or the clamp in OnUpdate would throw the
        // view to 60.
        pitch = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
        if (!mobile)
            engine::Input::SetCursorLocked(true);
    }

    void OnUpdate() override {
        using engine::Input;
        if (!mobile && Input::GetKeyDown(engine::KeyCode::Escape))
            Input::SetCursorLocked(!Input::CursorLocked());
        // With the cursor free the view holds still while walking goes on; on mobile there is no
        // lock to wait for, so looking is always on.
        const bool looking = mobile || Input::CursorLocked();
        if (looking) {
            yaw += Input::GetAxis(mobile ? "Look X" : "Mouse X") * lookSpeed;
            // The axis is subtracted, so a positive one lowers the pitch. The limit of 60 degrees
            // also keeps Forward from turning upright, where its level part would be too short to
            // normalize.
            pitch = std::clamp(pitch - Input::GetAxis(mobile ? "Look Y" : "Mouse Y") * lookSpeed,
                               -60.0f, 60.0f);
        }
        engine::Transform& transform = GetTransform();
        transform.SetEulerAngles({pitch, yaw, 0.0f});
        // The height is dropped and the length restored, so looking up or down neither lifts the
        // eye nor slows it: at 60 degrees the level part alone is only 0.5 long.
        const glm::vec3 forward =
            glm::normalize(glm::vec3(transform.Forward().x, 0.0f, transform.Forward().z));
        // forward turned by a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0).
        const glm::vec3 right(forward.z, 0.0f, -forward.x);
        const glm::vec3 walk =
            forward * Input::GetAxis("Vertical") + right * Input::GetAxis("Horizontal");
        transform.SetPosition(transform.Position() + walk * walkSpeed * engine::Time::DeltaTime());
    }

private:
    static constexpr float lookSpeed = 2.0f;  // degrees per axis unit
    static constexpr float walkSpeed = 3.0f;  // metres per second
    bool mobile;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// --- models ---

// Products: distinct silhouettes, each with a coloured label band.
std::vector<MeshPtr> ProductModels() {
    const glm::vec4 white(0.96f, 0.96f, 0.94f, 1.0f);
    const glm::vec4 metal(0.78f, 0.80f, 0.83f, 1.0f);
    const glm::vec4 labels[] = {Rgb(0.90f, 0.20f, 0.15f), Rgb(0.15f, 0.55f, 0.90f),
                                Rgb(0.20f, 0.70f, 0.30f), Rgb(0.95f, 0.75f, 0.10f),
                                Rgb(0.60f, 0.30f, 0.75f), Rgb(0.95f, 0.50f, 0.15f)};
    // Six labels with three shapes each, then jar, bag and tub, make 21 models. Each is modelled
    // standing on y = 0, so that BuildShelves can put it down by its base.
    std::vector<MeshPtr> models;
    for (const glm::vec4& label : labels) {
        MeshBuilder box;  // cereal
        box.Append(*engine::MakeBox({0.18f, 0.28f, 0.07f}), At({0, 0.14f, 0}), label);
        // The band is 5 mm wider and deeper than the box; equal sizes would put both faces in one
        // plane and make them flicker.
        box.Append(*engine::MakeBox({0.185f, 0.09f, 0.075f}), At({0, 0.17f, 0}), white);
        models.push_back(box.Build());

        MeshBuilder bottle;
        bottle.Append(*engine::MakeCylinder(0.035f, 0.16f, 12), At({0, 0.08f, 0}),
                      Rgb(0.85f, 0.93f, 0.95f));
        // The parts stack without gaps: the body ends at 0.16, the cone at 0.22 and the cap at
        // 0.25.
        bottle.Append(*engine::MakeCone(0.035f, 0.06f, 12), At({0, 0.19f, 0}),
                      Rgb(0.85f, 0.93f, 0.95f));
        bottle.Append(*engine::MakeCylinder(0.037f, 0.06f, 12), At({0, 0.09f, 0}), label);
        bottle.Append(*engine::MakeCylinder(0.014f, 0.03f, 8), At({0, 0.235f, 0}), label);
        models.push_back(bottle.Build());

        MeshBuilder can;
        can.Append(*engine::MakeCylinder(0.033f, 0.12f, 12), At({0, 0.06f, 0}), metal);
        can.Append(*engine::MakeCylinder(0.0335f, 0.08f, 12), At({0, 0.06f, 0}), label);
        models.push_back(can.Build());
    }
    MeshBuilder jar;
    jar.Append(*engine::MakeCylinder(0.045f, 0.1f, 12), At({0, 0.05f, 0}),
               Rgb(0.75f, 0.35f, 0.20f));
    jar.Append(*engine::MakeCylinder(0.047f, 0.025f, 12), At({0, 0.11f, 0}),
               Rgb(0.85f, 0.80f, 0.20f));
    models.push_back(jar.Build());
    MeshBuilder bag;
    bag.Append(*engine::MakeRoundedBox({0.16f, 0.22f, 0.07f}, 0.025f, 2), At({0, 0.11f, 0}),
               Rgb(0.95f, 0.85f, 0.35f));
    bag.Append(*engine::MakeBox({0.162f, 0.05f, 0.072f}), At({0, 0.13f, 0}),
               Rgb(0.80f, 0.15f, 0.15f));
    models.push_back(bag.Build());
    MeshBuilder tub;
    tub.Append(*engine::MakeCylinder(0.06f, 0.08f, 14), At({0, 0.04f, 0}), white);
    tub.Append(*engine::MakeCylinder(0.062f, 0.015f, 14), At({0, 0.085f, 0}),
               Rgb(0.20f, 0.60f, 0.85f));
    models.push_back(tub.Build());
    return models;
}

// White and grey metal with blue price rails: 2 m wide, four shelves.
MeshPtr ShelvingUnitModel() {
    const glm::vec4 frame(0.93f, 0.94f, 0.95f, 1.0f);
    const glm::vec4 back(0.70f, 0.72f, 0.75f, 1.0f);
    const glm::vec4 rail(0.0f, 0.64f, 1.0f, 1.0f);
    MeshBuilder builder;
    for (const float x : {-0.98f, 0.98f})
        builder.Append(*engine::MakeBox({0.04f, 1.8f, 0.5f}), At({x, 0.9f, 0}), frame);
    builder.Append(*engine::MakeBox({1.92f, 1.8f, 0.03f}), At({0, 0.9f, 0.235f}), back);
    for (int level = 0; level < 4; ++level) {
        // Boards lie at 0.08, 0.53, 0.98 and 1.43. Half a thickness more, 0.015, gives the 0.095 +
        // 0.45 * level at which BuildShelves stands the products, so both places have to change
        // together.
        const float y = 0.08f + 0.45f * level;
        builder.Append(*engine::MakeBox({1.92f, 0.03f, 0.48f}), At({0, y, 0}), frame);
        builder.Append(*engine::MakeBox({1.92f, 0.05f, 0.015f}), At({0, y, -0.245f}), rail);
    }
    return builder.Build();
}

// --- the shop ---

void BuildGround(engine::Scene& scene) {
    // The planes overlap, so each lies 1 cm below the one before; at one height they would
    // flicker. The shop floor is a box whose top, at 0.025, clears the pavement that reaches in to
    // z = -4.
    Place(scene, "Pavement", engine::MakePlane({60.0f, 18.0f}), Plain(Rgb(0.62f, 0.62f, 0.60f)),
          {0, 0, -13.0f});
    Place(scene, "Street", engine::MakePlane({120.0f, 10.0f}), Plain(Rgb(0.22f, 0.23f, 0.25f)),
          {0, -0.01f, -26.0f});
    Place(scene, "Grass", engine::MakePlane({120.0f, 80.0f}), Plain(Rgb(0.42f, 0.62f, 0.32f)),
          {0, -0.02f, 18.0f});
    PlaceInside(scene, "Shop Floor", engine::MakeBox({14.0f, 0.05f, 10.0f}),
                Plain(Rgb(0.86f, 0.84f, 0.80f)), {0, 0.0f, 0});
}

void BuildShell(engine::Scene& scene, const MaterialPtr& glowing) {
    const MaterialPtr wall = Plain(Rgb(0.95f, 0.93f, 0.88f));
    const MaterialPtr trim = Plain(Rgb(0.25f, 0.55f, 0.35f));
    const auto glass = std::make_shared<engine::Material>(glm::vec4(0.70f, 0.85f, 0.95f, 0.22f));
    glass->SetTransparent(true);

    PlaceInside(scene, "Back Wall", engine::MakeBox({14.0f, 4.0f, 0.2f}), wall, {0, 2.0f, 5.0f});
    Place(scene, "Left Wall", engine::MakeBox({0.2f, 4.0f, 10.0f}), wall, {-7.0f, 2.0f, 0});
    Place(scene, "Right Wall", engine::MakeBox({0.2f, 4.0f, 10.0f}), wall, {7.0f, 2.0f, 0});
    Place(scene, "Roof", engine::MakeBox({14.6f, 0.3f, 10.6f}), trim, {0, 4.15f, 0});
    // The front: a low band and a lintel, pillars, glass between them and the doorway open.
    Place(scene, "Front Band", engine::MakeBox({14.0f, 0.6f, 0.2f}), wall, {0, 0.3f, -5.0f});
    Place(scene, "Front Lintel", engine::MakeBox({14.0f, 1.0f, 0.25f}), trim, {0, 3.5f, -5.0f});
    for (const float x : {-6.9f, -3.5f, -1.1f, 1.1f, 3.5f, 6.9f}) {
        Place(scene, "Pillar", engine::MakeBox({0.3f, 4.0f, 0.3f}), wall, {x, 2.0f, -5.0f});
    }
    for (const float x : {-5.2f, -2.3f, 2.3f, 5.2f}) {
        // Each pane fills the gap between two pillars 0.3 wide: from 1.25 to 3.35 is 2.1, from
        // 3.65 to 6.75 is 3.1. In height it runs from 0.6 to 3.0, from the band to the lintel.
        const float width = std::abs(x) > 4.0f ? 3.1f : 2.1f;
        Place(scene, "Window", engine::MakeBox({width, 2.4f, 0.04f}), glass, {x, 1.8f, -5.0f});
    }
    Place(scene, "Doorway Floor", engine::MakeBox({2.0f, 0.05f, 0.3f}), wall, {0, 0.0f, -5.0f});

    const MaterialPtr signBoard = Plain(Rgb(0.12f, 0.30f, 0.20f));
    Place(scene, "Sign", engine::MakeRoundedBox({5.0f, 0.8f, 0.2f}, 0.08f, 2), signBoard,
          {0, 3.5f, -5.2f});
    // Seven letters 0.6 apart run from -1.8 to 1.8, so they are centred on the sign. Their backs,
    // at z = -5.29, sink 1 cm into the board, whose face is at -5.3.
    for (int i = 0; i < 7; ++i) {
        Place(scene, "Sign Letter", engine::MakeRoundedBox({0.42f, 0.5f, 0.06f}, 0.05f, 2), glowing,
              {-1.8f + 0.6f * float(i), 3.5f, -5.32f});
    }
}

void BuildShelves(engine::Scene& scene) {
    const MeshPtr unit = ShelvingUnitModel();
    const MaterialPtr furniture = Plain(glm::vec4(1.0f));
    const MaterialPtr products = Plain(glm::vec4(1.0f));
    const std::vector<MeshPtr> models = ProductModels();
    int kind = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            const glm::vec3 base(-4.8f + 3.2f * float(column), 0.0f, -2.2f + 2.6f * float(row));
            PlaceInside(scene, "Shelving Unit", unit, furniture, base);
            // kind is not reset between units: the 12 units have 48 shelves, so the 21 models come
            // round twice and the first six a third time.
            for (int level = 0; level < 4; ++level, ++kind) {
                const MeshPtr& model = models[std::size_t(kind) % models.size()];
                // A cereal box is 0.185 wide with its band and takes 0.205 with the gap; 1.8 /
                // 0.205 is 8.78, so 8 fit. Rounding down leaves the spare room at the +x end of
                // the shelf.
                const float width = model->LocalBounds().Size().x + 0.02f;
                const int count = int(1.8f / width);
                for (int i = 0; i < count; ++i) {
                    const float x = -0.9f + width * (float(i) + 0.5f);
                    PlaceInside(scene, "Product", model, products,
                                base + glm::vec3(x, 0.095f + 0.45f * float(level), -0.1f));
                }
            }
        }
    }
    // Fridges along the right wall: white bodies, glass doors and a cool inner light.
    const auto innerLight = std::make_shared<engine::Material>(Rgb(0.75f, 0.90f, 1.0f));
    innerLight->SetEmissionColor({0.35f, 0.55f, 0.75f, 1.0f});
    innerLight->EnableKeyword(engine::Material::EmissionKeyword);
    const auto fridgeGlass =
        std::make_shared<engine::Material>(glm::vec4(0.80f, 0.92f, 1.0f, 0.25f));
    fridgeGlass->SetTransparent(true);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at(6.4f, 0.0f, -3.0f + 1.3f * float(i));
        PlaceInside(scene, "Fridge", engine::MakeBox({0.9f, 2.0f, 1.2f}),
                    Plain(Rgb(0.97f, 0.97f, 0.98f)), at + glm::vec3(0.1f, 1.0f, 0));
        PlaceInside(scene, "Fridge Light", engine::MakeBox({0.05f, 1.6f, 1.0f}), innerLight,
                    at + glm::vec3(-0.37f, 1.0f, 0));
        PlaceInside(scene, "Fridge Door", engine::MakeBox({0.03f, 1.8f, 1.1f}), fridgeGlass,
                    at + glm::vec3(-0.4f, 1.0f, 0));
    }
    PlaceInside(scene, "Counter", engine::MakeRoundedBox({2.4f, 1.0f, 0.8f}, 0.05f, 2),
                Plain(Rgb(0.30f, 0.45f, 0.65f)), {-4.5f, 0.5f, -4.0f});
}

// The shop's lamps burn while it is open; the street lamp comes on with the night.
engine::SceneObject& BuildLamps(engine::Scene& scene, const MaterialPtr& glowing) {
    const MaterialPtr tube = Plain(Rgb(1.0f, 0.97f, 0.90f));
    tube->SetUnlit(true);
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& lamp = PlaceInside(scene, "Lamp", engine::MakeBox({1.2f, 0.06f, 0.3f}),
                                                tube, {-4.5f + 3.0f * float(i), 3.9f, 0.5f});
        engine::Light& light = lamp.AddComponent<engine::Light>(engine::LightType::Point);
        light.SetColor({1.0f, 0.88f, 0.68f, 1.0f});
        light.SetRange(7.0f);
        light.SetIntensity(1.0f);
    }
    Place(scene, "Lamp Post", engine::MakeCylinder(0.06f, 4.0f, 8), Plain(Rgb(0.2f, 0.2f, 0.22f)),
          {9.0f, 2.0f, -6.5f});
    // The sphere and its light share one object, so the day cycle puts out both by deactivating
    // it; the post is an object of its own and stays in view.
    engine::SceneObject& streetLamp =
        Place(scene, "Street Lamp", engine::MakeSphere(0.25f, 12, 8), glowing, {9.0f, 4.1f, -6.5f});
    engine::Light& light = streetLamp.AddComponent<engine::Light>(engine::LightType::Point);
    light.SetColor({1.0f, 0.8f, 0.5f, 1.0f});
    light.SetRange(12.0f);
    return streetLamp;
}

}  // namespace

void BuildShowcaseScene(engine::Scene& scene, const bool mobile) {
    // The render settings do not belong to the scene object, so values set earlier have to go
    // before the fog is set up.
    engine::RenderSettings::Reset();
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Exponential);
    engine::RenderSettings::SetFogDensity(0.012f);
    engine::RenderSettings::SetFogColor(dayFog);

    const auto glowing =
        std::make_shared<engine::Material>(Rgb(0.95f, 0.90f, 0.75f), "Glowing Sign");
    glowing->SetEmissionColor({1.0f, 0.78f, 0.35f, 1.0f});

    BuildGround(scene);
    BuildShell(scene, glowing);
    BuildShelves(scene);
    engine::SceneObject& streetLamp = BuildLamps(scene, glowing);

    engine::SceneObject& sunObject = scene.CreateObject("Sun");
    engine::Light& sun = sunObject.AddComponent<engine::Light>(engine::LightType::Directional);
    sun.SetCullingMask(outdoorLayers);
    engine::RenderSettings::SetSun(&sun);
    scene.CreateObject("Day Cycle")
        .AddComponent<ShowcaseDayCycle>(sun, glowing, std::vector{&streetLamp});

    engine::SceneObject& eye = scene.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({-7.5f, 1.7f, -13.0f});
    // The viewer reads these angles in OnStart and goes on from them, so the first view is set
    // here.
    eye.GetTransform().SetEulerAngles({-5.0f, 25.0f, 0.0f});
    eye.AddComponent<engine::Camera>();
    eye.AddComponent<ShowcaseViewer>(mobile);
}

}  // namespace game
