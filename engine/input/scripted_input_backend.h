// ScriptedInputBackend: plays a timeline of input for tests and the automatic player.
// Steps are given at a frame or at a time and happen at the start of that frame:
//
//   script.AtFrame(2).KeyDown(KeyCode::W).AtTime(1.5).KeyUp(KeyCode::W).MoveMouse({40, 0});
//
// Frames are counted from 1 (the first frame this backend is polled in); time is the sum
// of the real frame lengths polled so far, a step at time T happening in the first frame
// that reaches T. Steps may be added while the game runs. Mouse motion comes in pixels,
// exactly as the SDL backend reports it, so a scripted look turns the view as far as the
// same motion of a real mouse.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input_backend.h"

namespace engine {

class ScriptedInputBackend : public InputBackend {
public:
    // The steps that follow happen at the start of this frame [>= 1].
    ScriptedInputBackend& AtFrame(int frame);
    // The steps that follow happen in the first frame whose time reaches this [s].
    ScriptedInputBackend& AtTime(double seconds);

    ScriptedInputBackend& KeyDown(KeyCode key);
    ScriptedInputBackend& KeyUp(KeyCode key);
    // By this many pixels (+y down).
    ScriptedInputBackend& MoveMouse(glm::vec2 delta);
    ScriptedInputBackend& Scroll(glm::vec2 notches);
    ScriptedInputBackend& PointerAt(glm::vec2 position);
    ScriptedInputBackend& TouchBegin(int id, glm::vec2 position);
    ScriptedInputBackend& TouchMove(int id, glm::vec2 position);
    ScriptedInputBackend& TouchEnd(int id, glm::vec2 position);
    ScriptedInputBackend& Type(std::string text);
    // Any prepared event (for what the helpers above do not cover).
    ScriptedInputBackend& Add(InputEvent event);

    // Frames polled so far, and their summed length [s].
    int Frame() const { return frame; }
    double Time() const { return time; }
    // Whether every step has been played.
    bool Finished() const { return steps.empty(); }
    // The cursor as the game last asked for it.
    bool CursorLocked() const { return cursorLocked; }
    bool CursorVisible() const { return cursorVisible; }

    void Collect(float seconds, std::vector<InputEvent>& events) override;
    void ApplyCursor(bool locked, bool visible) override;

private:
    struct Step {
        bool byTime;
        int frame;
        double time;
        InputEvent event;
    };
    bool IsDue(const Step& step) const;

    std::vector<Step> steps;
    bool byTime = false;
    int atFrame = 1;
    double atTime = 0.0;
    int frame = 0;
    double time = 0.0;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

}  // namespace engine
