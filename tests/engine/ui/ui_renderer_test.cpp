/*
 * Renders canvases with real OpenGL into an offscreen target, saves the pictures as PNG files and
 * checks chosen pixels. Each test builds its widgets in the fixture's scene, then Render lays them
 * out for a screen size, turns them into a draw list, draws it and reads the image back. One test
 * draws a panel with many kinds of widget on a screen canvas, the other a canvas standing in the
 * world in front of a camera. Expected colours are worked out from the style constants and the
 * clear colour, so they follow changes in the style.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_draw_list_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/widget_factory.h"
#include "engine/window/framebuffer_capture.h"
#include "engine/window/png_writer.h"
#include "tests/engine/ui/gl_test_context.h"

namespace engine {
namespace {

constexpr glm::vec4 background{0.62f, 0.74f, 0.82f, 1.0f};  // a bright store behind the panel

// Where a widget was laid out, from the top-left of the panel [canvas units].
void PutAt(Component& widget, glm::vec2 topLeft, glm::vec2 size) {
    RectTransform& rect = RectTransform::Of(widget.GetSceneObject());
    // Anchored to the parent's top-left corner, where y grows upwards, so the distance down is
    // negated: {40, 30} becomes the position (40, -30).
    rect.Place({0.0f, 1.0f}, size, {topLeft.x, -topLeft.y});
}

// The panel a player would see at the till, in both languages, with every kind of widget.
struct SamplePanel {
    // The widgets belong to the scene; the struct keeps plain pointers to those the test looks at,
    // so it must not be used after the scene is gone.
    explicit SamplePanel(Scene& scene) {
        Canvas& canvas = CreateCanvas(scene, "Canvas");
        panel = &CreatePanel(canvas.GetTransform(), "Panel");
        RectTransform::Of(panel->GetSceneObject()).SetSizeDelta({1240.0f, 780.0f});
        Transform& at = panel->GetTransform();

        Text& title = CreateText(at, "Title", "Kasa • Checkout", UiStyle::titleSize);
        title.SetFont(Text::DefaultFont(FontWeight::Bold));
        PutAt(title, {40, 30}, {700, 56});
        turkish = &CreateText(at, "Turkish", "<color=#00a4ff>Kasa</color> • Toplam: $1,234.50");
        PutAt(*turkish, {40, 100}, {700, 44});
        PutAt(CreateText(at, "Letters", "Çağrı İş Ğ ş ü ö ç ı"), {40, 150}, {700, 44});
        PutAt(CreateText(at, "English", "<color=#00a4ff>Till</color> • Total: $1,234.50"),
              {40, 200}, {700, 44});
        PutAt(CreateText(at, "Money",
                         "<color=green>+$250.00</color>   <color=red>-$75.20</color>   $1,409.30"),
              {40, 250}, {700, 44});
        Text& caption =
            CreateText(at, "Caption", "Sonraki Teslimat: 01:05  •  Next Delivery: 01:05",
                       UiStyle::captionSize);
        caption.SetColor(UiStyle::mutedText);
        PutAt(caption, {40, 300}, {700, 36});

        PutAt(CreateButton(at, "Buy", "Satın Al"), {40, 350}, {260, 64});
        PutAt(CreateButton(at, "Purchase", "Purchase"), {320, 350}, {260, 64});
        PutAt(CreateText(at, "Music", "Müzik / Music"), {40, 440}, {220, 48});
        Slider& slider = CreateSlider(at, "Slider");
        slider.SetValue(0.8f);
        PutAt(slider, {270, 440}, {420, 48});
        Toggle& toggle = CreateToggle(at, "Skip", "Geceyi atla / Skip the night");
        toggle.SetIsOn(true);
        PutAt(toggle, {40, 510}, {600, 48});
        field = &CreateInputField(at, "Store", "Mağaza adı / Store name");
        field->SetText("MARKET İŞ");
        PutAt(*field, {40, 580}, {420, 64});
        PutAt(CreateInputField(at, "User", "Kullanıcı adı / User name"), {40, 660}, {420, 64});

        // A radius of 70 on a 140 square makes a circle, and the border of 14 leaves it open in
        // the middle: the ring covers distances 56 to 70 from the centre.
        UiImage& ringTrack = CreateImage(at, "RingTrack", UiStyle::track);
        ringTrack.SetCornerRadius(70.0f);
        ringTrack.SetBorderWidth(14.0f);
        PutAt(ringTrack, {1020, 40}, {140, 140});
        // Same place and shape as the track and created after it, so it covers the track where it
        // is filled and lets it show elsewhere.
        ring = &CreateImage(at, "Ring", UiStyle::accent);
        ring->SetCornerRadius(70.0f);
        ring->SetBorderWidth(14.0f);
        ring->SetFillMethod(UiFill::Method::Radial360);
        ring->SetFillOrigin(UiFill::Origin::Top);
        // 0.65 of a turn is 234 degrees clockwise from the top, so the fill ends between 6 and 9
        // o'clock.
        ring->SetFillAmount(0.65f);
        PutAt(*ring, {1020, 40}, {140, 140});

        UiImage& track = CreateImage(at, "Track", UiStyle::track);
        track.SetCornerRadius(12.0f);
        PutAt(track, {780, 210}, {380, 24});
        UiImage& level = CreateImage(at, "Level", glm::vec4(0.20f, 0.80f, 0.36f, 1.0f));
        level.SetCornerRadius(12.0f);
        level.SetFillMethod(UiFill::Method::Horizontal);
        // Fills 0.4 x 380 = 152 units of the bar beneath it.
        level.SetFillAmount(0.4f);
        PutAt(level, {780, 210}, {380, 24});
        PutAt(CreateText(at, "LevelText", "Level 7", UiStyle::captionSize), {780, 160}, {300, 40});

        list = &CreateScrollList(at, "List");
        PutAt(*list, {780, 260}, {400, 300});
        // Eight rows of 80 need at least 640 in a list 300 high, so some rows have to be cut off
        // at its lower edge.
        for (int i = 1; i <= 8; ++i) {
            UiImage& row =
                CreatePanel(list->Content()->GetTransform(), "Row", UiStyle::panelRaised);
            row.SetCornerRadius(UiStyle::controlRadius);
            RectTransform::Of(row.GetSceneObject()).SetSizeDelta({0.0f, 80.0f});
            Text& label =
                CreateText(row.GetTransform(), "Label",
                           "Ürün " + std::to_string(i) + " • <color=#00a4ff>$2.40</color>");
            RectTransform::Of(label.GetSceneObject()).Stretch(20, 0, 20, 0);
            label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
        }
    }

    UiImage* panel = nullptr;
    Text* turkish = nullptr;
    InputField* field = nullptr;
    UiImage* ring = nullptr;
    ScrollList* list = nullptr;
};

class UiRendererTest : public testing::TestWithParam<glm::ivec2> {
protected:
    // The context member was already made, or failed without throwing, by the time this runs. The
    // display is looked at first, so a machine without one skips the test instead of failing it.
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no display (run under xvfb-run)";
        ASSERT_TRUE(context.Ok()) << context.Error();
        UiRendererCreateResult created = UiRenderer::Create();
        ASSERT_TRUE(created) << created.error;
        renderer = std::move(created.renderer);
    }

    // Draws the canvases at a size and reads the picture back.
    Image Render(glm::ivec2 size, const glm::mat4& worldViewProjection = glm::mat4(1.0f)) {
        // Set before the draw list is built, because the canvases are laid out for the current
        // screen size.
        Screen::SetSize(size.x, size.y);
        // Stays bound until the function returns. The pixels are read before it is destroyed, so
        // the returned image doesn't depend on it.
        OffscreenTarget target(size.x, size.y);
        // An expectation and not an assertion, since a fatal assertion can't be used in a function
        // that returns an image.
        EXPECT_TRUE(target.Complete());
        glClearColor(background.r, background.g, background.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        UiDrawList list;
        BuildUiDrawList(list);
        // The matrix matters to canvases in the world; the identity default serves tests with
        // screen canvases alone.
        renderer->Draw(list, size, worldViewProjection);
        return ReadFramebuffer(size.x, size.y);
    }
    // The pixel at a fraction of a widget's rectangle on the screen (0, 0: its top-left).
    static glm::u8vec4 PixelOf(const Image& image, const Component& widget, glm::vec2 fraction) {
        const UiRect rect = RectTransform::Of(widget.GetSceneObject()).ScreenRect();
        // Screen y grows downwards, so fractions run from the top. They may leave 0..1 to look
        // just outside a widget: 1.02 of the list's height of 300 is 6 canvas units below it.
        const glm::vec2 at = rect.min + rect.Size() * fraction;
        return image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // Adding a half before the conversion cuts off the fraction rounds to the nearest byte: 0.74 x
    // 255 = 188.7 becomes 189.
    static glm::ivec3 Rgb(glm::vec4 color) { return glm::ivec3(glm::vec3(color) * 255.0f + 0.5f); }
    // Alpha is left out of the comparison; the tolerance is in steps of 0 to 255 for each channel.
    static void ExpectNear(glm::u8vec4 pixel, glm::ivec3 expected, int tolerance,
                           const char* what) {
        EXPECT_NEAR(pixel.r, expected.r, tolerance) << what;
        EXPECT_NEAR(pixel.g, expected.g, tolerance) << what;
        EXPECT_NEAR(pixel.b, expected.b, tolerance) << what;
    }

    // Declared first, so it is destroyed last: the renderer goes while the GL context still
    // exists.
    HiddenGlContext context;
    std::unique_ptr<UiRenderer> renderer;
    Scene scene;
    EventSystem events;
};

TEST_P(UiRendererTest, DrawsTheSamplePanelReadablyAndSavesIt) {
    const glm::ivec2 size = GetParam();
    SamplePanel sample(scene);
    sample.field->ActivateInputField();  // shows the caret
    Image image = Render(size);
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    const std::string file = std::string(QUORVANE_SCREENSHOT_DIR) + "/ui_sample_panel_" +
                             std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    const PngWriteResult written = WritePng(file, image);
    EXPECT_TRUE(written) << written.error;

    // The panel is translucent, so its pixels are its colour weighted by alpha plus the background
    // weighted by the rest. The alpha this yields is meaningless, but Rgb drops it.
    const glm::vec4 panelOverBackground =
        UiStyle::panel * UiStyle::panel.a + background * (1.0f - UiStyle::panel.a);
    ExpectNear(image.At(5, 5), Rgb(background), 1, "outside the panel");
    // The lowest field ends at 660 + 64 = 724 and this point is about 757 down of 780, so bare
    // panel is expected.
    ExpectNear(PixelOf(image, *sample.panel, {0.5f, 0.97f}), Rgb(panelOverBackground), 2,
               "inside the panel");
    // The corner pixel of the rectangle lies outside the rounding, so the background shows
    // through.
    ExpectNear(PixelOf(image, *sample.panel, {0.0f, 0.0f}), Rgb(background), 2, "a rounded corner");

    // The ring fills clockwise from the top: its top-right quarter is drawn, its
    // last quarter is not.
    ExpectNear(PixelOf(image, *sample.ring, {0.96f, 0.5f}), Rgb(UiStyle::accent), 40,
               "the ring at 3 o'clock");
    // 5.6 units in from the left is inside the 14 wide band, and slightly above the middle is
    // about 276 degrees clockwise, well past the fill's end at 234, so the track shows.
    ExpectNear(PixelOf(image, *sample.ring, {0.04f, 0.45f}), Rgb(UiStyle::track), 2,
               "the ring at 9 o'clock");
    ExpectNear(PixelOf(image, *sample.ring, {0.5f, 0.5f}), Rgb(panelOverBackground), 2,
               "the ring's hole");

    // "Kasa" is drawn in the till's blue.
    int blue = 0;
    // Only the left 12% of the box is searched, 84 of its 700 units, where the coloured word
    // begins the line.
    const UiRect word = RectTransform::Of(sample.turkish->GetSceneObject()).ScreenRect();
    for (int y = static_cast<int>(word.min.y); y < static_cast<int>(word.max.y); ++y) {
        for (int x = static_cast<int>(word.min.x);
             x < static_cast<int>(word.min.x + word.Width() * 0.12f); ++x) {
            const glm::u8vec4 p = image.At(x, y);
            // Loose bounds around the tag's colour (0, 164, 255), so that edge pixels partly
            // blended with the panel can count too.
            if (p.b > 200 && p.r < 80 && p.g > 120)
                ++blue;
        }
    }
    EXPECT_GT(blue, 20);

    // Rows below the list's bottom edge are clipped: the panel shows there.
    ExpectNear(PixelOf(image, *sample.list, {0.5f, 1.02f}), Rgb(panelOverBackground), 2,
               "below the list");
    // The panel holds dozens of quads, so this holds only while the renderer joins them into a few
    // batches.
    EXPECT_LE(renderer->LastDrawCalls(), 4);
}

TEST_P(UiRendererTest, AWorldCanvasShowsWhereTheCameraSeesIt) {
    const glm::ivec2 size = GetParam();
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    // The counter's monitor: 40 x 24 cm, a metre in front of the camera and a little left.
    Canvas& monitor = CreateWorldCanvas(scene, "Monitor", {400.0f, 240.0f}, 0.001f, 2.0f);
    // At 0.001 metres per unit the canvas is 0.4 wide, so centred on x -0.2 it spans -0.4 to 0:
    // its right edge falls on the middle of the view.
    monitor.GetTransform().SetPosition({-0.2f, 0.0f, 1.0f});
    UiImage& screen = CreatePanel(monitor.GetTransform(), "Screen", UiStyle::panel);
    RectTransform::Of(screen.GetSceneObject()).Stretch();
    Text& text = CreateText(screen.GetTransform(), "Text",
                            "\n\nBekleniyor...\n<color=#00a4ff>Toplam: $12.50</color>", 36.0f);
    RectTransform::Of(text.GetSceneObject()).Stretch(16, 16, 16, 16);
    text.SetAlignment(TextAlignment::Center);

    // Render sets this size too, but its arguments are evaluated first and the camera's aspect has
    // to match by then.
    Screen::SetSize(size.x, size.y);
    const Image image =
        Render(size, camera.ProjectionMatrix(camera.Aspect()) * camera.ViewMatrix());
    std::filesystem::create_directories(QUORVANE_SCREENSHOT_DIR);
    EXPECT_TRUE(WritePng(std::string(QUORVANE_SCREENSHOT_DIR) + "/ui_world_canvas_" +
                             std::to_string(size.x) + "x" + std::to_string(size.y) + ".png",
                         image));

    // A metre away the 40 cm screen spans 0.4 / (2 tan 30°) of the view's height, to
    // the left of the middle (+x is to the right).
    const glm::vec4 panelOverBackground =
        UiStyle::panel * UiStyle::panel.a + background * (1.0f - UiStyle::panel.a);
    // The monitor's width in pixels: 0.4 / 1.1547 = 0.346 of the height, about 249 pixels at 720
    // and 374 at 1080.
    const float across = 0.4f / (2.0f * std::tan(glm::radians(30.0f))) * static_cast<float>(size.y);
    const int middleY = size.y / 2;
    // The screen reaches from the middle to one width left of it, so 0.9 of a width is a tenth
    // inside its left edge, clear of the centred text.
    const int left = static_cast<int>(size.x / 2.0f - across * 0.9f);
    // The monitor is 24 cm high against 40 wide, so it reaches 0.3 of its width above and below
    // the middle: 0.2 down is inside it, while 0.4 up, checked last, is outside.
    ExpectNear(image.At(left, middleY + static_cast<int>(across * 0.2f)), Rgb(panelOverBackground),
               2, "the monitor's screen");
    ExpectNear(image.At(size.x / 2 + static_cast<int>(across * 0.2f), middleY), Rgb(background), 1,
               "right of the monitor");
    ExpectNear(image.At(left, middleY - static_cast<int>(across * 0.4f)), Rgb(background), 1,
               "above the monitor");
}

// Both sizes have the same shape, so the fractions and proportions used above hold for either one.
INSTANTIATE_TEST_SUITE_P(Screens, UiRendererTest,
                         testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with an x, as in 1280x720.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace engine
