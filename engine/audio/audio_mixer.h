// AudioMixer: a tree of groups, each with a volume in decibels, that sources send their
// output to. Exposed parameters give a group's volume a name the settings can set
// ("BGM Volume"). At -80 dB or below a group is silent; gains multiply down the tree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A group of one mixer; stays valid for the mixer's life (groups are never removed).
struct AudioMixerGroupId {
    std::uint16_t index = 0;

    bool operator==(const AudioMixerGroupId&) const = default;
};

// 20 log10(gain) [gain >= 0]; 0 and below give -80 dB.
float GainToDecibels(float gain);
// 10^(dB / 20); -80 dB and below give exactly 0.
float DecibelsToGain(float decibels);

class AudioMixer {
public:
    static constexpr float kSilentDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    // The game's mixer: "Master" with "BGM" and "SFX" under it, their volumes exposed as
    // "BGM Volume" and "SFX Volume"; every group at 0 dB.
    AudioMixer();

    AudioMixerGroupId Master() const { return AudioMixerGroupId{0}; }
    std::optional<AudioMixerGroupId> FindGroup(std::string_view name) const;
    // A new group under parent, at 0 dB. Names need not be unique; FindGroup takes the first.
    AudioMixerGroupId AddGroup(std::string name, AudioMixerGroupId parent);
    const std::string& GroupName(AudioMixerGroupId group) const;

    // Names group's volume; false when the name is taken or the group unknown.
    [[nodiscard]] bool ExposeParameter(std::string name, AudioMixerGroupId group);
    // Sets an exposed parameter [dB, clamped to -80..20]; false for an unknown name or a
    // value that is not a number (the old value stays).
    [[nodiscard]] bool SetFloat(std::string_view name, float decibels);
    // The exposed parameter's value [dB], or nothing for an unknown name.
    std::optional<float> GetFloat(std::string_view name) const;

    // A group's own volume [dB].
    float GroupVolume(AudioMixerGroupId group) const;
    void SetGroupVolume(AudioMixerGroupId group, float decibels);
    // Linear gain from the group to the output: the product of its and its parents' gains.
    float EffectiveGain(AudioMixerGroupId group) const;

    // Changes with every volume change, so that the device re-sends gains only then.
    std::uint32_t Revision() const { return revision; }

private:
    struct Group {
        std::string name;
        std::uint16_t parent;  // the root is its own parent
        float decibels = 0.0f;
    };
    struct Parameter {
        std::string name;
        std::uint16_t group;
    };

    bool IsGroup(AudioMixerGroupId group) const { return group.index < groups.size(); }
    const Parameter* FindParameter(std::string_view name) const;

    std::vector<Group> groups;
    std::vector<Parameter> parameters;
    std::uint32_t revision = 0;
};

}  // namespace engine
