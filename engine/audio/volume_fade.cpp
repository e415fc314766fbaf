/*
 * Blends linearly from the volume read at construction, so each Advance overwrites whatever else
 * set the source's volume meanwhile.
 */
#include "engine/audio/volume_fade.h"

#include <algorithm>
#include <cmath>

namespace engine {

VolumeFade::VolumeFade(const AudioSource& source, float target, float duration)
    : from(source.Volume()),
      to(std::isnan(target) ? 0.0f : std::clamp(target, 0.0f, 1.0f)),
      duration(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f) {}

bool VolumeFade::Advance(AudioSource& source, float dt) {
    if (std::isfinite(dt) && dt > 0.0f) {
        elapsed = std::min(elapsed + dt, duration);
    }
    // Zero duration counts as finished, which avoids dividing 0 by 0.
    const float progress = duration > 0.0f ? elapsed / duration : 1.0f;
    source.SetVolume(from + (to - from) * progress);
    return progress >= 1.0f;
}

}  // namespace engine
