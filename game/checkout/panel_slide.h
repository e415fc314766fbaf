// PanelSlide: the anchored vertical position of a payment panel sliding between its
// hidden place and 0 (on screen) in 0.5 s, linearly. The panel's owner ticks it each frame.
#pragma once

namespace game {

class PanelSlide {
public:
    static constexpr float slideSeconds = 0.5f;

    explicit PanelSlide(float hiddenPosY = -600.0f) : originalPosY(hiddenPosY), posY(hiddenPosY) {}

    // Puts the panel at its hidden place at once [canvas units, below 0].
    void SetHidden(float hiddenPosY) { originalPosY = posY = target = hiddenPosY; }
    void SlideIn() { target = 0.0f; }
    void SlideOut() { target = originalPosY; }
    // Advances by dt [s]; true on the tick that arrives on screen.
    bool Tick(float dt);

    float PosY() const { return posY; }
    float OriginalPosY() const { return originalPosY; }
    bool IsShown() const { return posY == 0.0f && target == 0.0f; }

private:
    float originalPosY;
    float posY;
    float target = originalPosY;
};

}  // namespace game
