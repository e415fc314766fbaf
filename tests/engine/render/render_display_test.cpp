// Draws small scenes with the real GL backend in a hidden window (Xvfb and Mesa's software
// renderer in CI) and checks the pictures as a player would see them. The pictures are
// kept in the build folder's screenshots/ for people to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/window/main_loop.h"
#include "engine/window/png_writer.h"
#include "engine/window/window.h"
#include "tests/support/hidden_window.h"

namespace engine {
namespace {

// Size of the window and of the pictures from Shoot. PixelOf projects with the same numbers, so
// the two must agree.
constexpr int width = 320;
constexpr int height = 180;

std::string ScreenshotPath(const std::string& name) {
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    return std::string(QUORVANE_SCREENSHOT_DIR) + "/" + name + ".png";
}

// The channels are promoted to int before adding, so the sum runs from 0 to 765 without wrapping.
// Thresholds in the tests are on that scale, and alpha is left out.
int Brightness(const glm::u8vec4 pixel) {
    return pixel.r + pixel.g + pixel.b;
}

// A grey floor, a white box with the sun behind it (its top lit, its front in shade) and a
// dark sign that glows when its emission is on, seen from eye height.
class RenderDisplayTest : public ::testing::Test {
protected:
    // Runs once for the suite, before a fixture object exists, which is why the window and its
    // message are static. The message is kept so that SetUp can report why opening failed.
    static void SetUpTestSuite() {
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        WindowOpenResult opened = testing_support::OpenTestWindow(settings);
        window = std::move(opened.window);
        openMessage = opened.message;
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        // A failure, not a skip: these tests are only run where a display is promised.
        ASSERT_TRUE(window) << openMessage;
        // Time and RenderSettings are global, so without these resets the fog or sun of one test
        // would carry over into the next.
        Time::Reset();
        RenderSettings::Reset();
        // The backend asks for the drawable size through a callback. The lambda needs no capture
        // because the window is static.
        GlBackendResult created = GlBackend::Create([] { return window->DrawableSize(); });
        ASSERT_TRUE(created.backend) << created.error;
        renderer = std::make_unique<Renderer>(loop, std::move(created.backend));
        BuildScene();
    }
    void TearDown() override {
        // The order matters: the scene's objects are released while the renderer still exists.
        // Left to the destructors, the renderer would go first, since members are destroyed in
        // reverse order of declaration.
        scene.Clear();
        renderer.reset();
    }

    // The camera stands at z -4, looks along +Z and is tilted 10 degrees down. The box is 1 wide
    // with its centre at y 0.5, so its top lies at y 1 and its front at z -0.5; tests aim at these
    // points, so moving an object here means changing them too.
    void BuildScene() {
        SceneObject& eye = scene.CreateObject("Main Camera");
        eye.GetTransform().SetPosition({0.0f, 1.6f, -4.0f});
        eye.GetTransform().SetEulerAngles({10.0f, 0.0f, 0.0f});
        eye.AddComponent<Camera>();

        Add("Floor", MakePlane({40.0f, 40.0f}),
            std::make_shared<Material>(glm::vec4(0.55f, 0.55f, 0.58f, 1)), {0, 0, 0});
        Add("Box", MakeBox({1, 1, 1}),
            std::make_shared<Material>(glm::vec4(0.95f, 0.95f, 0.95f, 1)), {0, 0.5f, 0});
        sign = std::make_shared<Material>(glm::vec4(0.1f, 0.1f, 0.1f, 1));
        // Setting the colour alone does not make the sign glow; that takes the emission keyword,
        // which a test switches on.
        sign->SetEmissionColor({1.0f, 0.55f, 0.1f, 1});
        Add("Sign", MakeBox({0.8f, 0.4f, 0.1f}), sign, {1.6f, 1.2f, 0});

        SceneObject& sunObject = scene.CreateObject("Sun");
        sun = &sunObject.AddComponent<Light>(LightType::Directional);
        RenderSettings::SetSun(sun);
        SetSunElevation(45.0f);
    }
    void Add(const char* name, MeshPtr mesh, MaterialPtr material, const glm::vec3& position) {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    // Shining towards the camera (-Z) from behind the box.
    void SetSunElevation(const float degrees) {
        // The yaw of 180 turns the light from +Z to -Z, and a positive pitch tilts it downwards.
        // At 45 it shines along about (0, -0.71, -0.71), reaching the box's top but not its front.
        // Negative degrees put the sun below the horizon.
        sun->GetTransform().SetEulerAngles({degrees, 180.0f, 0.0f});
    }

    // Renders at the shared size and keeps a copy as a PNG. The checks do not stop the test, so
    // the picture is returned even when one of them fails.
    Image Shoot(const std::string& name) {
        const Image image = renderer->RenderToImage(width, height);
        EXPECT_EQ(image.width, width);
        EXPECT_TRUE(WritePng(ScreenshotPath(name), image));
        return image;
    }
    // Projects a world point through the main camera and reads the pixel there. It fits pictures
    // of width by height taken with the camera as it stands now; after moving the camera, a
    // picture taken earlier would be read in the wrong place.
    glm::u8vec4 PixelOf(const Image& image, const glm::vec3& world) const {
        Screen::SetSize(width, height);
        const glm::vec3 at = Camera::Main()->WorldToScreenPoint(world);
        return image.At(int(at.x), int(at.y));
    }

    static inline std::unique_ptr<Window> window;
    static inline std::string openMessage;
    Scene scene;
    // Refers to the scene and is used by the renderer, so it has to be declared between them.
    FrameLoop loop{scene};
    std::unique_ptr<Renderer> renderer;
    // Not owned: the light belongs to its scene object and is gone once the scene is cleared.
    Light* sun = nullptr;
    MaterialPtr sign;
};

TEST_F(RenderDisplayTest, DaySkyIsAtTheTopTheFloorBelowAndTheSunlitTopOutshinesTheShadedFront) {
    const Image day = Shoot("day");
    // Row 0 is the top of the picture, so row 2 is sky and row 177 is floor close to the camera.
    const glm::u8vec4 sky = day.At(width / 2, 2);
    const glm::u8vec4 floor = day.At(width / 2, height - 3);
    EXPECT_GT(sky.b, sky.r + 30) << "a blue sky at the top";
    EXPECT_LT(std::abs(int(floor.r) - int(floor.b)), 25) << "a grey floor at the bottom";
    EXPECT_NE(sky, floor);

    const glm::u8vec4 top = PixelOf(day, {0.0f, 1.0f, 0.0f});
    const glm::u8vec4 front = PixelOf(day, {0.0f, 0.5f, -0.5f});
    EXPECT_GT(Brightness(top), Brightness(front) + 60) << "lit and unlit faces differ";
}

TEST_F(RenderDisplayTest, AtNightTheSignGlowsOnlyWhileItsEmissionIsOn) {
    SetSunElevation(-40.0f);
    const Image dark = Shoot("night_sign_off");
    // The renderer shares this material through its pointer, so the change shows in the next shot
    // without touching the scene.
    sign->EnableKeyword(Material::EmissionKeyword);
    const Image lit = Shoot("night_sign_on");

    // The sign is 0.1 deep around z 0, which puts its front at -0.05.
    const glm::vec3 signFront{1.6f, 1.2f, -0.05f};
    const glm::u8vec4 off = PixelOf(dark, signFront);
    const glm::u8vec4 on = PixelOf(lit, signFront);
    EXPECT_LT(Brightness(off), 120);
    EXPECT_GT(on.r, 200);
    EXPECT_GT(on.r, on.b + 100) << "the glow keeps its orange";
    const glm::u8vec4 nightSky = lit.At(4, 2);
    EXPECT_LT(Brightness(nightSky), 150) << "a dark night sky";
    EXPECT_GE(nightSky.b, nightSky.r);
}

TEST_F(RenderDisplayTest, DuskSkyGlowsOrangeAtTheHorizon) {
    SetSunElevation(1.0f);
    SceneObject& eye = *scene.Find("Main Camera");
    eye.GetTransform().SetEulerAngles({-20.0f, 0.0f, 0.0f});  // look up over the box
    const Image dusk = Shoot("dusk");
    Screen::SetSize(width, height);
    // A far point at the camera's own height of 1.6 projects onto the horizon, and x -30 keeps it
    // to the side of the box. Reading two rows higher lands in the sky, and the clamp keeps the
    // row inside the picture.
    const glm::vec3 horizon = Camera::Main()->WorldToScreenPoint({-30.0f, 1.6f, 200.0f});
    const glm::u8vec4 pixel =
        dusk.At(int(horizon.x), std::clamp(int(horizon.y) - 2, 0, height - 1));
    EXPECT_GT(pixel.r, pixel.b + 40);
}

TEST_F(RenderDisplayTest, FogFadesDistantThingsIntoItsColour) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(1.0f);
    RenderSettings::SetFogEndDistance(6.0f);
    RenderSettings::SetFogColor({1.0f, 0.0f, 1.0f, 1});
    const Image fogged = Shoot("fog");
    // This point is about 12 from the camera, well past the fog's end at 6, so nothing of the grey
    // floor may remain: red and blue near 255, green near 0.
    const glm::u8vec4 farFloor = PixelOf(fogged, {-3.0f, 0.0f, 8.0f});
    EXPECT_GT(farFloor.r, 240);
    EXPECT_LT(farFloor.g, 15);
    EXPECT_GT(farFloor.b, 240);
}

TEST_F(RenderDisplayTest, SpritesShowTheirPictureFromBothSidesOnTopOfLowerOrders) {
    Image picture(2, 1);
    picture.Set(0, 0, {0, 200, 0, 255});
    picture.Set(1, 0, {0, 200, 0, 255});
    SceneObject& note = scene.CreateObject("Money_500");
    note.GetTransform().SetPosition({-1.5f, 1.0f, -1.0f});
    note.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // its back to the camera
    note.AddComponent<SpriteRenderer>(std::make_shared<Texture>(picture)).SetSortingOrder(1);
    SceneObject& under = scene.CreateObject("Money_100");
    // The red sprite lies 0.01 behind the green one and keeps the default order, so the green one
    // has to cover it.
    under.GetTransform().SetPosition({-1.5f, 1.0f, -0.99f});
    under.AddComponent<SpriteRenderer>().SetColor({1, 0, 0, 1});

    const glm::u8vec4 pixel = PixelOf(Shoot("sprites"), {-1.5f, 1.0f, -1.0f});
    EXPECT_GT(pixel.g, 150);
    EXPECT_LT(pixel.r, 40);
}

// A shelf's price tag a metre from the eye, and a second tag hidden behind the box.
TEST_F(RenderDisplayTest, WorldTextShowsDarkOnItsPlateAndHidesBehindWhatIsInFront) {
    // A larger picture than the shared size, because letters of 0.016 need more pixels to be told
    // apart.
    constexpr int shotWidth = 1280;
    constexpr int shotHeight = 720;
    SceneObject& eye = *scene.Find("Main Camera");
    eye.GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
    eye.GetTransform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    // The plate is 0.004 thick around z -2.998, so its front lies at z -3, exactly where the tag
    // is placed. The text must still show on a surface at its own depth.
    Add("Plate", MakeBox({0.11f, 0.035f, 0.004f}),
        std::make_shared<Material>(glm::vec4(1.0f, 0.86f, 0.1f, 1)), {0.0f, 1.0f, -2.998f});
    const auto label = [this](const char* name, const glm::vec3& at) -> WorldText& {
        SceneObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        WorldText& text = object.AddComponent<WorldText>();
        text.SetText("[1/24] $2.49");
        text.SetFontSize(0.016f);
        text.SetColor({0.08f, 0.08f, 0.1f, 1});
        return text;
    };
    WorldText& tag = label("Tag", {0.0f, 1.0f, -3.0f});
    label("Hidden", {0.0f, 0.5f, 0.6f}).SetFontSize(0.2f);  // behind the box's front

    const Image image = renderer->RenderToImage(shotWidth, shotHeight);
    ASSERT_EQ(image.width, shotWidth);
    EXPECT_TRUE(WritePng(ScreenshotPath("world_text_price_tag"), image));
    // Projection uses the screen size, so it has to match this picture. PixelOf would set it back
    // to the smaller shared size, which is why pixels are read directly below.
    Screen::SetSize(shotWidth, shotHeight);
    const Bounds bounds = tag.WorldBounds();
    const glm::vec3 low = Camera::Main()->WorldToScreenPoint(bounds.Min());
    const glm::vec3 high = Camera::Main()->WorldToScreenPoint(bounds.Max());
    EXPECT_GT(high.x - low.x, 50.0f) << "the tag is read from a metre";
    int dark = 0;
    int yellow = 0;
    // Screen y grows downwards, so the upper corner has the smaller y and the loop runs from high
    // to low.
    for (int y = int(high.y); y <= int(low.y); ++y) {
        for (int x = int(low.x); x <= int(high.x); ++x) {
            const glm::u8vec4 pixel = image.At(x, y);
            // Each comparison adds 0 or 1. Blended letter edges may count as neither dark nor
            // yellow, so the limits below ask for a share of the area and not for a full split.
            dark += Brightness(pixel) < 200;
            yellow += pixel.r > pixel.b + 60 && pixel.g > pixel.b + 40;
        }
    }
    const int area = int((high.x - low.x) * (low.y - high.y));
    EXPECT_GT(dark, area / 8) << "the letters show";
    EXPECT_GT(yellow, area / 4) << "on the yellow plate";
    // A rectangle on the box's front, 0.1 or more inside its edges. The plate does not reach into
    // it: its lower edge is 0.0175 under eye height at distance 1, while this area starts 0.3
    // under at distance 3.5, which is about 0.086 per unit.
    const glm::vec3 boxLow = Camera::Main()->WorldToScreenPoint({-0.4f, 0.3f, -0.5f});
    const glm::vec3 boxHigh = Camera::Main()->WorldToScreenPoint({0.4f, 0.7f, -0.5f});
    int darkOnBox = 0;
    for (int y = int(boxHigh.y); y <= int(boxLow.y); ++y) {
        for (int x = int(boxLow.x); x <= int(boxHigh.x); ++x)
            darkOnBox += Brightness(image.At(x, y)) < 200;
    }
    EXPECT_EQ(darkOnBox, 0) << "text behind the box stays hidden";
}

TEST_F(RenderDisplayTest, PicturesOfOneSizeInARowAreEachDrawnInFull) {
    const Image first = renderer->RenderToImage(256, 256);
    // Nothing in the scene changes between the two calls, so the pixels must be identical, not
    // merely similar.
    const Image second = renderer->RenderToImage(256, 256);
    ASSERT_EQ(second.width, 256);
    EXPECT_EQ(second.pixels, first.pixels) << "the second one lands in the window otherwise";
}

// What an icon is made with: a camera of its own over a clear background.
TEST_F(RenderDisplayTest, AViewOfItsOwnCameraLeavesTheBackgroundClear) {
    SceneObject& studio = scene.CreateObject("Studio Camera");
    studio.GetTransform().SetPosition({0.0f, 0.5f, -2.0f});
    Camera& camera = studio.AddComponent<Camera>();
    // Keeps this camera from being the main one; it is handed to the renderer explicitly instead.
    camera.SetMain(false);
    const Image image = renderer->RenderToImage(64, 64, {&camera, true});
    ASSERT_EQ(image.width, 64);
    // The camera is level with the box's centre, so the middle pixel hits the box, while row 1
    // looks past its top.
    EXPECT_EQ(image.At(32, 32).a, 255) << "the box";
    EXPECT_EQ(image.At(32, 1).a, 0) << "no sky";
}

TEST_F(RenderDisplayTest, MainLoopPresentsWritesTheLastFrameAndHearsPauseAndQuit) {
    // Records each pause callback in order, so that a repeated one would show up as an extra
    // entry.
    struct PauseProbe : Component {
        std::vector<bool> pauses;
        void OnApplicationPause(const bool paused) override { pauses.push_back(paused); }
    };
    PauseProbe& probe = scene.CreateObject("Probe").AddComponent<PauseProbe>();
    MainLoop mainLoop(loop, window.get());

    const std::string path = ScreenshotPath("main_loop");
    // A picture left by an earlier run would let the size check pass without anything being
    // written.
    std::filesystem::remove(path);
    MainLoopSettings settings;
    settings.frames = 3;
    settings.frameRate = 0;
    settings.screenshotPath = path;
    EXPECT_EQ(mainLoop.Run(settings), 0);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    // The event must carry the id of the window that owns the current GL context to count as meant
    // for it.
    focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL copies the event into its queue, so the same struct can be changed and pushed again.
    SDL_PushEvent(&focus);
    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&focus);
    ASSERT_TRUE(mainLoop.RunFrame(0.02f));
    focus.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&focus);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    ASSERT_TRUE(mainLoop.RunFrame(0.02f));
    // Four window events, two callbacks: losing focus and being minimised in one frame make one
    // pause, and restoring and regaining focus make one resume.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run starts, so the run finds it and ends with the normal result of 0.
    SDL_PushEvent(&quit);
    settings.frames = 0;
    settings.screenshotPath.clear();
    EXPECT_EQ(mainLoop.Run(settings), 0);
    EXPECT_TRUE(loop.QuitRequested());
}

}  // namespace
}  // namespace engine
