// The HUD drawn with the real GL backend over a small store, in both control modes, in
// Turkish and in English, by day and by night (Xvfb and Mesa's software renderer in CI).
// The pictures are kept in the build folder's screenshots/ for people to look at; the
// checks here catch what a player would notice first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/product_icons.h"
#include "game/content/template_library.h"
#include "game/core/data_manager.h"
#include "game/localisation/language_control.h"
#include "game/store/light_emitter.h"
#include "game/store/time_manager.h"
#include "game/ui/box_info.h"
#include "game/ui/hud_layout.h"
#include "game/ui/interact_message.h"
#include "game/ui/message.h"
#include "game/ui/ui_manager.h"
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

// Renders a small 3D shop and its HUD into one picture and checks a few pixels of it. A Shot picks
// the variant; StartStore builds the scene, the game data, the clock and the HUD, and one of the
// two Show methods puts the HUD into a typical state. Shoot then renders the world alone, lays
// that picture behind the HUD as a canvas and reads the combined result back. The test compares
// both pictures at the same pixels, so Shoot has to run before the checks, which also use the
// layout it leaves behind.
struct Shot {
    ControlMode mode;
    const char* language;
    bool night;
    glm::ivec2 size{1920, 1080};
    bool atShelf = false;  // free hands at a stocked shelf instead of a box in hand
};

// The result is both the PNG's file name and the GoogleTest parameter name, so it must differ
// between shots and hold just letters, digits and underscores. A Turkish mobile day shot at a
// shelf becomes hud_mobile_tr_day_1920x1080_shelf. A language other than "Turkish" is named en.
std::string NameOf(const Shot& shot) {
    return std::string("hud_") + (shot.mode == ControlMode::PC ? "pc" : "mobile") + "_" +
           (std::string(shot.language) == "Turkish" ? "tr" : "en") + "_" +
           (shot.night ? "night" : "day") + "_" + std::to_string(shot.size.x) + "x" +
           std::to_string(shot.size.y) + (shot.atShelf ? "_shelf" : "");
}

// Ranges from 0 for black to 765 for white; alpha is left out. The bytes are promoted to int
// before adding, so the sum cannot wrap.
int Brightness(const glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

// The product id the held box carries. The colour count at the end of the test relies on its icon
// having been drawn.
constexpr std::int32_t wholeMilk = 1;

class HudScreenshotTest : public ::testing::TestWithParam<Shot> {
protected:
    // One window serves the whole suite. A failure to open it surfaces in SetUp, where it fails
    // the test with the stored message.
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(1920, 1080); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    // The order matters: the window must exist before the backend, and the backend before the
    // renderer that takes it over. A failed ASSERT leaves this method, and GoogleTest then skips
    // the test body.
    void SetUp() override {
        // A failure, not a skip, where a display is promised.
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        // Render settings are global, so what an earlier test left behind is dropped here, and
        // TearDown drops this test's fog in turn.
        engine::RenderSettings::Reset();
        testing_support::PictureBackendResult created = testing_support::CreatePictureBackend(
            [] { return testing_support::HiddenWindow::window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<engine::Renderer>(game.Loop(), std::move(created.backend));
        engine::UiRendererCreateResult ui = engine::UiRenderer::Create();
        ASSERT_TRUE(ui) << ui.error;
        uiRenderer = std::move(ui.renderer);
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so it must not use the renderers,
    // which may still be null. The scene is emptied here while the fixture's members still exist.
    void TearDown() override {
        game.Scene().Clear();
        engine::RenderSettings::Reset();
    }

    // Gives the object a flat colour through a material of its own, so changing one object's
    // material leaves the others alone.
    void Add(const char* name, engine::MeshPtr mesh, const glm::vec4& color,
             const glm::vec3& position) {
        Add(name, std::move(mesh), std::make_shared<engine::Material>(color), position);
    }
    // Takes a shared material for callers that keep a handle on it, as the sign does.
    void Add(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material,
             const glm::vec3& position) {
        engine::SceneObject& object = game.Scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    }

    // A corner of a shop: floor, a back wall with a wide window onto the sky, two shelves
    // of products, a sign that glows at night and two lamps.
    void BuildStore() {
        // The camera stands at z -3.2; the shelves at z 2.2 and the back wall at z 4 lie in front
        // of it along positive z.
        engine::SceneObject& eye = game.Scene().CreateObject("Main Camera");
        eye.GetTransform().SetPosition({0.0f, 1.65f, -3.2f});
        eye.GetTransform().SetEulerAngles({6.0f, 0.0f, 0.0f});
        eye.AddComponent<engine::Camera>();

        const glm::vec4 wall{0.93f, 0.93f, 0.9f, 1.0f};
        Add("Floor", engine::MakePlane({30.0f, 30.0f}), glm::vec4(0.62f, 0.62f, 0.64f, 1),
            {0, 0, 0});
        // The four boxes leave an opening for the sky. The low wall ends at 1.0 and the top one
        // starts at 3.55 - 0.45 = 3.1, while the pillars' inner edges are at 3.6 either side of
        // the middle. Moving them can cover the point where the test samples the sky.
        Add("Wall Low", engine::MakeBox({12.0f, 1.0f, 0.2f}), wall, {0, 0.5f, 4.0f});
        Add("Wall Top", engine::MakeBox({12.0f, 0.9f, 0.2f}), wall, {0, 3.55f, 4.0f});
        Add("Pillar Left", engine::MakeBox({2.0f, 4.0f, 0.2f}), wall, {-4.6f, 2.0f, 4.0f});
        Add("Pillar Right", engine::MakeBox({2.0f, 4.0f, 0.2f}), wall, {4.6f, 2.0f, 4.0f});

        const glm::vec4 metal{0.82f, 0.84f, 0.86f, 1.0f};
        const glm::vec4 labels[] = {{0.9f, 0.2f, 0.2f, 1},
                                    {0.2f, 0.6f, 0.95f, 1},
                                    {0.98f, 0.78f, 0.1f, 1},
                                    {0.3f, 0.75f, 0.35f, 1}};
        for (const float x : {-1.6f, 1.6f}) {
            Add("Shelf", engine::MakeBox({2.2f, 1.8f, 0.5f}), metal, {x, 0.9f, 2.2f});
            for (int row = 0; row < 3; ++row) {
                // Six items run from x - 0.9 to x + 0.9 in steps of 0.36. Adding the row to the
                // colour index shifts the pattern by one per row, so neighbours differ both across
                // and up. At z 1.88 the items stick out of the shelf's front face at 1.95.
                for (int i = 0; i < 6; ++i) {
                    Add("Item", engine::MakeBox({0.26f, 0.3f, 0.26f}), labels[(row + i) % 4],
                        {x - 0.9f + 0.36f * static_cast<float>(i),
                         0.45f + 0.55f * static_cast<float>(row), 1.88f});
                }
            }
        }

        // Kept in a member because StartStore hands this same material to the clock, so a change
        // of its glow reaches the sign in the scene.
        sign = std::make_shared<engine::Material>(glm::vec4(0.15f, 0.15f, 0.18f, 1));
        sign->SetEmissionColor({1.0f, 0.55f, 0.1f, 1});
        Add("Sign", engine::MakeBox({1.6f, 0.35f, 0.08f}), sign, {0.0f, 3.4f, 3.85f});

        std::vector<engine::Ref<engine::SceneObject>> lamps;
        for (const float x : {-2.0f, 2.0f}) {
            engine::SceneObject& lamp = game.Scene().CreateObject("Lamp");
            lamp.GetTransform().SetPosition({x, 3.2f, 0.5f});
            engine::Light& light = lamp.AddComponent<engine::Light>(engine::LightType::Point);
            light.SetColor({1.0f, 0.86f, 0.62f, 1});
            light.SetIntensity(1.0f);
            // Far enough to reach the shelves, about 3 away, and the back wall, 3.5 away.
            light.SetRange(7.0f);
            lamps.emplace_back(&lamp);
        }
        game.Scene().CreateObject("Lamps").AddComponent<LightEmitter>().SetLightObjects(
            std::move(lamps));
    }

    // The language is stored before the HUD is created, so that its labels start in it. BuildStore
    // has to come before the clock is set up, because it creates the sign's material that the
    // clock receives.
    void StartStore(const Shot& shot) {
        engine::Settings::SetString("Language", shot.language);
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
        // The back wall is about 7 from the camera, well short of where the fog starts, so the
        // shop itself stays clear.
        engine::RenderSettings::SetFogStartDistance(20.0f);
        engine::RenderSettings::SetFogEndDistance(120.0f);
        BuildStore();

        data = &game.Scene().CreateObject("DataManager").AddComponent<DataManager>();
        data->Data().TotalDays = 3;
        // Minutes since midnight: 21:45 is 1305 and 14:30 is 870. The first lies inside the 20:00
        // to 6:00 night set below, the second outside it.
        data->Data().TotalMinutes = shot.night ? 21 * 60 + 45 : 14 * 60 + 30;
        TimeManager::Setup clock;
        clock.timeScale = 0.0f;
        clock.nightTime = {20, 0, 6, 0};
        clock.emissiveMaterials = {sign};
        clock.dayFogColor = {0.72f, 0.82f, 0.92f, 1};
        clock.nightFogColor = {0.08f, 0.1f, 0.16f, 1};
        game.Scene()
            .CreateObject("TimeManager")
            .AddComponent<TimeManager>()
            .Configure(std::move(clock));

        HudOptions options;
        options.controlMode = shot.mode;
        const ProductIcons& icons = GameIcons();
        // Capturing the icons by reference is sound because GameIcons returns a static, which
        // outlives the HUD that keeps this callback.
        options.productIcon = [&icons](const std::int32_t id) {
            return engine::UiSprite{icons.Icon(id)};
        };
        hud = &CreateHud(game.Scene(), std::move(options));
        // The HUD runs for two frames first, so the money and experience reach it as changes while
        // it is running.
        game.Step(2);
        data->SetPlayerMoney(*money::Decimal::Parse("1234.50"));
        data->AddExperience(3);
    }

    // What the player sees holding an open box of milk in front of a stocked shelf.
    void ShowHoldingABox() {
        // The callbacks are empty because nothing is pressed in these pictures; the actions just
        // have to be on view.
        hud->ToggleActionUI(ActionType::Throw, true, [] {});
        hud->ToggleActionUI(ActionType::Close, true, [] {});
        hud->ToggleActionUI(ActionType::Place, true, [] {});
        hud->ToggleActionUI(ActionType::Take, true, [] {});
        BoxContents box;
        box.productName = "Whole Milk";
        // No picture is set on the box itself, so the panel has to get it through the productIcon
        // option with this id.
        box.productId = wholeMilk;
        box.quantity = 7;
        box.capacity = 12;
        box.size = {0.4f, 0.3f, 0.5f};
        hud->DisplayBoxInfo(box);
        hud->InteractMessage()->Display(LanguageControl::CheckLanguage(
            "Rafa ürün koymak için dokunun!", "Tap to put a product on the shelf"));
        // Five seconds on show outlast the four seconds advanced below, so the line is still there
        // when the picture is taken.
        hud->Message()->Log(LanguageControl::CheckLanguage("Seviye Atlandı!", "Level Up!"),
                            glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f), 5.0f);
        hud->UpdateDeliveryTimer(65);
        // Must be above 0.2, because the ring is hidden at or below that.
        hud->UpdateHoldProgress(0.6f);
        game.Advance(4.0f, 0.25f);  // the fog settles; the message has faded in
    }

    // What the player sees with free hands, holding the interact input on a shelving unit.
    void ShowAtAShelf() {
        // Has a visible effect on touch alone; the desktop HUD keeps this button hidden.
        hud->ToggleInteractButton(true);
        hud->ToggleActionUI(ActionType::Price, true, [] {});
        hud->ToggleActionUI(ActionType::Open, true, [] {});
        hud->InteractMessage()->Display(
            LanguageControl::CheckLanguage("Taşımak için basılı tutun", "Hold to move"));
        hud->UpdateHoldProgress(0.45f);
        game.Advance(4.0f, 0.25f);
    }

    // The game's own pictures of the products, drawn once for every shot.
    const ProductIcons& GameIcons() {
        static TemplateLibrary library(TemplateCatalog::Load());
        static const ProductIcons icons = ProductIcons::Draw(library, *renderer, game.Scene());
        return icons;
    }

    // The store through the main camera with the HUD over it.
    engine::Image Shoot(const Shot& shot) {
        engine::Screen::SetSize(shot.size.x, shot.size.y);
        engine::Image world = renderer->RenderToImage(shot.size.x, shot.size.y);
        EXPECT_EQ(world.width, shot.size.x);
        // Copied before the image is moved into the texture below, since the test still needs the
        // world without the HUD.
        worldPicture = world;

        // The low sorting order puts this canvas behind the HUD, so a single UI pass draws both.
        engine::Canvas& behind = engine::CreateCanvas(game.Scene(), "World Picture", -100);
        engine::UiImage& photo =
            engine::CreateImage(behind.GetTransform(), "Picture", glm::vec4(1.0f));
        engine::RectTransform::Of(photo.GetSceneObject()).Stretch();
        photo.SetSprite({std::make_shared<engine::Texture>(std::move(world))});

        // The target is not passed to Draw or ReadFramebuffer, which work on the framebuffer in
        // use, so it has to stay in scope until the pixels have been read.
        engine::OffscreenTarget target(shot.size.x, shot.size.y);
        EXPECT_TRUE(target.Complete());
        // The canvas is laid out against the screen size, so this must match the target before the
        // draw list is built.
        engine::Screen::SetSize(shot.size.x, shot.size.y);
        engine::UiDrawList list;
        engine::BuildUiDrawList(list);
        uiRenderer->Draw(list, shot.size);
        engine::Image image = engine::ReadFramebuffer(shot.size.x, shot.size.y);

        std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
        const std::string file = std::string(QUORVANE_SCREENSHOT_DIR) + "/" + NameOf(shot) + ".png";
        const engine::PngWriteResult written = engine::WritePng(file, image);
        EXPECT_TRUE(written) << written.error;
        // The picture canvas belongs to this shot alone. The HUD's widgets keep the layout that
        // the checks read afterwards.
        game.Scene().Destroy(behind.GetSceneObject());
        return image;
    }

    // Where a widget's centre is in the picture [px].
    static glm::ivec2 CentreOf(engine::SceneObject& widget) {
        // Needs a finished layout, so call it after Shoot. The fraction of a pixel is cut off.
        return glm::ivec2(engine::RectTransform::Of(widget).ScreenRect().Center());
    }

    // Declared first and so destroyed last, because the renderer is built on this game's loop.
    testing_support::HeadlessGame game;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::UiRenderer> uiRenderer;
    engine::MaterialPtr sign;
    // Both pointers are null until StartStore sets them, and the scene owns what they point to.
    DataManager* data = nullptr;
    UIManager* hud = nullptr;
    engine::Image worldPicture;
};

TEST_P(HudScreenshotTest, HudReadsOverTheStore) {
    const Shot shot = GetParam();
    StartStore(shot);
    if (shot.atShelf)
        ShowAtAShelf();
    else
        ShowHoldingABox();
    const engine::Image image = Shoot(shot);
    // Fatal, because the pixel reads below would be out of place in a picture of another size.
    ASSERT_EQ(image.width, shot.size.x);

    // The crosshair's dot is white in the middle of the view.
    const glm::u8vec4 dot = image.At(shot.size.x / 2, shot.size.y / 2);
    // Out of 765, so the average channel must be above 233, which leaves a little room for
    // blending.
    EXPECT_GT(Brightness(dot), 700);

    // The sky through the window: bright by day, dark at night.
    const glm::u8vec4 sky = worldPicture.At(shot.size.x / 2, shot.size.y * 30 / 100);
    if (shot.night)
        EXPECT_LT(Brightness(sky), 250);
    else
        EXPECT_GT(Brightness(sky), 350);

    // Only the mode's own controls are drawn: the stick's corner is untouched on the desktop.
    engine::SceneObject& stick = *hud->Parts().joystick;
    // The stick has a place in the layout even when hidden. On the desktop the pixel there must
    // equal the world's exactly, which also requires the backdrop to be drawn unscaled and
    // untinted.
    const glm::ivec2 stickAt = CentreOf(stick);
    const bool stickDrawn = image.At(stickAt.x, stickAt.y) != worldPicture.At(stickAt.x, stickAt.y);
    EXPECT_EQ(stickDrawn, shot.mode == ControlMode::Mobile);

    // The box in hand shows its product's picture: many colours, not a plain square.
    if (!shot.atShelf) {
        engine::SceneObject& icon =
            hud->Parts().boxInfo->GetTransform().Find("IconBack")->Find("Icon")->GetSceneObject();
        const engine::UiRect rect = engine::RectTransform::Of(icon).ScreenRect();
        // Each channel is cut to 16 levels and packed into 12 bits, so slight shading does not
        // count as a new colour: (200, 100, 50) gives 12, 6, 3 and the key 3171. Sampling starts
        // two pixels inside the edge and takes every third pixel.
        std::set<int> colours;
        for (float y = rect.min.y + 2.0f; y < rect.max.y - 2.0f; y += 3.0f) {
            for (float x = rect.min.x + 2.0f; x < rect.max.x - 2.0f; x += 3.0f) {
                const glm::u8vec4 pixel = image.At(int(x), int(y));
                colours.insert((pixel.r / 16) << 8 | (pixel.g / 16) << 4 | (pixel.b / 16));
            }
        }
        EXPECT_GT(colours.size(), 6u) << "the milk carton's picture";
    }
}

// Eight shots cover each mix of mode, language and time of day at full size. Two more use a
// smaller screen and two show the shelf state. A new entry must differ in something NameOf writes
// out, or its name and file would clash.
INSTANTIATE_TEST_SUITE_P(
    Modes, HudScreenshotTest,
    ::testing::Values(
        Shot{ControlMode::PC, "Turkish", false}, Shot{ControlMode::PC, "Turkish", true},
        Shot{ControlMode::PC, "English", false}, Shot{ControlMode::PC, "English", true},
        Shot{ControlMode::Mobile, "Turkish", false}, Shot{ControlMode::Mobile, "Turkish", true},
        Shot{ControlMode::Mobile, "English", false}, Shot{ControlMode::Mobile, "English", true},
        Shot{ControlMode::PC, "Turkish", false, {1280, 720}},
        Shot{ControlMode::Mobile, "English", true, {1280, 720}},
        Shot{ControlMode::Mobile, "Turkish", false, {1920, 1080}, true},
        Shot{ControlMode::PC, "English", true, {1920, 1080}, true}),
    [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace game
