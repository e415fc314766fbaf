#include "engine/tween/value_track.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"

namespace engine {
namespace {

glm::quat Normalised(const glm::quat& rotation) {
    const float length = glm::length(rotation);
    // A getter may hand back garbage; an unusable rotation reads as none.
    if (!(length > 1e-6f) || !std::isfinite(length))
        return glm::quat(1, 0, 0, 0);
    return rotation / length;
}

}  // namespace

void ValueTrack::CaptureStart() {
    if (get)
        start = get();
    if (kind == Kind::Rotation)
        MeasureTurn();
}

void ValueTrack::MakeFrom() {
    const glm::vec4 current = get ? get() : start;
    if (kind == Kind::RotationBy) {
        // Turned by the angles already, and back by them on the way.
        start = Pack(Unpack(current) * EulerToQuat(glm::vec3(end)));
        end = -end;
    } else {
        start = end;
        end = current;
    }
    if (kind == Kind::Rotation)
        MeasureTurn();
    if (set)
        set(start);
}

void ValueTrack::Apply(const double progress) const {
    if (!set)
        return;
    switch (kind) {
        case Kind::Lerp:
            set(LerpAt(progress));
            return;
        case Kind::Jump: {
            glm::vec4 value = LerpAt(progress);
            value.y += HopAt(progress);
            set(value);
            return;
        }
        case Kind::Rotation:
            set(Pack(RotationAt(progress)));
            return;
        case Kind::RotationBy: {
            const glm::vec3 degrees = glm::vec3(end) * static_cast<float>(progress);
            set(Pack(Normalised(Unpack(start) * EulerToQuat(degrees))));
            return;
        }
    }
}

glm::vec4 ValueTrack::LerpAt(const double progress) const {
    // The ends are returned as given, so that a finished tween sits exactly on them.
    if (progress == 0.0)
        return start;
    if (progress == 1.0)
        return end;
    return start + (end - start) * static_cast<float>(progress);
}

float ValueTrack::HopAt(const double progress) const {
    // Hops follow the progress within the cycle; each is a parabola of the full height.
    const double within = progress - std::floor(progress);
    const double phase = within * std::max(jumpCount, 1);
    const double f = phase - std::floor(phase);
    return static_cast<float>(4.0 * jumpHeight * f * (1.0 - f));
}

glm::quat ValueTrack::RotationAt(const double progress) const {
    if (progress == 0.0)
        return Unpack(start);
    if (progress == 1.0)
        return Unpack(end);
    const float angle = turnAngle * static_cast<float>(progress);
    return Normalised(glm::angleAxis(angle, turnAxis) * Normalised(Unpack(start)));
}

void ValueTrack::MeasureTurn() {
    glm::quat turn = Normalised(Unpack(end)) * glm::conjugate(Normalised(Unpack(start)));
    if (turn.w < 0.0f)
        turn = -turn;  // q and -q are the same rotation; take the short way
    const float halfSine = glm::length(glm::vec3(turn.x, turn.y, turn.z));
    turnAngle = 2.0f * std::atan2(halfSine, turn.w);
    turnAxis = halfSine > 1e-7f ? glm::vec3(turn.x, turn.y, turn.z) / halfSine
                                : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace engine
