/*
 * Holds the recipes for the game's sounds. Each starts an empty signal, layers thumps, rustles,
 * strikes and noise at chosen start times, and hands the mix to a last step that sets its level
 * and fades its ends. Gains inside a recipe therefore only balance its layers against each other;
 * loudness is the number given at the end. The engine loop is the exception: it fills a buffer of
 * fixed length and skips the fades, which would be heard at every repeat. Noise seeds are fixed,
 * and layers use different ones so that their hiss does not line up.
 */
#include "game/content/synth_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/synth_filter.h"

namespace game::synth {

namespace {

constexpr float kEffectRate = static_cast<float>(kSampleRate);

// Every effect ends here: scaled to its level, and eased in and out over a few
// milliseconds in case a partial did not quite reach silence.
Signal Finish(Signal signal, float level) {
    // Scaling comes before the fades, so level is an upper limit: if the loudest sample lies
    // within a fade, the final peak is lower.
    Normalize(signal, level);
    // At most 44 frames in and 441 out, about 1 ms and 10 ms. The limit of a quarter of the signal
    // keeps the two from meeting in a very short sound, and an empty one skips both loops.
    const std::size_t fadeIn = std::min<std::size_t>(signal.size() / 4, kSampleRate / 1000);
    const std::size_t fadeOut = std::min<std::size_t>(signal.size() / 4, kSampleRate / 100);
    for (std::size_t i = 0; i < fadeIn; ++i) {
        signal[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        // Counts back from the end, so the very last sample is multiplied by zero.
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    }
    return signal;
}

// Envelope for something struck: it starts to die away as soon as the short attack is over.
// Callers mostly need to choose just the decay.
Envelope Hit(float decay, float attack = 0.002f, float release = 0.02f) {
    return Envelope{.attack = attack, .decay = decay, .release = release};
}

// A low, soft knock: cardboard, a door, a foot.
void AddThump(Signal& out, float start, float from, float to, float decay, float gain) {
    // Five time constants bring the level below 1 percent, and the release covers the last fifth.
    // The glide spans the whole length: 150 to 95 Hz with a decay of 0.035 s lasts 0.175 s and has
    // come down to about 137 Hz after the first time constant.
    AddTone(out, Tone{.start = start,
                      .length = decay * 5.0f,
                      .frequency = from,
                      .endFrequency = to,
                      .gain = gain,
                      .envelope = Hit(decay, 0.002f, decay)});
}

void AddRustle(Signal& out, float start, float cutoff, float decay, float gain, std::uint32_t seed,
               float q = 0.8f) {
    // Lasts five time constants, as a thump does. endCutoff stays at its default of 0, so the band
    // does not move.
    AddNoise(out, NoiseBurst{.start = start,
                             .length = decay * 5.0f,
                             .gain = gain,
                             .envelope = Hit(decay, 0.003f, decay),
                             .filter = Filter::BandPass,
                             .cutoff = cutoff,
                             .q = q,
                             .seed = seed});
}

// Small metal or glass: inharmonic partials that ring briefly.
constexpr std::array<Mode, 4> kCoinModes = {{
    {1.0f, 1.0f, 0.12f},
    {2.32f, 0.55f, 0.08f},
    {3.87f, 0.25f, 0.04f},
    {5.14f, 0.1f, 0.025f},
}};

// A small bell: a strong fundamental with the hum and tierce of a cast bell.
constexpr std::array<Mode, 5> kBellModes = {{
    {1.0f, 1.0f, 0.7f},
    {0.5f, 0.25f, 0.9f},
    {1.19f, 0.3f, 0.5f},
    {2.0f, 0.3f, 0.35f},
    {2.66f, 0.12f, 0.2f},
}};

// The coins that settle under the register's bell: only their lower partials, so that
// they glint without a whistle.
constexpr std::array<Mode, 2> kSmallCoinModes = {{
    {1.0f, 1.0f, 0.08f},
    {2.32f, 0.4f, 0.05f},
}};

// Each row is ratio, gain and decay. Higher partials are weaker and die sooner, so a note starts
// bright and ends as nearly a plain sine.
constexpr std::array<Mode, 3> kMalletModes = {{
    {1.0f, 1.0f, 0.45f},
    {3.0f, 0.12f, 0.12f},
    {4.0f, 0.08f, 0.08f},
}};

// A hammer on wood and nails: a hard knock with a short ring.
constexpr std::array<Mode, 3> kKnockModes = {{
    {1.0f, 1.0f, 0.05f},
    {2.71f, 0.45f, 0.03f},
    {5.2f, 0.25f, 0.018f},
}};

// An electric motor's hum with its air: a door drive.
void AddDoorMotor(Signal& out, float from, float to, float length, std::uint32_t seed) {
    // No decay is set, so the hum holds its level between the long attack and release. All three
    // layers start at 0 and share one length, so they swell and fade as one sound.
    AddTone(out, Tone{.length = length,
                      .frequency = from,
                      .endFrequency = to,
                      .gain = 0.5f,
                      .envelope = {.attack = 0.2f, .release = 0.3f},
                      .wave = Wave::Warm});
    // Both ends are tripled, so the glide ratio is the same and this tone stays at exactly three
    // times the hum: 115 to 160 Hz goes with 345 to 480 Hz.
    AddTone(out, Tone{.length = length,
                      .frequency = from * 3.0f,
                      .endFrequency = to * 3.0f,
                      .gain = 0.08f,
                      .envelope = {.attack = 0.25f, .release = 0.3f}});
    // The air sweeps upwards whichever way the motor's pitch goes.
    AddNoise(out, NoiseBurst{.length = length,
                             .gain = 0.2f,
                             .envelope = {.attack = 0.3f, .release = 0.35f},
                             .filter = Filter::BandPass,
                             .cutoff = 700.0f,
                             .endCutoff = 1000.0f,
                             .q = 0.8f,
                             .seed = seed});
}

}  // namespace

// A dull thump and a low rustle start together; a higher, weaker rustle follows 45 ms later as a
// second touch.
Signal PickSound() {
    Signal s;
    AddThump(s, 0.0f, 150.0f, 95.0f, 0.035f, 0.6f);
    AddRustle(s, 0.0f, 900.0f, 0.03f, 0.7f, 11);
    AddRustle(s, 0.045f, 2400.0f, 0.025f, 0.3f, 12, 1.0f);
    return Finish(std::move(s), 0.5f);
}

Signal ThrowSound() {
    Signal s;
    // Attack and release take 0.32 s of the 0.34 s, so this is almost all swell and fade. The band
    // rises with it, passing about 820 Hz halfway, since the sweep is exponential.
    AddNoise(s, NoiseBurst{.length = 0.34f,
                           .gain = 1.0f,
                           .envelope = {.attack = 0.14f, .release = 0.18f},
                           .filter = Filter::BandPass,
                           .cutoff = 450.0f,
                           .endCutoff = 1500.0f,
                           .q = 1.4f,
                           .seed = 21});
    return Finish(std::move(s), 0.45f);
}

Signal ImpactSound() {
    Signal s;
    // The thump lasts 0.3 s and outlives the other layers, so it sets the length. The noise and
    // the short rustle only give the blow its edge.
    AddThump(s, 0.0f, 115.0f, 58.0f, 0.06f, 1.0f);
    AddNoise(s, NoiseBurst{.length = 0.2f,
                           .gain = 0.6f,
                           .envelope = Hit(0.035f),
                           .filter = Filter::LowPass,
                           .cutoff = 700.0f,
                           .seed = 31});
    AddRustle(s, 0.0f, 1800.0f, 0.01f, 0.2f, 32);
    return Finish(std::move(s), 0.7f);
}

Signal DrawSound() {
    Signal s;
    // A soft slide with a light tock as it comes to rest: heard for every product shelved.
    AddNoise(s, NoiseBurst{.length = 0.16f,
                           .gain = 0.6f,
                           .envelope = {.attack = 0.015f, .decay = 0.045f, .release = 0.05f},
                           .filter = Filter::BandPass,
                           .cutoff = 1900.0f,
                           .endCutoff = 1200.0f,
                           .q = 0.7f,
                           .seed = 41});
    AddRustle(s, 0.0f, 1100.0f, 0.025f, 0.35f, 42);
    // At 60 ms the slide has had its 15 ms attack and one 45 ms time constant, so it is down to
    // about 37 percent and leaves room for the tock.
    AddTone(s, Tone{.start = 0.06f,
                    .length = 0.06f,
                    .frequency = 620.0f,
                    .gain = 0.25f,
                    .envelope = Hit(0.012f, 0.001f, 0.02f)});
    return Finish(std::move(s), 0.45f);
}

Signal FlipSound() {
    Signal s;
    AddNoise(s, NoiseBurst{.length = 0.12f,
                           .gain = 0.6f,
                           .envelope = Hit(0.02f),
                           .filter = Filter::LowPass,
                           .cutoff = 1600.0f,
                           .seed = 51});
    // The second slap is weaker and duller than the first. Its start must match that of the thump
    // below, or the two split into separate knocks.
    AddNoise(s, NoiseBurst{.start = 0.055f,
                           .length = 0.1f,
                           .gain = 0.45f,
                           .envelope = Hit(0.018f),
                           .filter = Filter::LowPass,
                           .cutoff = 1300.0f,
                           .seed = 52});
    AddThump(s, 0.055f, 190.0f, 130.0f, 0.025f, 0.35f);
    return Finish(std::move(s), 0.45f);
}

Signal ScannerSound() {
    Signal s;
    // Without a decay the beep stays at full level from 5 ms until the release begins at 105 ms.
    const Envelope flat{.attack = 0.005f, .release = 0.025f};
    AddTone(s, Tone{.length = 0.13f, .frequency = 1480.0f, .gain = 1.0f, .envelope = flat});
    // Twice the frequency on the same envelope, so it blends in as an overtone rather than a
    // second note. Unlike Wave::Warm, this adds no third harmonic.
    AddTone(s, Tone{.length = 0.13f, .frequency = 2960.0f, .gain = 0.12f, .envelope = flat});
    return Finish(std::move(s), 0.4f);
}

Signal BeepSound() {
    Signal s;
    // The decay is longer than the note, so it only tilts the level: about 65 percent is left when
    // the release starts at 55 ms.
    AddTone(s, Tone{.length = 0.08f,
                    .frequency = 1046.5f,
                    .gain = 1.0f,
                    .envelope = {.attack = 0.004f, .decay = 0.12f, .release = 0.025f},
                    .wave = Wave::Warm});
    return Finish(std::move(s), 0.35f);
}

Signal CoinSound() {
    Signal s;
    AddStrike(s, Strike{.length = 0.4f, .frequency = 1950.0f, .gain = 1.0f}, kCoinModes);
    // A second, weaker hit about 1.2 times higher. The first is still ringing, so the two overlap.
    AddStrike(s, Strike{.start = 0.075f, .length = 0.35f, .frequency = 2380.0f, .gain = 0.7f},
              kCoinModes);
    // Rustles of 30 ms mark the contacts. Their starts repeat those of the two strikes and must
    // move with them.
    AddRustle(s, 0.0f, 5000.0f, 0.006f, 0.15f, 71);
    AddRustle(s, 0.075f, 5000.0f, 0.006f, 0.1f, 72);
    return Finish(std::move(s), 0.42f);
}

Signal KachingSound() {
    Signal s;
    // The drawer's latch, then the bell, with the coins settling under it.
    AddRustle(s, 0.0f, 2800.0f, 0.012f, 0.45f, 81);
    AddThump(s, 0.0f, 220.0f, 160.0f, 0.02f, 0.3f);
    // Both bells start together, with pitches close to 3 to 2, so they fuse into one bright chord.
    // This one ends last, at 0.92 s.
    AddStrike(s, Strike{.start = 0.07f, .length = 0.85f, .frequency = 1318.5f, .gain = 0.8f},
              kBellModes);
    AddStrike(s, Strike{.start = 0.07f, .length = 0.75f, .frequency = 1975.5f, .gain = 0.35f},
              kBellModes);
    const std::array<float, 3> coins = {0.12f, 0.19f, 0.27f};
    // Three faint hits at 2500, 2800 and 3100 Hz, each starting while the bells still ring.
    for (std::size_t i = 0; i < coins.size(); ++i) {
        AddStrike(s,
                  Strike{.start = coins[i],
                         .length = 0.25f,
                         .frequency = 2500.0f + 300.0f * static_cast<float>(i),
                         .gain = 0.12f},
                  kSmallCoinModes);
    }
    return Finish(std::move(s), 0.62f);
}

Signal DoorOpenSound() {
    Signal s;
    // The seal letting go with a soft suck, then a bottle touching another.
    AddNoise(s, NoiseBurst{.length = 0.45f,
                           .gain = 0.8f,
                           .envelope = {.attack = 0.025f, .decay = 0.1f, .release = 0.1f},
                           .filter = Filter::LowPass,
                           .cutoff = 450.0f,
                           .endCutoff = 250.0f,
                           .seed = 91});
    // Here the thump glides upwards, where the others in these recipes fall: a release rather than
    // a blow.
    AddThump(s, 0.01f, 75.0f, 95.0f, 0.08f, 0.45f);
    // The coin partials serve as glass here; the gain of 0.08 keeps them in the background.
    AddStrike(s, Strike{.start = 0.17f, .length = 0.3f, .frequency = 2450.0f, .gain = 0.08f},
              kCoinModes);
    return Finish(std::move(s), 0.5f);
}

Signal DoorCloseSound() {
    Signal s;
    // The thump carries this sound and, at 0.375 s, sets its length. The layers below add the
    // slap, some air and a faint clink 35 ms in.
    AddThump(s, 0.0f, 95.0f, 55.0f, 0.075f, 1.0f);
    AddNoise(s, NoiseBurst{.length = 0.25f,
                           .gain = 0.5f,
                           .envelope = Hit(0.045f),
                           .filter = Filter::LowPass,
                           .cutoff = 550.0f,
                           .seed = 101});
    AddRustle(s, 0.02f, 800.0f, 0.06f, 0.2f, 102);
    AddStrike(s, Strike{.start = 0.035f, .length = 0.3f, .frequency = 2300.0f, .gain = 0.07f},
              kCoinModes);
    return Finish(std::move(s), 0.6f);
}

Signal SlidingDoorSound() {
    Signal s;
    // Rollers along the rail, then the lid meeting its stop.
    AddNoise(s, NoiseBurst{.length = 0.6f,
                           .gain = 0.7f,
                           .envelope = {.attack = 0.06f, .release = 0.15f},
                           .filter = Filter::BandPass,
                           .cutoff = 650.0f,
                           .endCutoff = 800.0f,
                           .q = 1.8f,
                           .seed = 111});
    // Must run before the thump and the stop noise are added, as it changes everything already in
    // s. The factor swings between 0.5 and 1, 31 times a second, and turns even noise into
    // rolling.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kEffectRate;
        s[i] *= 0.75f + 0.25f * FastSine(31.0 * t);
    }
    // The lid stops at 0.55 s, while the rolling is in its release, which runs from 0.45 to 0.6 s.
    // The noise below has the same start.
    AddThump(s, 0.55f, 140.0f, 95.0f, 0.035f, 0.5f);
    AddNoise(s, NoiseBurst{.start = 0.55f,
                           .length = 0.12f,
                           .gain = 0.25f,
                           .envelope = Hit(0.025f),
                           .filter = Filter::LowPass,
                           .cutoff = 900.0f,
                           .seed = 112});
    return Finish(std::move(s), 0.45f);
}

Signal EntranceOpenSound() {
    Signal s;
    // The pitch rises as the motor opens the door; closing runs it the other way.
    AddDoorMotor(s, 115.0f, 160.0f, 1.1f, 121);
    return Finish(std::move(s), 0.35f);
}

Signal EntranceCloseSound() {
    Signal s;
    AddDoorMotor(s, 160.0f, 112.0f, 1.05f, 131);
    // Lands at 0.95 s, inside the motor's release, which began at 0.75 s, so the door is heard to
    // stop as the hum dies.
    AddThump(s, 0.95f, 120.0f, 80.0f, 0.05f, 0.5f);
    return Finish(std::move(s), 0.35f);
}

Signal ClickSound() {
    Signal s;
    // With a decay of 8 ms this is over before it is heard as a note; the rustle adds a 15 ms tick
    // on top.
    AddTone(s, Tone{.length = 0.04f,
                    .frequency = 1250.0f,
                    .gain = 1.0f,
                    .envelope = Hit(0.008f, 0.001f, 0.01f)});
    AddRustle(s, 0.0f, 3800.0f, 0.003f, 0.3f, 141, 1.2f);
    return Finish(std::move(s), 0.3f);
}

Signal TrashCanSound() {
    Signal s;
    // A high q leaves only a narrow band around 340 Hz, so the noise takes on a hollow pitch of
    // its own.
    AddNoise(s, NoiseBurst{.length = 0.3f,
                           .gain = 1.0f,
                           .envelope = Hit(0.06f),
                           .filter = Filter::BandPass,
                           .cutoff = 340.0f,
                           .q = 3.0f,
                           .seed = 151});
    AddThump(s, 0.0f, 210.0f, 140.0f, 0.045f, 0.45f);
    // Two rustles, the second weaker, lower and shorter, sound like the contents settling after
    // the hit.
    AddRustle(s, 0.05f, 1900.0f, 0.02f, 0.25f, 152);
    AddRustle(s, 0.115f, 1600.0f, 0.018f, 0.15f, 153);
    return Finish(std::move(s), 0.55f);
}

Signal LevelUpSound() {
    Signal s;
    const std::array<float, 4> arpeggio = {523.25f, 659.25f, 783.99f, 1046.5f};  // C E G C
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        // The notes start 0.09 s apart. The last is louder and rings for a full second, while the
        // others are cut at 0.5 s.
        const bool last = i + 1 == arpeggio.size();
        AddStrike(s,
                  Strike{.start = 0.09f * static_cast<float>(i),
                         .length = last ? 1.0f : 0.5f,
                         .frequency = arpeggio[i],
                         .gain = last ? 0.9f : 0.7f,
                         .attack = 0.003f},
                  kMalletModes);
    }
    // A soft chord under the top note.
    for (const float frequency : {523.25f, 659.25f, 783.99f}) {
        // Starts with the fourth note, at 3 times 0.09 s; change the spacing above and this start
        // must follow. The slow attack keeps it from masking that note's strike.
        AddTone(s, Tone{.start = 0.27f,
                        .length = 0.9f,
                        .frequency = frequency,
                        .gain = 0.12f,
                        .envelope = {.attack = 0.08f, .decay = 0.5f, .release = 0.3f},
                        .wave = Wave::Warm});
    }
    return Finish(std::move(s), 0.55f);
}

Signal ConstructionSound() {
    Signal s;
    for (int i = 0; i < 3; ++i) {
        // Three blows at 0, 0.22 and 0.44 s. Strike, thump and rustle share the start so that they
        // are heard as one, and the ring drops from 880 to 840 to 800 Hz.
        const float start = 0.22f * static_cast<float>(i);
        AddStrike(s,
                  Strike{.start = start,
                         .length = 0.2f,
                         .frequency = 880.0f - 40.0f * static_cast<float>(i),
                         .gain = 0.8f},
                  kKnockModes);
        AddThump(s, start, 160.0f, 110.0f, 0.03f, 0.5f);
        AddRustle(s, start, 2500.0f, 0.008f, 0.3f, static_cast<std::uint32_t>(161 + i));
    }
    // A few turns of a ratchet.
    for (int i = 0; i < 6; ++i) {
        // The ticks start once the last knock's ring has ended at 0.64 s. Each lasts 5 times 0.006
        // s, which equals the spacing, so they follow one another without overlapping.
        AddRustle(s, 0.68f + 0.03f * static_cast<float>(i), 3200.0f, 0.006f, 0.22f,
                  static_cast<std::uint32_t>(171 + i), 2.0f);
    }
    return Finish(std::move(s), 0.55f);
}

Signal BellSound() {
    Signal s;
    AddStrike(s, Strike{.length = 1.0f, .frequency = 1318.5f, .gain = 1.0f, .attack = 0.002f},
              kBellModes);
    // The second, lower note comes in while the first still rings, and the whole lasts 1.42 s.
    AddStrike(
        s,
        Strike{
            .start = 0.32f, .length = 1.1f, .frequency = 1046.5f, .gain = 0.9f, .attack = 0.002f},
        kBellModes);
    return Finish(std::move(s), 0.5f);
}

Signal FootstepSound(int variant) {
    // Variants outside the range take the nearest valid one.
    const int v = std::clamp(variant, 0, kFootstepVariants - 1);
    // Runs from 0 for the first variant to 1 for the last, so there must be at least two variants
    // to divide by. It moves the heel's cutoff from 650 to 900 Hz and the toe's delay from 45 to
    // 55 ms.
    const float shade = static_cast<float>(v) / static_cast<float>(kFootstepVariants - 1);
    Signal s;
    // Heel, then toe.
    AddNoise(s, NoiseBurst{.length = 0.1f,
                           .gain = 0.8f,
                           .envelope = Hit(0.02f),
                           .filter = Filter::LowPass,
                           .cutoff = 650.0f + 250.0f * shade,
                           .seed = static_cast<std::uint32_t>(181 + v)});
    AddThump(s, 0.0f, 105.0f - 10.0f * shade, 70.0f, 0.022f, 0.5f);
    AddNoise(s, NoiseBurst{.start = 0.045f + 0.01f * shade,
                           .length = 0.08f,
                           .gain = 0.35f,
                           .envelope = Hit(0.015f),
                           .filter = Filter::BandPass,
                           .cutoff = 1500.0f + 400.0f * shade,
                           .seed = static_cast<std::uint32_t>(191 + v)});
    return Finish(std::move(s), 0.4f);
}

Signal CarEngineLoop() {
    // Two seconds hold whole cycles of every partial (44 Hz firing), so the loop is
    // seamless; the noise is filtered round the loop twice for the same reason.
    constexpr std::size_t kFrames = 2 * kSampleRate;
    // Two seconds hold 88 cycles of this and 880 of the tenth harmonic. Another value must be a
    // multiple of 0.5 Hz, or the ends of the loop no longer meet.
    constexpr double kFiring = 44.0;
    Signal s(kFrames, 0.0f);
    Noise phases(201);
    for (int harmonic = 1; harmonic <= 10; ++harmonic) {
        // Next gives -1 to 1, so the phase falls between 0 and 1 cycle. Scattered phases keep the
        // partials from all starting at zero together and piling up into one sharp pulse.
        SineOscillator partial(kFiring * harmonic, 0.5 + 0.5 * phases.Next());
        // Falls off as 1/n, with even harmonics cut further: the second gets 0.35, close to the
        // third's 0.33.
        const float gain = 1.0f / static_cast<float>(harmonic) * (harmonic % 2 == 0 ? 0.7f : 1.0f);
        for (float& sample : s) {
            sample += gain * partial.Next();
        }
    }
    // The raw noise is kept because both passes must filter the same samples.
    Signal rumble(kFrames);
    Noise noise(202);
    for (float& sample : rumble) {
        sample = noise.Next();
    }
    Biquad band(Biquad::Kind::BandPass, 260.0f, 0.9f, kSampleRate);
    // The first pass only brings the filter to the state it has at the end of the loop. The second
    // starts from there, so its first sample carries on from its last.
    for (int pass = 0; pass < 2; ++pass) {
        SineOscillator firing(kFiring);
        for (std::size_t i = 0; i < kFrames; ++i) {
            // The noise swells between 0.2 and 1 once per firing, which ties the rumble to the
            // engine's beat.
            const float pulse = 0.6f + 0.4f * firing.Next();
            const float filtered = band.Process(rumble[i]);
            if (pass == 1) {
                s[i] += 0.9f * pulse * filtered;
            }
        }
    }
    OnePoleLowPass warm(900.0f, kSampleRate);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < kFrames; ++i) {
            const float y = warm.Process(s[i]);
            // The first pass must leave s alone; writing to it would make the second filter
            // samples that were filtered already.
            if (pass == 1) {
                s[i] = y;
            }
        }
    }
    // Looks through the first 882 frames, 20 ms, for the sample nearest zero, so that playback
    // starts without a click.
    const std::size_t start = QuietestNear(s, 0, kSampleRate / 50);
    // Samples moved from the front to the back still follow on, because the signal is already
    // circular. Rotating any earlier would shift s against the noise and the firing pulse.
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start), s.end());
    Normalize(s, 0.6f);
    return s;
}

}  // namespace game::synth
