// ShootScenePicture: one picture of the running game in the hidden window (hidden_window.h)
// — the scene drawn by a renderer that stands only for the shot (software GL left drawing
// every frame of a long wait queues its frames without end), the HUD drawn over it —
// written as <folder>/<name>.png and handed back; empty when GL could not start (a test
// failure). Header only, for the picture programs that link the renderers and the window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/gl_backend.h"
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
#include "tests/engine/ui/gl_test_context.h"
#include "tests/support/headless_game.h"
#include "tests/support/hidden_window.h"
#include "tests/support/picture_backend.h"

namespace testing_support {

inline engine::Image ShootScenePicture(
    HeadlessGame& game, engine::UiRenderer& ui, const int width, const int height,
    const std::string& folder, const std::string& name,
    const float frameSeconds = HeadlessGame::defaultFrameSeconds) {
    PictureBackendResult created =
        CreatePictureBackend([] { return HiddenWindow::window->DrawableSize(); });
    EXPECT_TRUE(created.backend) << created.error;
    if (!created.backend)
        return {};
    auto renderer = std::make_unique<engine::Renderer>(game.Loop(), std::move(created.backend));
    game.Step(2, frameSeconds);
    engine::Screen::SetSize(width, height);
    engine::Image scene = renderer->RenderToImage(width, height);
    engine::Canvas& behind = engine::CreateCanvas(game.Scene(), "World Picture", -100);
    engine::UiImage& photo = engine::CreateImage(behind.GetTransform(), "Picture", glm::vec4(1.0f));
    engine::RectTransform::Of(photo.GetSceneObject()).Stretch();
    photo.SetSprite({std::make_shared<engine::Texture>(std::move(scene))});
    engine::OffscreenTarget target(width, height);
    engine::UiDrawList list;
    engine::BuildUiDrawList(list);
    glm::mat4 worldViewProjection(0.0f);
    if (const engine::Camera* camera = engine::Camera::Main())
        worldViewProjection = camera->ProjectionMatrix(camera->Aspect()) * camera->ViewMatrix();
    ui.Draw(list, {width, height}, worldViewProjection);
    engine::Image image = engine::ReadFramebuffer(width, height);
    game.Scene().Destroy(behind.GetSceneObject());
    renderer.reset();
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::WritePng(folder + "/" + name + ".png", image));
    return image;
}

}  // namespace testing_support
