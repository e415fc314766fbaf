// ScreenFader: a full-screen black image over everything else. Opaque when created, it
// clears over one second when its scene starts, so every scene with a fader opens with a
// fade from black; FadeIn covers the screen again before a scene change. While it covers
// the screen it takes the pointer, so nothing behind it can be clicked.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Scene;
class UiImage;
}  // namespace engine

namespace game {

class ScreenFader : public engine::Component {
public:
    // Finds the image on its object and makes it opaque black.
    void OnCreate() override;
    // FadeOut(1, none).
    void OnStart() override;

    // Covers the screen over duration [s, >= 0], then calls onComplete (may be empty).
    void FadeIn(float duration, std::function<void()> onComplete);
    // Uncovers it over duration [s, >= 0]; onComplete (may be empty) runs, then the
    // pointer passes through again.
    void FadeOut(float duration, std::function<void()> onComplete);

    // The cover's opacity [0..1].
    float Alpha() const;
    bool BlocksInput() const;

    static constexpr float startFadeSeconds = 1.0f;

private:
    engine::Ref<engine::UiImage> image;
};

// A fader on a canvas of its own above every other one, as a root object of the scene.
ScreenFader& CreateScreenFader(engine::Scene& scene);

}  // namespace game
