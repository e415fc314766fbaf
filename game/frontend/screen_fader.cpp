/*
 * Drives the opacity of one black image with tweens and uses its raycast flag to hold or release
 * the pointer. CreateScreenFader puts image and component on one object, and OnCreate keeps the
 * reference that the later calls work on. Both fades report back through a callback when their
 * tween ends.
 */
#include "game/frontend/screen_fader.h"

#include <utility>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"

namespace game {
namespace {

// Above the HUD, its screens and the menu.
constexpr int faderSortOrder = 1000;

}  // namespace

void ScreenFader::OnCreate() {
    image = GetSceneObject().GetComponent<engine::UiImage>();
    if (engine::UiImage* cover = image.Get())
        cover->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

void ScreenFader::OnStart() {
    FadeOut(startFadeSeconds, {});
}

void ScreenFader::FadeIn(const float duration, std::function<void()> onComplete) {
    engine::UiImage* cover = image.Get();
    if (cover == nullptr) {
        // Without an image there is nothing to wait for; the callback runs at once, so a caller
        // waiting on it still goes on.
        if (onComplete)
            onComplete();
        return;
    }
    // Set before the tween, so the pointer is held from the start of the fade.
    cover->SetRaycastTarget(true);
    engine::TweenFade(*cover, 1.0f, duration).OnComplete([done = std::move(onComplete)] {
        if (done)
            done();
    });
}

void ScreenFader::FadeOut(const float duration, std::function<void()> onComplete) {
    engine::UiImage* cover = image.Get();
    if (cover == nullptr) {
        if (onComplete)
            onComplete();
        return;
    }
    engine::TweenFade(*cover, 0.0f, duration)
        .OnComplete([done = std::move(onComplete), cover = engine::Ref<engine::UiImage>(cover)] {
            if (done)
                done();
            // The callback may have destroyed the image, so the reference is looked up again.
            if (engine::UiImage* still = cover.Get())
                still->SetRaycastTarget(false);
        });
}

float ScreenFader::Alpha() const {
    const engine::UiImage* cover = image.Get();
    return cover ? cover->Color().a : 0.0f;
}

bool ScreenFader::BlocksInput() const {
    const engine::UiImage* cover = image.Get();
    return cover && cover->RaycastTarget();
}

ScreenFader& CreateScreenFader(engine::Scene& scene) {
    engine::SceneObject& root = scene.CreateObject("ScreenFader");
    root.AddComponent<engine::Canvas>().SetSortOrder(faderSortOrder);
    engine::SceneObject& cover = scene.CreateObject("Fade Image", &root.GetTransform());
    engine::RectTransform::Of(cover).Stretch();
    // Has to come before ScreenFader, whose OnCreate looks for the image on the same object.
    cover.AddComponent<engine::UiImage>(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return cover.AddComponent<ScreenFader>();
}

}  // namespace game
