// ValueTrack: what one tween animates — how to read and write the value, and how to get
// from its start to its end. Values travel as a vec4 (a float in x, a vec2 in xy, a
// vec3 in xyz, a quaternion as x, y, z, w). The factories in value_tweens.h and
// transform_tweens.h build tracks; TweenManager::Create runs them.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct ValueTrack {
    enum class Kind : std::uint8_t {
        Lerp,        // straight from start to end, component by component
        Rotation,    // quaternion, the shortest way from start to end
        RotationBy,  // quaternion start turned by Euler angles `end.xyz` [degrees] about its own
                     // axes
        Jump,        // Lerp of xyz with parabolic hops upwards (+y) on the way
    };

    Kind kind = Kind::Lerp;
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
    glm::vec4 start{0.0f};
    glm::vec4 end{0.0f};
    float jumpHeight = 0.0f;  // [units; negative dips]
    int jumpCount = 1;        // [>= 1]

    // Reads the start from the target (when the tween starts).
    void CaptureStart();
    // Swaps the ends: the given end becomes the start, the current value the end; the
    // start is applied at once.
    void MakeFrom();
    // Writes the value at this progress [0 start, 1 end; k + f in cycle k of an
    // incremental loop].
    void Apply(double progress) const;

    static glm::vec4 Pack(const glm::quat& rotation) {
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    static glm::quat Unpack(const glm::vec4& value) {
        return glm::quat(value.w, value.x, value.y, value.z);
    }

private:
    glm::vec4 LerpAt(double progress) const;
    float HopAt(double progress) const;
    glm::quat RotationAt(double progress) const;
    void MeasureTurn();

    glm::vec3 turnAxis{0.0f, 1.0f, 0.0f};
    float turnAngle = 0.0f;  // [radians]
};

}  // namespace engine
