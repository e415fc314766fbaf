// The instruments of the game's music, each rendering one note as a mono signal that
// starts at 0 and ends in silence: soft electric piano, string pad, round bass,
// vibraphone lead, and a light drum kit. Velocity scales a note [0..1].
#pragma once

#include <cstdint>

#include "game/content/synth.h"

namespace game::synth {

// Frequency of a MIDI note number (69 = A 440 Hz).
float NoteFrequency(int midiNote);

Signal PianoNote(float frequency, float length, float velocity);
Signal PadNote(float frequency, float length, float detuneCents, std::uint32_t seed);
Signal BassNote(float frequency, float length, float velocity);
Signal VibraphoneNote(float frequency, float length, float velocity);

Signal Kick(float velocity);
Signal Snare(float velocity, std::uint32_t seed);  // a brushed, soft snare
Signal HiHat(float velocity, bool open, std::uint32_t seed);
Signal Shaker(float velocity, std::uint32_t seed);

}  // namespace game::synth
