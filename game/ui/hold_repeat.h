// HoldRepeat: the timing of an action that repeats while it is held — first after the
// initial interval, then at an interval that shrinks by a fixed step down to a minimum.
// With the defaults, firings come 0.5, 0.45, 0.4, ... 0.1 s apart.
#pragma once

namespace game {

struct HoldRepeat {
    // --- the control's settings ---
    bool allowHold = false;              // whether holding repeats the action
    float initialHoldInterval = 0.5f;    // [s]
    float minHoldInterval = 0.1f;        // [s]
    float intervalDecreaseRate = 0.05f;  // [s per firing]

    // --- state ---
    bool isHolding = false;
    float holdTimer = 0.0f;            // since the press or the last firing [s]
    float currentHoldInterval = 0.5f;  // [s]

    // A press begins a hold from the initial interval.
    void Start();
    // No hold under way; the interval back to its start.
    void Reset();
    // Adds a frame's time [s]; true when the action fires now (only while mayFire; a
    // firing that may not happen waits for the first frame it may).
    bool Advance(float seconds, bool mayFire = true);
};

}  // namespace game
