// One 60 Hz frame of 32 playing sources: the device's Update plus OpenAL mixing the
// frame through the loopback device (what the sound thread would do on a real device).
#include <cmath>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_device.h"

namespace {

// Times one 1/60 s frame of 32 looping sources in two set-ups: a loopback device, from which the
// loop pulls the mixed samples itself, and a null device, where Update is the only timed call. In
// both, sources are created, given clips and started before the timed loop, so synthesizing the
// tones stays out of the figures. The loopback run also moves the sources in each iteration, so
// its time includes the position changes.
constexpr int kRate = 48000;
// 48000 / 60 = 800 exactly, so a rendered block lasts as long as the step given to Update.
constexpr int kFramesPerUpdate = kRate / 60;

// Makes one second of mono sine. A whole number of hertz ends on a whole cycle, so the loop has no
// jump at its seam. At amplitude 0.02 the plain sum of 32 tones peaks at 0.64 at most, below full
// scale.
std::shared_ptr<const engine::AudioClip> Tone(float frequency) {
    std::vector<float> samples(kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.02f * std::sin(2.0f * std::numbers::pi_v<float> * frequency *
                                      static_cast<float>(i) / kRate);
    }
    return engine::AudioClip::FromFloat("tone", 1, kRate, std::move(samples)).clip;
}

void BM_MixThirtyTwoSourcesForOneFrame(benchmark::State& state) {
    const bool spatial = state.range(0) != 0;
    engine::AudioDevice device = engine::AudioDevice::OpenLoopback(
        engine::AudioDeviceSettings{.maxVoices = 32, .loopbackSampleRate = kRate});
    if (device.Output() != engine::AudioOutput::Loopback) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    std::vector<engine::AudioSource> sources;
    for (int i = 0; i < 32; ++i) {
        // The reference holds only until the next emplace_back, which may move the vector's
        // elements.
        engine::AudioSource& source = sources.emplace_back(device.CreateSource());
        source.SetClip(Tone(200.0f + 20.0f * static_cast<float>(i)));
        source.SetLoop(true);
        source.SetSpatialBlend(spatial ? 1.0f : 0.0f);
        source.SetMaxDistance(50.0f);
        source.Play();
    }
    // Two samples per frame: 2 * 800 = 1600 floats.
    std::vector<float> buffer(2 * kFramesPerUpdate);
    float angle = 0.0f;
    for (auto _ : state) {
        // Sources move every frame, as cars and customers do.
        angle += 0.01f;
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Sources sit one radian apart on a circle of radius 10, well under the maximum
            // distance of 50.
            const float a = angle + static_cast<float>(i);
            sources[i].SetPosition({10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)});
        }
        device.Update(1.0f / 60.0f);
        benchmark::DoNotOptimize(device.Render(buffer));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = device.VoicesInUse();
}
BENCHMARK(BM_MixThirtyTwoSourcesForOneFrame)->Arg(0)->Arg(1)->ArgName("spatial");

void BM_UpdateThirtyTwoSourcesWithoutOutput(benchmark::State& state) {
    engine::AudioDevice device = engine::AudioDevice::OpenNull();
    std::vector<engine::AudioSource> sources;
    const auto clip = Tone(440.0f);
    for (int i = 0; i < 32; ++i) {
        engine::AudioSource& source = sources.emplace_back(device.CreateSource());
        source.SetClip(clip);
        source.SetLoop(true);
        source.SetSpatialBlend(1.0f);
        source.Play();
    }
    for (auto _ : state) {
        device.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_UpdateThirtyTwoSourcesWithoutOutput);

}  // namespace
