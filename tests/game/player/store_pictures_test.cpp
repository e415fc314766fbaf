// Pictures of the store objects at work, drawn with the real GL backend in a hidden window
// (Xvfb) and kept in the build folder's screenshots/: the store from the entrance as a game
// starts, a shelf stocked from a box, an open box held in front of the camera, and a piece
// of furniture carried over free floor (green) and over a box (red).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/settings.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/store_scene.h"
#include "game/content/template_library.h"
#include "game/core/custom_price.h"
#include "game/core/data_manager.h"
#include "game/core/product.h"
#include "game/player/box.h"
#include "game/player/player_controller.h"
#include "game/player/shelf.h"
#include "game/player/shelving_unit.h"
#include "game/player/store_objects.h"
#include "game/player/store_services.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

// Shared by the hidden window, Shoot() and PixelOf(), which must agree for a world point to land
// on the right pixel.
constexpr int width = 960;
constexpr int height = 540;

// Builds the designed store anew for each test, with the real templates and layout, then lets the
// tests pose the player, take a picture and check a few pixels. The checks are loose colour
// comparisons, so they survive small changes in lighting or models. The pictures themselves are
// for people to look at.
class StorePictures : public ::testing::Test {
protected:
    // One window serves the whole suite, while the renderer that draws into it is made again for
    // each test.
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    // The order matters: the renderer and physics attach to the loop before anything exists in the
    // scene, and the store objects are installed in the library before the scene is built from it.
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;  // these run only where a display is
                                                            // promised
        engine::RenderSettings::Reset();
        testing_support::PictureBackendResult created = testing_support::CreatePictureBackend(
            [] { return testing_support::HiddenWindow::window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<engine::Renderer>(game.Loop(), std::move(created.backend));
        world.Attach(game.Loop());
        engine::Settings::SetString("Language", "English");
        InstallStoreObjects(library);
        // Silent and without a HUD: only the item models matter to a picture.
        StoreServices::Links links;
        links.itemModels = engine::InterfaceRef<IItemModels>::Unguarded(library);
        game.Scene().CreateObject("StoreServices").AddComponent<StoreServices>(std::move(links));
        const StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        store = BuildStoreScene(game.Scene(), library, layout.layout);
        game.Scene().CreateObject("DataManager").AddComponent<DataManager>();
        engine::SceneObject& sun = game.Scene().CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, 20.0f, 0.0f});
        auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
        light.SetCullingMask(0);
        engine::RenderSettings::SetSun(&light);
        // Lets the new objects go through their first frames before a test touches them.
        game.Step(2);
        player = store.player.body->GetComponent<PlayerController>();
    }
    // Objects go first, while the renderer, the physics world and the library they use still
    // exist. The renderer is released here, while the suite's window is still open.
    void TearDown() override {
        game.Scene().Clear();
        world.Detach();
        renderer.reset();
    }

    // Stands the player and turns the view through the player's own look input [degrees].
    void Look(const glm::vec3& feet, float yaw, float pitch) {
        player->GetTransform().SetPosition(feet);
        player->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        // Works out the axis value that closes the gap to the wanted pitch in a single step. With
        // a lookSpeed of 2, going from 0 to 14 degrees needs an axis of -7. The yaw needs no such
        // detour, as it is set on the body directly.
        engine::Input::SetVirtualAxis("Mouse Y",
                                      -(pitch - player->RotationX()) / player->lookSpeed);
        game.Step(1);
        // The virtual axis keeps its value until it is changed, so without this the view would go
        // on turning in later steps.
        engine::Input::SetVirtualAxis("Mouse Y", 0.0f);
        game.Step(1);
    }
    engine::Image Shoot(const std::string& name) {
        // One more step brings the scene up to date with whatever the test has just moved.
        game.Step(1);
        const engine::Image image = renderer->RenderToImage(width, height);
        std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
        EXPECT_TRUE(
            engine::WritePng(std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png", image));
        return image;
    }
    glm::u8vec4 PixelOf(const engine::Image& image, const glm::vec3& world) const {
        // The projection uses the screen size, so it is set to the picture's size first. The
        // result goes in directly as column and row, and a point outside the picture is clamped to
        // its edge instead of failing.
        engine::Screen::SetSize(width, height);
        const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(world);
        return image.At(std::clamp(int(at.x), 0, width - 1), std::clamp(int(at.y), 0, height - 1));
    }
    // Gives null when the layout has no such box or its object is gone, so callers assert on the
    // result before using it.
    Box* StartingBox(std::int32_t productId) {
        for (const auto& start : store.startingBoxes)
            if (start.productId == productId && start.box)
                return start.box->GetComponent<Box>();
        return nullptr;
    }
    ShelvingUnit* Unit(std::int32_t furnitureId) {
        for (ShelvingUnit* unit : game.Scene().FindObjectsOfType<ShelvingUnit>())
            if (unit->FurnitureID() == furnitureId)
                return unit;
        return nullptr;
    }

    testing_support::HeadlessGame game;
    engine::PhysicsWorld world;
    std::unique_ptr<engine::Renderer> renderer;
    // Declared after the game, so it is destroyed before it. The services hold an unguarded
    // reference to it, which is why TearDown has to clear the scene first.
    TemplateLibrary library{TemplateCatalog::Load()};
    StoreScene store;
    PlayerController* player = nullptr;
};

TEST_F(StorePictures, TheStoreFromTheEntranceWithItsDeliveredBoxes) {
    Look({-0.5f, 0.0f, 0.6f}, -25.0f, 14.0f);
    const engine::Image image = Shoot("player_store_entrance");
    const glm::u8vec4 floor = PixelOf(image, {0.0f, 0.0f, 3.0f});
    // The sum runs to 765, so 400 asks for an average of about 133 per channel.
    EXPECT_GT(floor.r + floor.g + floor.b, 400) << "a lit floor";
}

TEST_F(StorePictures, AShelfStockedFromABoxCloseUp) {
    ShelvingUnit* unit = Unit(1);
    Box* box = StartingBox(2);
    ASSERT_TRUE(unit && box);
    Shelf& shelf = *unit->Shelves()[2];
    // Stops when the box is empty or at the first result other than Moved, so a full shelf ends
    // the loop with goods still in the box.
    while (box->Quantity() > 0 && box->Place(shelf) == ShelfMove::Moved) {
    }
    game.Advance(0.6f);
    EXPECT_GT(shelf.Quantity(), 0);
    const engine::Transform& at = unit->GetTransform();
    // The player stands 1.6 in front of the unit along its own z axis and looks back at it: for a
    // unit turned to 90 degrees the yaw is 270.
    Look(at.TransformPoint({0.0f, 0.0f, 1.6f}), at.EulerAngles().y + 180.0f, 15.0f);
    const engine::Image image = Shoot("player_shelf_stocked");
    const glm::vec3 item =
        shelf.ProductModels().front()->GetTransform().Position() + glm::vec3(0, 0.1f, 0);
    // A spot just above the lowest shelf, which this test leaves unstocked. The check shows that
    // goods look different from a bare shelf, not that they look right.
    const glm::vec3 empty = unit->Shelves()[0]->GetTransform().Position() + glm::vec3(0, 0.05f, 0);
    EXPECT_NE(PixelOf(image, item), PixelOf(image, empty));
}

// Read from a metre away, as a player checks a shelf.
TEST_F(StorePictures, APriceTagReadsItsCountAndPriceFromAMetre) {
    constexpr int shotWidth = 1280;
    constexpr int shotHeight = 720;
    ShelvingUnit* unit = Unit(1);
    Box* box = StartingBox(2);
    ASSERT_TRUE(unit && box);
    Shelf& shelf = *unit->Shelves().back();  // the one nearest the eye
    while (box->Quantity() > 0 && box->Place(shelf) == ShelfMove::Moved) {
    }
    // A price has to be set for the tag to show one: 249 cents must read as $2.49 after the
    // count's closing bracket.
    auto price = std::make_shared<CustomPrice>();
    price->ProductId = shelf.Product()->ProductID();
    price->PriceInCents = 249;
    DataManager::Instance()->AddCustomProductPrice(price);
    game.Advance(0.6f);
    ASSERT_NE(shelf.InfoText().find("] $2.49"), std::string::npos) << shelf.InfoText();
    const engine::Transform* tag = shelf.GetTransform().Find("Price Tag");
    ASSERT_NE(tag, nullptr);
    const engine::WorldText* label =
        tag->GetSceneObject().GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), shelf.InfoText());

    const engine::Transform& at = unit->GetTransform();
    const glm::vec3 tagAt = tag->Position();
    // Steps 0.8 out from the tag along the unit's front and then drops to the floor, since Look()
    // takes the position of the feet.
    glm::vec3 feet = tagAt + at.TransformDirection({0.0f, 0.0f, 0.8f});
    feet.y = 0.0f;
    const float yaw = at.EulerAngles().y + 180.0f;
    // The first look is level and serves to find out where the eye ends up. The second tilts the
    // view by the angle down to the tag: with the eye at 1.6, the tag at 1.2 and 0.8 between them,
    // atan2(0.4, 0.8) gives about 26.6 degrees.
    Look(feet, yaw, 0.0f);
    const glm::vec3 eye = engine::Camera::Main()->GetTransform().Position();
    const float across = glm::length(glm::vec2(tagAt.x - eye.x, tagAt.z - eye.z));
    Look(feet, yaw, glm::degrees(std::atan2(eye.y - tagAt.y, across)));
    // Drawn here and not through Shoot(), which is tied to the smaller picture size.
    game.Step(1);
    const engine::Image image = renderer->RenderToImage(shotWidth, shotHeight);
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(engine::WritePng(
        std::string(QUORVANE_SCREENSHOT_DIR) + "/player_price_tag_one_metre.png", image));

    // The middle of the picture: the tag, dark letters on yellow.
    int dark = 0;
    int yellow = 0;
    // Covers 100 by 24 pixels, 2400 in total, around the centre where the tag was aimed. The
    // limits below therefore ask for more than 2.5 percent dark and 25 percent yellow, which
    // leaves room for antialiased edges that count as neither.
    for (int y = shotHeight / 2 - 12; y < shotHeight / 2 + 12; ++y) {
        for (int x = shotWidth / 2 - 50; x < shotWidth / 2 + 50; ++x) {
            const glm::u8vec4 pixel = image.At(x, y);
            dark += pixel.r + pixel.g + pixel.b < 250;
            yellow += pixel.r > 180 && pixel.g > 140 && pixel.b < 120;
        }
    }
    EXPECT_GT(dark, 60) << "the letters";
    EXPECT_GT(yellow, 600) << "the plate";
}

TEST_F(StorePictures, AnOpenBoxHeldInFrontOfTheCamera) {
    Box* box = StartingBox(4);
    ASSERT_NE(box, nullptr);
    Look({-3.0f, 0.0f, 3.5f}, 20.0f, 10.0f);
    // The box is taken up before it is opened, and the second that follows gives both movements
    // time to finish before the picture.
    box->Interact(*player);
    box->Open();
    game.Advance(1.0f);
    const engine::Image image = Shoot("player_box_held_open");
    // The pixel at column 480, row 405. Brown has more red than blue, so the comparison holds for
    // any brightness of the cardboard.
    const glm::u8vec4 centre = image.At(width / 2, height * 3 / 4);
    EXPECT_GT(centre.r, centre.b) << "cardboard in front of the camera";
}

TEST_F(StorePictures, CarriedFurnitureRedOverABoxAndGreenOnceOverFreeFloor) {
    ShelvingUnit* unit = Unit(1);
    Box* box = StartingBox(2);
    ASSERT_TRUE(unit && box);
    Look({0.0f, 0.0f, 4.0f}, 270.0f, 20.0f);
    unit->Interact(*player);
    game.Advance(0.7f);
    // Remembered so that the same box can be put back later, which frees the floor without
    // touching the carried unit.
    const glm::vec3 boxAt = box->GetTransform().Position();
    box->GetTransform().SetPosition(player->GetFrontPosition() + glm::vec3(0.0f, 0.0f, 0.35f));
    // The carried unit needs a few steps to notice the box and change its colour.
    game.Step(4);
    // Measured once, 1.2 above the unit's foot, and used for both pictures, so neither the player
    // nor the unit may move between them.
    const glm::vec3 middle = unit->GetTransform().Position() + glm::vec3(0.0f, 1.2f, 0.0f);
    const engine::Image red = Shoot("player_furniture_red");
    const glm::u8vec4 blocked = PixelOf(red, middle);
    EXPECT_GT(blocked.r, blocked.g) << "red over a box";

    box->GetTransform().SetPosition(boxAt);
    game.Step(4);
    const engine::Image green = Shoot("player_furniture_green");
    const glm::u8vec4 free = PixelOf(green, middle);
    EXPECT_GT(free.g, free.r) << "green over free floor";
}

}  // namespace
}  // namespace game
