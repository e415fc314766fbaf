/*
 * Composes two stereo loops from tables of chords and melody notes. A bar function places pad,
 * chords, bass, drums and melody for one bar into a LoopMix, which adds them to a dry stereo
 * buffer and a mono reverb send, both exactly one loop long, and wraps whatever runs over the end.
 * Notes that recur are rendered once and kept; snare, hat and shaker hits are rendered anew with a
 * seed of their own. The last bar is thinned out so that the loop point falls in a quiet moment.
 * Finish comes last, since it adds the room, picks the start, sets the level and gives the buffer
 * away.
 */
#include "game/content/synth_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <tuple>
#include <vector>

#include "game/content/synth_instruments.h"

namespace game::synth {

namespace {

constexpr int kBeatsPerBar = 4;

// Unused voicing slots must come last, because VoiceCount only counts the non-zero ones and
// callers then read that many from the front.
struct Chord {
    std::array<int, 4> voicing;  // MIDI notes; 0 = unused
    int bass;
    int fifth;
};

struct Note {
    float beat;    // from the start of its bar
    float length;  // [beats]
    int midi;
};

// The numeric value goes into both the cache key and the pad's seed. Snare, hat and shaker are
// absent because their seed changes from hit to hit, so caching them would gain nothing.
enum class Voice { Piano, Vibraphone, Bass, Kick, PadLeft, PadRight };

constexpr int kMenuBeatsPerMinute = 80;
constexpr int kStoreBeatsPerMinute = 100;

// Rounding happens once per beat, before multiplying, so the loop is a whole number of equal
// beats. The mixer and the public length functions both use this, which keeps the announced and
// the rendered lengths the same.
std::size_t LoopFrames(const int beatsPerMinute, const int bars) {
    const float secondsPerBeat = 60.0f / static_cast<float>(beatsPerMinute);
    return static_cast<std::size_t>(std::lround(secondsPerBeat * kSampleRate)) *
           static_cast<std::size_t>(bars * kBeatsPerBar);
}

// The loop being mixed: notes land on beats and wrap from the end to the start.
class LoopMix {
public:
    // At least one bar is needed: Place takes a remainder by frames, and QuietestStart reads
    // sample 0.
    LoopMix(int beatsPerMinute, int bars)
        : secondsPerBeat(60.0f / static_cast<float>(beatsPerMinute)),
          frames(LoopFrames(beatsPerMinute, bars)) {
        // Place adds to these buffers, so they have to start out silent and at full length.
        dry.left.assign(frames, 0.0f);
        dry.right.assign(frames, 0.0f);
        send.assign(frames, 0.0f);
    }

    float Seconds(float beats) const { return beats * secondsPerBeat; }

    // A note of a pitched instrument (or the kick), rendered once however often it is
    // played: the same chords come round again and again. midi is unused for the kick.
    const Signal& Rendered(Voice voice, int midi, float beats, float velocity) {
        // Length and velocity are keyed in whole thousandths, 0.45 becoming 450, so that float
        // noise cannot split equal notes. Beats can stand for seconds because the tempo is fixed
        // for the whole mix.
        const auto key =
            std::make_tuple(static_cast<int>(voice), midi, std::lround(beats * 1000.0f),
                            std::lround(velocity * 1000.0f));
        auto found = notes.find(key);
        if (found == notes.end()) {
            found = notes.emplace(key, Render(voice, midi, Seconds(beats), velocity)).first;
        }
        // The reference stays valid while further notes are added, because inserting into a
        // std::map does not move its elements.
        return found->second;
    }

    // pan: -1 left .. 1 right (equal power); reverb: how much goes to the room.
    void Place(float beat, const Signal& note, float gain, float pan, float reverb) {
        // Pan -1..1 maps to an angle of 0..pi/2. In the centre both sides get about 0.707 of the
        // gain, and the squares of the two always add up to the gain squared, so loudness holds
        // across the field.
        const float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        const float left = gain * std::cos(angle);
        const float right = gain * std::sin(angle);
        // The beat must not be negative. One past the end wraps: beat 33 of a 32-beat loop lands
        // on beat 1.
        std::size_t at =
            static_cast<std::size_t>(std::lround(Seconds(beat) * kSampleRate)) % frames;
        // A tail that crosses the end carries on at sample 0 and is added to what is there, which
        // is what makes the loop seamless. The send takes the gain before panning, so the room
        // hears a note equally from any side.
        for (const float sample : note) {
            dry.left[at] += left * sample;
            dry.right[at] += right * sample;
            send[at] += gain * reverb * sample;
            at = at + 1 == frames ? 0 : at + 1;
        }
    }

    // Adds the room, turns the loop to start at its quietest sample near the top, and
    // scales it to peak.
    StereoSignal Finish(float roomSize, float wet, float peak) {
        // The room is added before the start is chosen and the peak measured, because both depend
        // on the final sound.
        const StereoSignal room = LoopReverb(send, roomSize, 0.35f);
        for (std::size_t i = 0; i < frames; ++i) {
            dry.left[i] += wet * room.left[i];
            dry.right[i] += wet * room.right[i];
        }
        // Turning a loop loses nothing, it only moves the point where playback begins. Both ears
        // must turn by the same amount, or they would drift apart in time.
        const std::size_t start = QuietestStart();
        std::rotate(dry.left.begin(), dry.left.begin() + static_cast<std::ptrdiff_t>(start),
                    dry.left.end());
        std::rotate(dry.right.begin(), dry.right.begin() + static_cast<std::ptrdiff_t>(start),
                    dry.right.end());
        // One factor serves both ears, so the stereo balance is kept. A fully silent mix is left
        // alone, which avoids dividing by zero.
        const float loudest = std::max(Peak(dry.left), Peak(dry.right));
        for (std::size_t i = 0; i < frames && loudest > 0.0f; ++i) {
            dry.left[i] *= peak / loudest;
            dry.right[i] *= peak / loudest;
        }
        // The buffers are moved out, so Finish can be called only once and no note may be placed
        // afterwards.
        return std::move(dry);
    }

private:
    // Within 20 ms either side of the loop point, where both ears are closest to silence.
    std::size_t QuietestStart() const {
        // A fiftieth of a second, 20 ms. The loop has to be longer than this for frames - offset
        // to stay a valid index.
        const std::size_t window = kSampleRate / 50;
        std::size_t best = 0;
        float quietest = std::abs(dry.left[0]) + std::abs(dry.right[0]);
        for (std::size_t offset = 1; offset < window; ++offset) {
            // Offset 1 tests sample 1 and the loop's last sample, offset 2 the next pair outwards.
            // Since only a strictly lower level wins, a tie goes to the sample found first,
            // nearest to the loop point.
            for (const std::size_t i : {offset, frames - offset}) {
                const float level = std::abs(dry.left[i]) + std::abs(dry.right[i]);
                if (level < quietest) {
                    quietest = level;
                    best = i;
                }
            }
        }
        return best;
    }

    static Signal Render(Voice voice, int midi, float seconds, float velocity) {
        const float frequency = NoteFrequency(midi);
        // Left and right pads of the same pitch get neighbouring seeds, 7864 and 7865 for note 60,
        // and so different start phases. The seed depends on nothing else, so a note of given
        // voice and pitch keeps its phases.
        const auto seed = static_cast<std::uint32_t>(midi * 131 + static_cast<int>(voice));
        switch (voice) {
            case Voice::Piano:
                return PianoNote(frequency, seconds, velocity);
            case Voice::Vibraphone:
                return VibraphoneNote(frequency, seconds, velocity);
            case Voice::Bass:
                return BassNote(frequency, seconds, velocity);
            case Voice::Kick:
                return Kick(velocity);
            case Voice::PadLeft:
                return PadNote(frequency, seconds, 5.0f, seed);
            case Voice::PadRight:
                break;
        }
        // PadRight leaves the switch and is rendered here, so every path returns a signal. Its
        // detuning of -6 cents, against 5 for the left, sets the two sides apart.
        return PadNote(frequency, seconds, -6.0f, seed);
    }

    float secondsPerBeat;
    // Length of the loop and of each buffer below, in samples.
    std::size_t frames;
    StereoSignal dry;
    // Mono input of the reverb, collected across all notes so that the room is computed once for
    // the whole loop.
    Signal send;
    std::map<std::tuple<int, int, long, long>, Signal> notes;
};

std::size_t VoiceCount(const Chord& chord) {
    return static_cast<std::size_t>(
        std::count_if(chord.voicing.begin(), chord.voicing.end(), [](int n) { return n != 0; }));
}

void PlacePad(LoopMix& mix, float beat, const Chord& chord, float beats, float gain) {
    for (std::size_t v = 0; v < VoiceCount(chord); ++v) {
        // Spreads the voices evenly from -0.45 to 0.45: four land at -0.45, -0.15, 0.15 and 0.45,
        // three at -0.45, 0 and 0.45. The max keeps a single voice from dividing by zero.
        const float pan =
            -0.45f + 0.9f * static_cast<float>(v) /
                         static_cast<float>(std::max<std::size_t>(VoiceCount(chord) - 1, 1));
        const Voice voice = v % 2 == 0 ? Voice::PadLeft : Voice::PadRight;
        mix.Place(beat, mix.Rendered(voice, chord.voicing[v], beats, 1.0f), gain, pan, 0.5f);
    }
}

void PlaceMelody(LoopMix& mix, int bar, std::span<const Note> notes, float gain, float pan) {
    for (const Note& note : notes) {
        // Notes on a whole beat are played harder than those between beats, which gives the tune
        // its pulse.
        const float velocity = note.beat == std::floor(note.beat) ? 0.9f : 0.75f;
        mix.Place(static_cast<float>(bar * kBeatsPerBar) + note.beat,
                  mix.Rendered(Voice::Vibraphone, note.midi, note.length, velocity), gain, pan,
                  0.45f);
    }
}

// --- the main menu ---------------------------------------------------------------------

constexpr std::array<Chord, 8> kMenuChords = {{
    {{53, 57, 60, 64}, 41, 48},  // Fmaj7
    {{57, 60, 64, 67}, 45, 52},  // Am7
    {{58, 62, 65, 69}, 46, 53},  // Bbmaj7
    {{60, 64, 67, 0}, 48, 55},   // C
    {{62, 65, 69, 72}, 50, 57},  // Dm7
    {{58, 62, 65, 69}, 46, 53},  // Bbmaj7
    {{55, 58, 62, 65}, 43, 50},  // Gm7
    {{60, 65, 67, 0}, 48, 55},   // Csus4
}};

// One inner list per bar, read with the same index as kMenuChords, so both tables must have the
// same number of bars. The table is built on the first call and shared from then on.
const std::vector<std::vector<Note>>& MenuMelody() {
    static const std::vector<std::vector<Note>> melody = {
        {{0.0f, 1.5f, 76}, {1.5f, 0.5f, 77}, {2.0f, 1.0f, 79}, {3.0f, 1.0f, 81}},
        {{0.0f, 2.0f, 79}, {2.0f, 2.0f, 76}},
        {{0.0f, 1.5f, 77}, {1.5f, 0.5f, 74}, {2.0f, 1.0f, 77}, {3.0f, 1.0f, 81}},
        {{0.0f, 3.0f, 79}},
        {{0.0f, 1.5f, 81}, {1.5f, 0.5f, 79}, {2.0f, 1.0f, 77}, {3.0f, 1.0f, 74}},
        {{0.0f, 1.0f, 77}, {1.0f, 1.0f, 74}, {2.0f, 2.0f, 72}},
        {{0.0f, 1.0f, 74}, {1.0f, 1.0f, 77}, {2.0f, 1.0f, 82}, {3.0f, 1.0f, 81}},
        {{0.0f, 2.0f, 79}},
    };
    return melody;
}

void MenuBar(LoopMix& mix, int bar, bool last) {
    const Chord& chord = kMenuChords[static_cast<std::size_t>(bar)];
    const auto at = [bar](float beat) { return static_cast<float>(bar * kBeatsPerBar) + beat; };
    // 4.1 beats reach just past the bar, so one chord melts into the next. In the last bar 2.5
    // beats take 1.875 s and the pad's release 0.9 s, so it is silent before the 3 s bar is over.
    PlacePad(mix, at(0.0f), chord, last ? 2.5f : 4.1f, 0.11f);

    // Broken chord on the piano, up and back down.
    static constexpr std::array<int, 8> kPattern = {0, 1, 2, 3, 4, 3, 2, 1};
    const std::size_t voices = VoiceCount(chord);
    for (int eighth = 0; eighth < (last ? 4 : 8); ++eighth) {
        const int step = kPattern[static_cast<std::size_t>(eighth)];
        // A step beyond the chord's voices becomes the lowest note an octave up. With four voices
        // that is step 4 alone; C has three, so steps 3 and 4 both give 72 and the top note sounds
        // three times in a row. Another octave is added when the note is placed.
        const int note = step < static_cast<int>(voices)
                             ? chord.voicing[static_cast<std::size_t>(step)]
                             : chord.voicing[0] + 12;
        const float velocity = eighth % 2 == 0 ? 0.55f : 0.4f;
        mix.Place(at(0.5f * static_cast<float>(eighth)),
                  mix.Rendered(Voice::Piano, note + 12, 0.45f, velocity), 0.2f, -0.3f, 0.35f);
    }

    // 1.8 of the 2 beats last 1.35 s, and the release ends at 1.43 s, just before the fifth enters
    // at 1.5 s.
    mix.Place(at(0.0f), mix.Rendered(Voice::Bass, chord.bass, 1.8f, 0.9f), 0.32f, 0.0f, 0.1f);
    if (!last) {
        mix.Place(at(2.0f), mix.Rendered(Voice::Bass, chord.fifth, 1.8f, 0.8f), 0.32f, 0.0f, 0.1f);
    }

    // Pitch and length are fixed at 0 for the kick, so its cache entries differ by velocity alone.
    mix.Place(at(0.0f), mix.Rendered(Voice::Kick, 0, 0.0f, 0.8f), 0.45f, 0.0f, 0.05f);
    // Bar and beat make each seed unique: bar 2 uses 9 and 11. The shaker counts from 1000, clear
    // of the snare's numbers.
    mix.Place(at(1.0f), Snare(0.5f, static_cast<std::uint32_t>(bar * 4 + 1)), 0.22f, 0.1f, 0.3f);
    if (!last) {
        mix.Place(at(2.5f), mix.Rendered(Voice::Kick, 0, 0.0f, 0.55f), 0.45f, 0.0f, 0.05f);
        mix.Place(at(3.0f), Snare(0.5f, static_cast<std::uint32_t>(bar * 4 + 3)), 0.22f, 0.1f,
                  0.3f);
    }
    // In the last bar the shaker stops after beat 1, so its noise is long gone at the loop point.
    for (int eighth = 0; eighth < (last ? 3 : 8); ++eighth) {
        const float velocity = eighth % 2 == 0 ? 0.5f : 0.8f;
        mix.Place(at(0.5f * static_cast<float>(eighth)),
                  Shaker(velocity, static_cast<std::uint32_t>(1000 + bar * 8 + eighth)), 0.1f,
                  0.35f, 0.1f);
    }
    PlaceMelody(mix, bar, MenuMelody()[static_cast<std::size_t>(bar)], 0.26f, 0.25f);
}

// --- the store -------------------------------------------------------------------------

constexpr Chord kC = {{60, 64, 67, 0}, 36, 43};
// The fifth may lie below the bass note, here 40 under 45, and then the line steps down instead of
// up.
constexpr Chord kAm = {{57, 60, 64, 0}, 45, 40};
constexpr Chord kF = {{57, 60, 65, 0}, 41, 48};
constexpr Chord kG = {{59, 62, 67, 0}, 43, 38};
constexpr Chord kEm = {{59, 64, 67, 0}, 40, 47};

// The number of chords sets the length of the loop, both for the mix and for StoreMusicFrames. A
// bar added here needs one in StoreMelody too.
constexpr std::array<Chord, 16> kStoreChords = {kC,  kAm, kF, kG, kC, kEm, kF, kG,
                                                kAm, kF,  kC, kG, kF, kG,  kC, kC};

// Indexed by bar alongside kStoreChords. The last bar holds a single short note, which leaves room
// for its ring to die away before the loop comes round.
const std::vector<std::vector<Note>>& StoreMelody() {
    static const std::vector<std::vector<Note>> melody = {
        {{0.0f, 1.0f, 76}, {1.0f, 0.5f, 79}, {1.5f, 0.5f, 76}, {2.0f, 1.0f, 72}, {3.0f, 1.0f, 74}},
        {{0.0f, 1.5f, 76}, {1.5f, 0.5f, 72}, {2.0f, 2.0f, 69}},
        {{0.0f, 1.0f, 69}, {1.0f, 0.5f, 72}, {1.5f, 0.5f, 77}, {2.0f, 1.0f, 81}, {3.0f, 1.0f, 79}},
        {{0.0f, 1.0f, 79}, {1.0f, 0.5f, 77}, {1.5f, 0.5f, 76}, {2.0f, 2.0f, 74}},
        {{0.0f, 1.0f, 76}, {1.0f, 0.5f, 79}, {1.5f, 0.5f, 76}, {2.0f, 1.0f, 84}, {3.0f, 1.0f, 83}},
        {{0.0f, 1.5f, 79}, {1.5f, 0.5f, 76}, {2.0f, 2.0f, 71}},
        {{0.0f, 1.0f, 72}, {1.0f, 1.0f, 77}, {2.0f, 1.0f, 81}, {3.0f, 1.0f, 84}},
        {{0.0f, 3.0f, 83}},
        {{0.0f, 1.5f, 84}, {1.5f, 0.5f, 83}, {2.0f, 1.0f, 81}, {3.0f, 1.0f, 76}},
        {{0.0f, 2.0f, 77}, {2.0f, 1.0f, 81}, {3.0f, 1.0f, 79}},
        {{0.0f, 1.0f, 76}, {1.0f, 1.0f, 79}, {2.0f, 2.0f, 72}},
        {{0.0f, 1.0f, 74}, {1.0f, 1.0f, 79}, {2.0f, 2.0f, 74}},
        {{0.0f, 1.0f, 81}, {1.0f, 0.5f, 79}, {1.5f, 0.5f, 77}, {2.0f, 2.0f, 72}},
        {{0.0f, 1.0f, 71}, {1.0f, 1.0f, 74}, {2.0f, 1.0f, 79}, {3.0f, 1.0f, 77}},
        {{0.0f, 3.0f, 76}},
        {{0.0f, 1.5f, 72}},
    };
    return melody;
}

void StoreBar(LoopMix& mix, int bar, bool last) {
    const Chord& chord = kStoreChords[static_cast<std::size_t>(bar)];
    const auto at = [bar](float beat) { return static_cast<float>(bar * kBeatsPerBar) + beat; };
    // The last chord takes 1.2 s plus 0.9 s of release, so it ends 0.3 s before the 2.4 s bar
    // does.
    PlacePad(mix, at(0.0f), chord, last ? 2.0f : 4.1f, 0.07f);

    // Light chords on the off-beats.
    for (int offbeat = 0; offbeat < (last ? 1 : 4); ++offbeat) {
        for (std::size_t v = 0; v < VoiceCount(chord); ++v) {
            mix.Place(at(0.5f + static_cast<float>(offbeat)),
                      mix.Rendered(Voice::Piano, chord.voicing[v] + 12, 0.3f, 0.45f), 0.09f, -0.35f,
                      0.3f);
        }
    }

    // A walking, bouncy bass: root, root, fifth, octave.
    const std::array<Note, 4> bassLine = {{{0.0f, 0.75f, chord.bass},
                                           {1.5f, 0.45f, chord.bass},
                                           {2.0f, 0.75f, chord.fifth},
                                           {3.5f, 0.45f, chord.bass + 12}}};
    // The last bar keeps only the first root, so no bass note sounds near the loop point.
    for (std::size_t i = 0; i < (last ? 1u : bassLine.size()); ++i) {
        const Note& note = bassLine[i];
        mix.Place(at(note.beat), mix.Rendered(Voice::Bass, note.midi, note.length, 0.9f), 0.34f,
                  0.0f, 0.08f);
    }

    mix.Place(at(0.0f), mix.Rendered(Voice::Kick, 0, 0.0f, 0.85f), 0.45f, 0.0f, 0.05f);
    // Past the opening kick the last bar has no drums at all.
    if (!last) {
        mix.Place(at(1.0f), Snare(0.55f, static_cast<std::uint32_t>(bar * 4 + 1)), 0.24f, 0.1f,
                  0.3f);
        mix.Place(at(2.0f), mix.Rendered(Voice::Kick, 0, 0.0f, 0.7f), 0.45f, 0.0f, 0.05f);
        mix.Place(at(3.0f), Snare(0.55f, static_cast<std::uint32_t>(bar * 4 + 3)), 0.24f, 0.1f,
                  0.3f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Soft hats, accented on the off-beats; every other bar opens on its last eighth.
            const bool open = eighth == 7 && bar % 2 == 1;
            // An open hat is struck more softly than the other off-beats, 0.4 instead of 0.7,
            // since it rings much longer. The last bar is odd but never gets here, so its open hat
            // is left out.
            const float velocity = open ? 0.4f : (eighth % 2 == 1 ? 0.7f : 0.4f);
            mix.Place(at(0.5f * static_cast<float>(eighth)),
                      HiHat(velocity, open, static_cast<std::uint32_t>(2000 + bar * 8 + eighth)),
                      0.055f, 0.3f, 0.1f);
        }
    }
    PlaceMelody(mix, bar, StoreMelody()[static_cast<std::size_t>(bar)], 0.24f, 0.25f);
}

}  // namespace

// The flag passed with bar 7, the last of eight, selects the thinned ending.
StereoSignal MenuMusic() {
    LoopMix mix(kMenuBeatsPerMinute, static_cast<int>(kMenuChords.size()));
    for (int bar = 0; bar < static_cast<int>(kMenuChords.size()); ++bar) {
        MenuBar(mix, bar, bar + 1 == static_cast<int>(kMenuChords.size()));
    }
    return mix.Finish(0.8f, 0.22f, 0.7f);
}

StereoSignal StoreMusic() {
    LoopMix mix(kStoreBeatsPerMinute, static_cast<int>(kStoreChords.size()));
    for (int bar = 0; bar < static_cast<int>(kStoreChords.size()); ++bar) {
        StoreBar(mix, bar, bar + 1 == static_cast<int>(kStoreChords.size()));
    }
    return mix.Finish(0.75f, 0.2f, 0.7f);
}

// Equals the length of each channel MenuMusic returns, because LoopMix sizes its buffers with the
// same call and turning the loop does not change their size.
std::size_t MenuMusicFrames() {
    return LoopFrames(kMenuBeatsPerMinute, static_cast<int>(kMenuChords.size()));
}

std::size_t StoreMusicFrames() {
    return LoopFrames(kStoreBeatsPerMinute, static_cast<int>(kStoreChords.size()));
}

}  // namespace game::synth
