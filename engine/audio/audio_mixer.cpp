/*
 * Keeps the volume groups in a flat vector where each group stores its parent's index, and turns
 * their decibels into linear gain. A parameter holds only a group index, so setting a volume by
 * name or by group changes the same value. Both ways end in SetGroupVolume, which clamps the value
 * and raises the revision. EffectiveGain stores nothing and walks up to the root on each call.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float GainToDecibels(float gain) {
    // Written as a negated test so that NaN gives silence too.
    if (!(gain > 0.0f)) {
        return AudioMixer::kSilentDecibels;
    }
    return std::max(20.0f * std::log10(gain), AudioMixer::kSilentDecibels);
}

float DecibelsToGain(float decibels) {
    // The formula alone would give 0.0001 at -80 dB, which is quiet but not silent.
    if (decibels <= AudioMixer::kSilentDecibels) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

AudioMixer::AudioMixer() {
    // The root must go in first: Master() is index 0, and EffectiveGain ends its walk at the group
    // that is its own parent.
    groups.push_back(Group{"Master", 0});
    const AudioMixerGroupId bgm = AddGroup("BGM", Master());
    const AudioMixerGroupId sfx = AddGroup("SFX", Master());
    parameters.push_back(Parameter{"BGM Volume", bgm.index});
    parameters.push_back(Parameter{"SFX Volume", sfx.index});
}

std::optional<AudioMixerGroupId> AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) {
            return AudioMixerGroupId{static_cast<std::uint16_t>(i)};
        }
    }
    return std::nullopt;
}

AudioMixerGroupId AudioMixer::AddGroup(std::string name, AudioMixerGroupId parent) {
    // An unknown parent becomes the root. A parent's index is thus below its child's, so the tree
    // has no cycles.
    const std::uint16_t parentIndex = IsGroup(parent) ? parent.index : Master().index;
    groups.push_back(Group{std::move(name), parentIndex});
    return AudioMixerGroupId{static_cast<std::uint16_t>(groups.size() - 1)};
}

const std::string& AudioMixer::GroupName(AudioMixerGroupId group) const {
    return groups[IsGroup(group) ? group.index : Master().index].name;
}

bool AudioMixer::ExposeParameter(std::string name, AudioMixerGroupId group) {
    if (!IsGroup(group) || FindParameter(name) != nullptr) {
        return false;
    }
    parameters.push_back(Parameter{std::move(name), group.index});
    return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr || std::isnan(decibels)) {
        return false;
    }
    SetGroupVolume(AudioMixerGroupId{parameter->group}, decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view name) const {
    const Parameter* parameter = FindParameter(name);
    if (parameter == nullptr) {
        return std::nullopt;
    }
    return groups[parameter->group].decibels;
}

float AudioMixer::GroupVolume(AudioMixerGroupId group) const {
    return IsGroup(group) ? groups[group.index].decibels : 0.0f;
}

void AudioMixer::SetGroupVolume(AudioMixerGroupId group, float decibels) {
    if (!IsGroup(group) || std::isnan(decibels)) {
        return;
    }
    groups[group.index].decibels = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    ++revision;
}

float AudioMixer::EffectiveGain(AudioMixerGroupId group) const {
    std::uint16_t index = IsGroup(group) ? group.index : Master().index;
    float gain = DecibelsToGain(groups[index].decibels);
    // With SFX and Master both at -6 dB this gives about 0.501 * 0.501 = 0.251, which is -12 dB.
    while (groups[index].parent != index) {
        index = groups[index].parent;
        gain *= DecibelsToGain(groups[index].decibels);
    }
    return gain;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [name](const Parameter& p) { return p.name == name; });
    // The pointer goes into the vector and holds only until the next ExposeParameter.
    return found == parameters.end() ? nullptr : &*found;
}

}  // namespace engine
