// Pictures of the customers drawn with the real GL backend in a hidden window and kept in
// the build folder's screenshots/: every look lined up on the pavement, two customers at a
// stocked shelving unit reaching for its top and its bottom shelf as the hand closes on
// the item, and one mid-stride beside two holding out a card and a banknote.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/animation_events.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "game/content/humanoid_clips.h"
#include "game/content/humanoid_figure.h"
#include "game/content/humanoid_look.h"
#include "game/content/store_scene.h"
#include "tests/game/content/template_test_support.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace game {
namespace {

namespace names = customer_animation;
// Size of the window, the rendered picture and the screen that PixelOf projects onto; the three
// must agree for a world point to land on its own pixel.
constexpr int width = 960;
constexpr int height = 540;
constexpr float frame = 1.0f / 60.0f;

// Takes the bare picture name and adds folder and extension. Creating the folder again when it
// already exists does no harm, so each shot may call this.
std::string ScreenshotPath(const std::string& name) {
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    return std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png";
}

// Descends one child name per path segment. For "a/b" the first pass reads "a" and moves start to
// 2; the next finds no slash, so end is clamped to the length 3, "b" is read and start becomes 4,
// which ends the loop. Each segment must exist, because the result of Find is dereferenced on the
// next pass or on return.
engine::Transform& Part(engine::SceneObject& root, const std::string& path) {
    engine::Transform* at = &root.GetTransform();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        at = at->Find(path.substr(start, end - start));
        start = end + 1;
    }
    return *at;
}

engine::Transform& Grip(engine::SceneObject& customer) {
    return Part(customer, std::string(humanoid_path::handR) + "/" + humanoidGripName);
}

// The window is shared by the whole suite, while scene, store and renderer are built anew for each
// test. Tests place customers, freeze them in a pose, aim the player's view with Look and then
// take the picture with Shoot.
class CustomerFiguresDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::HiddenWindow::Open(width, height); }
    static void TearDownTestSuite() { testing_support::HiddenWindow::Close(); }

    void SetUp() override {
        ASSERT_TRUE(testing_support::HiddenWindow::window)
            << testing_support::HiddenWindow::openMessage;
        // Time and RenderSettings are static state that outlives a test, so they are reset before
        // this test sets its own sun and fog.
        engine::Time::Reset();
        engine::RenderSettings::Reset();
        testing_support::PictureBackendResult created = testing_support::CreatePictureBackend(
            [] { return testing_support::HiddenWindow::window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<engine::Renderer>(loop, std::move(created.backend));
        const StoreLayoutResult layout = LoadStoreLayout();
        ASSERT_TRUE(layout.Ok());
        store = BuildStoreScene(scene, testing::DesignerLibrary(), layout.layout);
        engine::SceneObject& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetEulerAngles({50.0f, 20.0f, 0.0f});
        auto& light = sun.AddComponent<engine::Light>(engine::LightType::Directional);
        light.SetCullingMask(0);
        engine::RenderSettings::SetSun(&light);
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogDensity(0.006f);
    }
    // Scene objects go first, while the renderer still exists. The renderer with its GL backend
    // then goes before TearDownTestSuite closes the window it draws in.
    void TearDown() override {
        scene.Clear();
        renderer.reset();
    }

    // Yaw turns the body and pitch tilts just the pivot, so the player stays upright while looking
    // down.
    void Look(const glm::vec3& feet, const float yaw, const float pitch) {
        store.player.body->GetTransform().SetPosition(feet);
        store.player.body->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        store.player.cameraPivot->GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    }
    // Runs one frame of the loop before rendering. Customers must be frozen by then, or the
    // frame's 0.02 s could move them on from the pose the test measured. A failed write is
    // reported, yet the image is still returned for the pixel checks.
    engine::Image Shoot(const std::string& name) {
        loop.RunFrame(0.02f);
        const engine::Image image = renderer->RenderToImage(width, height);
        EXPECT_TRUE(engine::WritePng(ScreenshotPath(name), image));
        return image;
    }
    // Reads the colour at the place a world point projects to. The clamp keeps a point beyond the
    // picture from indexing outside it, but then yields an edge pixel, and nothing here tells
    // whether another object hides the point, so the view must be chosen to show it.
    glm::u8vec4 PixelOf(const engine::Image& image, const glm::vec3& world) const {
        engine::Screen::SetSize(width, height);
        const glm::vec3 at = engine::Camera::Main()->WorldToScreenPoint(world);
        return image.At(std::clamp(int(at.x), 0, width - 1), std::clamp(int(at.y), 0, height - 1));
    }

    // The look index wraps around the number of looks: with six of them, 7 gives look 1. Fewer
    // looks than a test expects would therefore repeat a figure instead of failing here.
    engine::SceneObject& Customer(const std::size_t look, const glm::vec3& feet, const float yaw) {
        const std::vector<engine::Template>& looks = testing::DesignerLibrary().Customers();
        return scene.Instantiate(looks.at(look % looks.size()), feet,
                                 engine::EulerToQuat({0.0f, yaw, 0.0f}));
    }
    // Plays a pick until the hand closes on the item and holds the pose there.
    static void PoseAtPick(engine::SceneObject& customer, const char* trigger) {
        auto& animator = *customer.GetComponent<engine::Animator>();
        bool picked = false;
        // The handler writes to the local flag, so the subscription must not outlive this call.
        const engine::Subscription heard =
            customer.GetComponent<engine::AnimationEvents>()->Subscribe(
                names::onPick, [&](const engine::AnimationEvent&) { picked = true; });
        animator.SetTrigger(trigger);
        // At most 300 steps, 5 s of animation, so a clip that never raises the event ends in a
        // failed expectation rather than an endless loop.
        for (int i = 0; i < 300 && !picked; ++i)
            animator.Update(frame);
        EXPECT_TRUE(picked);
        animator.SetSpeed(0.0f);
    }
    // Advances the animator by hand in whole frames and then stops it, so 0 seconds merely freezes
    // the starting pose. Parameters that choose the pose have to be set before the call.
    static void Hold(engine::SceneObject& customer, const float seconds) {
        auto& animator = *customer.GetComponent<engine::Animator>();
        for (float t = 0.0f; t < seconds; t += frame)
            animator.Update(frame);
        animator.SetSpeed(0.0f);
    }

    // The order of these members matters: the loop is built on the scene and the animation system
    // on the loop, and destruction runs the other way round.
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::AnimationSystem animation{loop};
    std::unique_ptr<engine::Renderer> renderer;
    StoreScene store;
};

TEST_F(CustomerFiguresDisplayTest, EveryLookOfCustomerStandsInALineUpOnThePavement) {
    const std::size_t count = testing::DesignerLibrary().Customers().size();
    std::vector<glm::vec3> chests;
    for (std::size_t i = 0; i < count; ++i) {
        // Centres the row on x = 0 with 0.85 m between neighbours; six looks run from -2.125 to
        // 2.125.
        const float x = (float(i) - float(count - 1) * 0.5f) * 0.85f;
        engine::SceneObject& customer = Customer(i, {x, 0.0f, -2.2f}, 180.0f);
        // A different hold time for each look catches the idle motion at different moments, so the
        // row does not stand in one identical pose.
        Hold(customer, 0.3f * float(i));
        // A point on the front of the torso. Turned by 180 degrees, the figure faces the viewer,
        // who stands further down the z axis.
        chests.push_back(Part(customer, humanoid_path::torso).TransformPoint({0.0f, 0.2f, 0.1f}));
    }
    Look({0.0f, 0.0f, -6.6f}, 0.0f, 4.0f);
    const engine::Image image = Shoot("customer_looks");
    // Bare ground between the viewer at z = -6.6 and the row at z = -2.2, taken as the colour a
    // missing figure would leave.
    const glm::u8vec4 pavement = PixelOf(image, {0.0f, 0.0f, -3.4f});
    // Each top is compared with the pavement and with its left neighbour alone, so looks further
    // apart may share a colour.
    for (std::size_t i = 0; i < chests.size(); ++i) {
        EXPECT_NE(PixelOf(image, chests[i]), pavement) << i;
        if (i > 0)
            EXPECT_NE(PixelOf(image, chests[i]), PixelOf(image, chests[i - 1]))
                << "distinct tops " << i;
    }
}

TEST_F(CustomerFiguresDisplayTest, TwoCustomersReachForTheTopAndTheBottomShelfOfAUnit) {
    // The wide shelf out on the pavement, its front to the street, every board stocked.
    const engine::Template* shelfRecipe = testing::DesignerLibrary().Furniture(2);
    ASSERT_NE(shelfRecipe, nullptr);
    engine::SceneObject& unit = scene.Instantiate(*shelfRecipe, {0.0f, 0.0f, -1.0f},
                                                  engine::EulerToQuat({0.0f, 180.0f, 0.0f}));
    // Indexed by board number, which starts at 1, so board 1 is filled with product 2.
    const std::int32_t products[] = {4, 2, 3, 6, 5, 8};
    float top = 0.0f;
    for (int board = 1; board <= 5; ++board) {
        engine::Transform* shelf = unit.GetTransform().Find("Shelf " + std::to_string(board));
        ASSERT_NE(shelf, nullptr);
        top = std::max(top, shelf->Position().y);
        testing::FillContainer(scene, shelf->GetSceneObject(),
                               shelf->GetSceneObject().GetComponent<engine::BoxCollider>()->Size(),
                               testing::DesignerLibrary(), products[board], 999);
    }
    EXPECT_GT(top, 1.4f) << "a top shelf above the head";

    engine::SceneObject& high = Customer(0, {0.55f, 0.0f, -1.75f}, 0.0f);
    engine::SceneObject& low = Customer(3, {-0.55f, 0.0f, -1.8f}, 0.0f);
    // Each call advances just its own customer, so the first stays frozen at its pick while the
    // second reaches.
    PoseAtPick(high, names::pickHigh);
    PoseAtPick(low, names::pickLow);
    EXPECT_GT(Grip(high).Position().y, 1.6f);
    EXPECT_LT(Grip(low).Position().y, 0.5f);

    Look({-2.4f, 0.0f, -4.4f}, 38.0f, 8.0f);
    const engine::Image image = Shoot("customers_reaching");
    EXPECT_NE(PixelOf(image, Part(high, humanoid_path::torso).TransformPoint({0, 0.2f, 0})),
              PixelOf(image, Part(low, humanoid_path::torso).TransformPoint({0, 0.2f, 0})));
}

TEST_F(CustomerFiguresDisplayTest, OneCustomerWalksAndTwoHoldOutACardAndABanknote) {
    engine::SceneObject& walker = Customer(2, {-1.3f, 0.0f, -2.2f}, 90.0f);
    auto& walking = *walker.GetComponent<engine::Animator>();
    // Set before Hold, which would otherwise freeze the customer standing idle.
    walking.SetBool(names::isMoving, true);
    Hold(walker, 1.0f);  // a full cycle: the left heel strikes again, legs apart

    engine::SceneObject& card = Customer(1, {0.1f, 0.0f, -2.2f}, 180.0f);
    engine::SceneObject& cash = Customer(4, {1.2f, 0.0f, -2.2f}, 200.0f);
    for (engine::SceneObject* payer : {&card, &cash}) {
        payer->GetComponent<engine::Animator>()->SetBool(names::isPaying, true);
        Hold(*payer, 0.8f);
    }
    // The card and the note start out inactive in the customer template, so the test shows the one
    // that fits each payer.
    Grip(card).Find(humanoidCardName)->GetSceneObject().SetActive(true);
    Grip(cash).Find(humanoidCashName)->GetSceneObject().SetActive(true);

    const glm::vec3 left = Part(walker, humanoid_path::footL).Position();
    const glm::vec3 right = Part(walker, humanoid_path::footR).Position();
    // The walker is turned by 90 degrees and heads along x, so the length of the stride shows in
    // x.
    EXPECT_GT(std::abs(left.x - right.x), 0.35f) << "a stride apart";

    Look({0.0f, 0.0f, -5.0f}, 0.0f, 8.0f);
    const engine::Image image = Shoot("customers_walking_and_paying");
    // Sampled 6 cm along the grip's own z axis, to hit the note rather than the hand. Comparing
    // two colour channels tolerates the shading and fog that an exact colour would not.
    const glm::vec3 note = Grip(cash).TransformPoint({0.0f, 0.0f, 0.06f});
    const glm::u8vec4 green = PixelOf(image, note);
    EXPECT_GT(green.g, green.b) << "the banknote's green in the outstretched hand";

    // As the player at the counter sees the card held out.
    Look({0.1f, 0.0f, -3.3f}, 0.0f, 14.0f);
    const engine::Image close = Shoot("customer_paying_close_up");
    const glm::u8vec4 blue = PixelOf(close, Grip(card).TransformPoint({0.0f, 0.0f, 0.06f}));
    EXPECT_GT(blue.b, blue.r) << "the card's blue";
}

}  // namespace
}  // namespace game
