// Pictures of the store as a player sees it, drawn with the real GL backend in a hidden
// window (Xvfb and Mesa in CI) and kept in the build folder's screenshots/: the store from
// the entrance and from the street, a stocked shelf close up, an open box held in front of
// the camera, and a piece of furniture carried over free floor (green) and over a box (red).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/physics/box_collider.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/box_templates.h"
#include "game/content/store_scene.h"
#include "game/core/product.h"
#include "tests/game/content/template_test_support.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

constexpr int width = 960;
constexpr int height = 540;

std::string ScreenshotPath(const std::string& name) {
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    return std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png";
}

int Brightness(const glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

class StoreSceneDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    void SetUp() override {
        // A failure, not a skip: these tests run only where a display is promised.
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        engine::Time::Reset();
        engine::RenderSettings::Reset();
        testing_support::PictureBackendResult created = testing_support::CreatePictureBackend(
            [] { return testing_support::HiddenWindow::window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<engine::Renderer>(loop, std::move(created.backend));
        const StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        store = BuildStoreScene(scene, testing::DesignerLibrary(), layout.layout);
        // Late morning as the game's clock makes it: a sun the sky follows that lights no
        // layer itself, and a light haze.
        engine::SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, 20.0f, 0.0f});
        auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
        light.SetCullingMask(0);
        engine::RenderSettings::SetSun(&light);
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogDensity(0.006f);
    }
    void TearDown() override {
        scene.Clear();
        renderer.reset();
    }

    // Stands the player at a point, turned and pitched [degrees].
    void Look(const glm::vec3& feet, const float yaw, const float pitch) {
        store.player.body->GetTransform().SetPosition(feet);
        store.player.body->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        store.player.cameraPivot->GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    engine::Image Shoot(const std::string& name) {
        loop.RunFrame(0.02f);
        const engine::Image image = renderer->RenderToImage(width, height);
        EXPECT_EQ(image.width, width);
        EXPECT_TRUE(engine::WritePng(ScreenshotPath(name), image));
        return image;
    }
    glm::u8vec4 PixelOf(const engine::Image& image, const glm::vec3& world) const {
        engine::Screen::SetSize(width, height);
        const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(world);
        return image.At(std::clamp(int(at.x), 0, width - 1), std::clamp(int(at.y), 0, height - 1));
    }
    engine::SceneObject& Piece(const char* name) {
        for (const StoreScene::ObjectRef& piece : store.startingFurniture) {
            if (piece->Name() == name)
                return *piece;
        }
        ADD_FAILURE() << "no " << name;
        return *store.startingFurniture.front();
    }
    static engine::SceneObject& Shelf(engine::SceneObject& piece, const char* name) {
        return piece.GetTransform().Find(name)->GetSceneObject();
    }
    static glm::vec3 RoomOf(const engine::SceneObject& shelf) {
        return shelf.GetComponent<engine::BoxCollider>()->Size();
    }
    void Stock(engine::SceneObject& piece, const char* shelf, const std::int32_t productId,
               const int count) {
        engine::SceneObject& target = Shelf(piece, shelf);
        testing::FillContainer(scene, target, RoomOf(target), testing::DesignerLibrary(), productId,
                               count);
    }

    engine::Scene scene;
    engine::FrameLoop loop{scene};
    std::unique_ptr<engine::Renderer> renderer;
    StoreScene store;
};

TEST_F(StoreSceneDisplayTest, FromTheEntranceTheShopIsLitWithItsFloorShelvesAndCounterInView) {
    engine::SceneObject& wide = Piece("Wide Shelf");
    Stock(wide, "Shelf 2", 4, 40);
    Stock(wide, "Shelf 3", 2, 40);
    Look({-1.0f, 0.0f, 0.8f}, 25.0f, 10.0f);
    const engine::Image image = Shoot("store_entrance");
    const glm::u8vec4 floor = PixelOf(image, {0.0f, 0.0f, 3.0f});
    EXPECT_GT(Brightness(floor), 450) << "a bright floor";
    const glm::u8vec4 counter =
        PixelOf(image, store.checkout.counter->GetTransform().TransformPoint({0, 0.4f, 0.36f}));
    EXPECT_GT(counter.b, counter.r + 60) << "the till's blue front";

    Look({0.0f, 0.0f, -9.0f}, 0.0f, -4.0f);
    const engine::Image street = Shoot("store_front");
    const glm::u8vec4 wall = PixelOf(street, {-5.0f, 2.9f, -0.1f});
    EXPECT_GT(wall.r, wall.b + 40) << "the brick-red fascia";
    const glm::u8vec4 sky = street.At(width / 2, 3);
    EXPECT_GT(sky.b, sky.r) << "sky above the roof";
}

TEST_F(StoreSceneDisplayTest, AStockedShelfShowsItsItemsOnTheBoardsWithTheirLabelBands) {
    engine::SceneObject& small = Piece("Small Shelf");
    Stock(small, "Shelf 1", 6, 999);
    Stock(small, "Shelf 2", 5, 999);
    Stock(small, "Shelf 3", 3, 999);
    Stock(small, "Shelf 4", 8, 999);
    const engine::Transform& unit = small.GetTransform();
    Look(unit.TransformPoint({0.0f, 0.0f, 1.9f}), unit.EulerAngles().y + 180.0f, 18.0f);
    const engine::Image image = Shoot("shelf_close_up");
    // The chips bags' label band on the third board, in the middle of the picture.
    const engine::Transform& board = Shelf(small, "Shelf 3").GetTransform();
    const glm::u8vec4 chips = PixelOf(image, board.TransformPoint({0.0f, 0.12f, 0.2f}));
    EXPECT_NE(chips, PixelOf(image, board.TransformPoint({0.0f, 0.12f, -0.3f})));
    const glm::u8vec4 tag =
        PixelOf(image, Shelf(small, "Shelf 2").GetTransform().Find("Price Tag")->Position());
    EXPECT_GT(tag.r, 180) << "a bright price tag on the rail";
    EXPECT_GT(tag.r, tag.b + 80) << "a yellow one";
}

// Each section's goods a metre from the camera: every product's label in its own colours,
// so two neighbours on a board never look alike. Two columns of one product share a
// board, and no two boards show the same picture.
TEST_F(StoreSceneDisplayTest, EachSectionsGoodsCloseUpShowTheirOwnLabels) {
    struct Section {
        const char* name;
        int furnitureId;
        std::vector<std::vector<std::int32_t>> boards;  // products per board, top first
        float distance;
        float pitch;
    };
    const Section sections[] = {
        {"shelf", 1, {{2, 34}, {6, 13}, {3, 4}, {5, 16}}, 1.7f, 16.0f},
        {"shelf_narrow_packs", 1, {{40, 22}, {24, 19}, {12, 37}, {23, 8}}, 1.1f, 14.0f},
        {"fridge", 3, {{1, 9}, {10, 11}, {36, 1}, {9, 10}, {11, 36}}, 1.4f, 8.0f},
        {"freezer", 5, {{27, 28}, {29, 30}}, 1.0f, 50.0f},
        {"rack", 6, {{21, 33}, {31, 32}, {47, 48}}, 1.8f, 8.0f},
    };
    for (const Section& section : sections) {
        const engine::Template* recipe = testing::DesignerLibrary().Furniture(section.furnitureId);
        ASSERT_NE(recipe, nullptr) << section.name;
        engine::SceneObject& piece = scene.Instantiate(*recipe);
        piece.GetTransform().SetPosition({4.0f, 0.0f, 4.5f});
        piece.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        for (std::size_t b = 0; b < section.boards.size(); ++b) {
            const std::string name = "Shelf " + std::to_string(b + 1);
            engine::Transform* board = piece.GetTransform().Find(name);
            ASSERT_NE(board, nullptr) << section.name << " " << name;
            const glm::vec3 room = RoomOf(board->GetSceneObject());
            // Two halves of the board, side by side, one product each.
            for (std::size_t half = 0; half < section.boards[b].size(); ++half) {
                engine::SceneObject& part = scene.CreateObject("Half");
                part.GetTransform().SetParent(board, false);
                part.GetTransform().SetLocalPosition(
                    {(float(half) - 0.5f) * room.x * 0.5f, 0.0f, 0.0f});
                testing::FillContainer(scene, part, {room.x * 0.5f, room.y, room.z},
                                       testing::DesignerLibrary(), section.boards[b][half], 999);
            }
        }
        const engine::Transform& unit = piece.GetTransform();
        Look(unit.TransformPoint({0.0f, 0.0f, section.distance}), unit.EulerAngles().y + 180.0f,
             section.pitch);
        Shoot(std::string("goods_close_up_") + section.name);
        scene.Destroy(piece);
    }
}

TEST_F(StoreSceneDisplayTest, AnOpenBoxHeldInFrontOfTheCameraShowsItsItemsInside) {
    const engine::Template* recipe = testing::DesignerLibrary().Box("MediumBox");
    ASSERT_NE(recipe, nullptr);
    engine::SceneObject& box = scene.Instantiate(*recipe);
    box.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    box.GetTransform().SetParent(&store.player.holdPoint->GetTransform(), false);
    box.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    const glm::vec3 openPose[4] = {{160, 0, 0}, {-160, 0, 0}, {0, 0, -160}, {0, 0, 160}};
    for (int i = 0; i < 4; ++i)
        box.GetTransform().Find(boxLidNames[i])->SetLocalEulerAngles(openPose[i]);
    testing::FillContainer(scene, box,
                           testing::DesignerLibrary().Catalog().boxes.at("MediumBox")->Size(),
                           testing::DesignerLibrary(), 4, 7);
    Look({-3.0f, 0.0f, 3.5f}, 20.0f, 10.0f);
    const engine::Image image = Shoot("box_held_open");
    // The tops of the corn flakes in the first row, against the box's near wall.
    const engine::Transform& at = box.GetTransform();
    const glm::u8vec4 inside = PixelOf(image, at.TransformPoint({-0.125f, 0.28f, 0.0f}));
    const glm::u8vec4 cardboard = PixelOf(image, at.TransformPoint({0.0f, 0.15f, -0.206f}));
    EXPECT_NE(inside, cardboard) << "items show in the open box";
}

TEST_F(StoreSceneDisplayTest, CarriedFurnitureShowsGreenOverFreeFloorAndRedOverABox) {
    engine::SceneObject& shelf = Piece("Small Shelf");
    auto* body = shelf.GetComponent<engine::MeshRenderer>();
    const engine::MaterialPtr moving = testing::DesignerLibrary().Materials().moving;
    const engine::MaterialPtr standing = body->SharedMaterial();
    body->SetSharedMaterial(moving);
    shelf.GetTransform().SetPosition({2.0f, 0.0f, 4.2f});
    shelf.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Look({2.0f, 0.0f, 1.6f}, 0.0f, 25.0f);
    const glm::vec3 middle = shelf.GetTransform().TransformPoint({0.3f, 0.8f, 0.25f});

    moving->SetColor({0.0f, 1.0f, 0.0f, 0.5f});
    const glm::u8vec4 green = PixelOf(Shoot("furniture_carried_green"), middle);
    EXPECT_GT(green.g, green.r + 40);

    const engine::Template* recipe = testing::DesignerLibrary().Box("MediumBox");
    scene.Instantiate(*recipe, {2.2f, 0.0f, 4.5f});
    moving->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
    const glm::u8vec4 red = PixelOf(Shoot("furniture_carried_red"), middle);
    EXPECT_GT(red.r, red.g + 40);
    body->SetSharedMaterial(standing);
    moving->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
}

TEST_F(StoreSceneDisplayTest, EveryPieceOfTheCatalogStandsInALineUpOnTheStreet) {
    // Out on the pavement, where nothing else stands, each piece with its front to the camera.
    float x = -9.0f;
    std::vector<glm::vec3> middles;
    for (const auto& record : testing::DesignerLibrary().Catalog().furniture) {
        const float width = record->Model().size.x;
        engine::SceneObject& piece = scene.Instantiate(
            *testing::DesignerLibrary().Furniture(record->FurnitureID()),
            {x + width * 0.5f, 0.0f, -1.6f}, engine::EulerToQuat({0.0f, 180.0f, 0.0f}));
        middles.push_back(
            piece.GetTransform().TransformPoint({0.0f, record->Model().size.y * 0.5f, 0.0f}));
        x += width + 0.35f;
    }
    Look({0.0f, 0.0f, -8.5f}, 0.0f, 6.0f);
    const engine::Image image = Shoot("furniture_line_up");
    const glm::u8vec4 pavement = PixelOf(image, {0.0f, 0.0f, -3.2f});
    int shown = 0;
    for (const glm::vec3& middle : middles)
        shown += PixelOf(image, middle) != pavement;
    EXPECT_EQ(shown, int(middles.size()));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The store as the clock lights it: by day the sun shapes the street and the shop front,
// by night the lamps alone light the shop and the signs glow; a customer stands on a soft
// shadow.
TEST_F(StoreSceneDisplayTest, TheStoreByDayAndByNightAndACustomerOnHisShadow) {
    engine::SceneObject& wide = Piece("Wide Shelf");
    Stock(wide, "Shelf 2", 4, 40);
    Stock(wide, "Shelf 3", 2, 40);
    engine::SceneObject& shopper =
        scene.Instantiate(testing::DesignerLibrary().Customers().front());
    shopper.GetTransform().SetPosition({0.2f, 0.0f, 3.2f});
    shopper.GetTransform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    engine::Light* sun = engine::RenderSettings::Sun();
    ASSERT_NE(sun, nullptr);

    // Mid-afternoon sun from behind the street, low enough to model the front.
    sun->GetTransform().SetEulerAngles({35.0f, 35.0f, 0.0f});
    Look({0.0f, 0.0f, -9.0f}, 0.0f, -4.0f);
    const engine::Image front = Shoot("store_front_sunlit");
    const glm::u8vec4 lit = PixelOf(front, {-5.0f, 0.02f, -3.0f});
    Look({-1.0f, 0.0f, 0.8f}, 25.0f, 10.0f);
    Shoot("store_entrance_day");
    Look({0.2f, 0.0f, 1.6f}, 10.0f, 25.0f);
    const engine::Image close = Shoot("customer_shadow");
    const glm::u8vec4 underFoot = PixelOf(close, {0.45f, 0.0f, 3.2f});
    const glm::u8vec4 clearFloor = PixelOf(close, {1.4f, 0.0f, 3.2f});
    EXPECT_LT(Brightness(underFoot) + 20, Brightness(clearFloor)) << "a shadow beside the feet";

    // Night: the sun below the horizon, the signs lit.
    sun->GetTransform().SetEulerAngles({-30.0f, 35.0f, 0.0f});
    for (const engine::MaterialPtr& material : store.nightGlowMaterials)
        material->EnableKeyword(engine::Material::EmissionKeyword);
    Look({-1.0f, 0.0f, 0.8f}, 25.0f, 10.0f);
    Shoot("store_entrance_night");
    Look({0.0f, 0.0f, -9.0f}, 0.0f, -4.0f);
    const engine::Image night = Shoot("store_front_night");
    const glm::u8vec4 dark = PixelOf(night, {-5.0f, 0.02f, -3.0f});
    EXPECT_GT(Brightness(lit), Brightness(dark) + 150) << "the sun lights the pavement by day";

    // The street lamps, switched on as the night comes.
    Look({-4.0f, 0.0f, -9.0f}, -45.0f, 5.0f);
    const glm::vec3 underLamp{-10.0f, 0.02f, -2.8f};
    const glm::vec3 betweenLamps{-18.0f, 0.02f, -2.8f};
    const engine::Image unlit = Shoot("street_lamp_off_night");
    ASSERT_FALSE(store.nightLights.empty());
    for (const StoreScene::ObjectRef& lamp : store.nightLights)
        lamp->SetActive(true);
    const engine::Image lamps = Shoot("street_lamp_night");
    EXPECT_GT(Brightness(PixelOf(lamps, underLamp)), Brightness(PixelOf(unlit, underLamp)) + 60)
        << "a lamp pools its light on the pavement";
    EXPECT_GT(Brightness(PixelOf(lamps, underLamp)), Brightness(PixelOf(lamps, betweenLamps)) + 60);
}

}  // namespace
}  // namespace game
