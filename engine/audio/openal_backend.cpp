/*
 * Plays clips on a fixed set of OpenAL sources, one per voice, on a sound device or a loopback
 * that renders into memory. Both open functions fill an Impl through Setup and return null with an
 * error text if a step fails. Voice and listener calls belong between BeginUpdate, which makes the
 * context current, and EndUpdate, which applies deferred changes. Start gets the clip's buffer
 * from a cache, uploading it on first use; EndUpdate drops the buffers whose clips are gone.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

namespace {

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
// A context should not be destroyed while it is current, so it is released first; another context
// that is current is left alone.
struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
};

using DevicePtr = std::unique_ptr<ALCdevice, DeviceCloser>;
using ContextPtr = std::unique_ptr<ALCcontext, ContextDestroyer>;

// Mixer boosts of up to +20 dB must not be cut off by OpenAL's default maximum of 1.
constexpr float kMaxSourceGain = 10.0f;

// One OpenAL source and the clip it has attached, empty while the voice is idle.
struct AlVoice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;  // keeps its buffer alive while attached
};

// A cached upload. The weak pointer lets the clip die, and its expiry marks the buffer for
// deletion.
struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint name = 0;
};

// A mono clip turned into two identical channels, so that a 2D sound reaches both ears at
// full level instead of through the panner's centre attenuation.
template <typename Sample>
std::vector<Sample> Widened(std::span<const Sample> mono) {
    // Samples a, b become a, a, b, b.
    std::vector<Sample> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] = mono[i];
        stereo[2 * i + 1] = mono[i];
    }
    return stereo;
}

std::vector<std::int16_t> ToPcm16(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // The clamp comes first because converting an out-of-range float to int16 is undefined.
        // 1.0 gives 32767, -1.0 gives -32767, and 0.5 gives 16383, as the cast drops the fraction.
        return static_cast<std::int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    });
    return pcm;
}

}  // namespace

// Owns everything OpenAL. Members are destroyed in reverse order, so the context goes before the
// device it was made on; keep device declared first.
struct OpenAlBackend::Impl {
    DevicePtr device;
    ContextPtr context;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
    LPALDEFERUPDATESSOFT deferUpdates = nullptr;
    LPALPROCESSUPDATESSOFT processUpdates = nullptr;
    bool hasFloat = false;
    std::vector<AlVoice> voices;
    std::unordered_map<std::uint64_t, Buffer> buffers;  // key: clip id * 2 + wide

    ~Impl() {
        if (!context) {
            // Without a context no source or buffer was made, as when opening the device failed.
            return;
        }
        MakeCurrent();
        // Sources go before buffers, since OpenAL refuses to delete a buffer that is still
        // attached to a source.
        for (AlVoice& voice : voices) {
            alSourceStop(voice.source);
            alDeleteSources(1, &voice.source);
        }
        for (auto& [key, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.name);
        }
    }

    // AL calls act on whichever context is current, and another backend may have made its own
    // current since.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context.get()) {
            alcMakeContextCurrent(context.get());
        }
    }

    // Creates the context and voices on an open device; empty string on success.
    std::string Setup(int voiceCount, std::vector<ALCint> attributes) {
        // The list is name and value pairs ended by a single 0, so callers pass their pairs
        // without the terminator.
        attributes.insert(attributes.end(),
                          {ALC_MONO_SOURCES, voiceCount, ALC_STEREO_SOURCES, voiceCount, 0});
        context.reset(alcCreateContext(device.get(), attributes.data()));
        if (!context) {
            return "the audio context could not be created";
        }
        MakeCurrent();
        hasFloat = alIsExtensionPresent("AL_EXT_float32") == AL_TRUE;
        // Without the extension both pointers stay null, and changes between BeginUpdate and
        // EndUpdate take effect one by one.
        if (alIsExtensionPresent("AL_SOFT_deferred_updates") == AL_TRUE) {
            deferUpdates =
                reinterpret_cast<LPALDEFERUPDATESSOFT>(alGetProcAddress("alDeferUpdatesSOFT"));
            processUpdates =
                reinterpret_cast<LPALPROCESSUPDATESSOFT>(alGetProcAddress("alProcessUpdatesSOFT"));
        }
        // Distance attenuation is the device's own (linear to a maximum distance), so
        // OpenAL only pans.
        alDistanceModel(AL_NONE);
        // Clears any error left by the calls above, so that the check in the loop reports only the
        // creation of sources.
        alGetError();
        voices.resize(static_cast<std::size_t>(voiceCount));
        for (AlVoice& voice : voices) {
            alGenSources(1, &voice.source);
            if (alGetError() != AL_NO_ERROR) {
                return "only part of the audio voices could be created";
            }
            alSourcef(voice.source, AL_MAX_GAIN, kMaxSourceGain);
            alSourcef(voice.source, AL_ROLLOFF_FACTOR, 0.0f);
        }
        return {};
    }

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, bool wide) {
        // Only mono is widened. A stereo clip gives the same key for either value of wide and is
        // uploaded once.
        const bool widen = wide && clip->Channels() == 1;
        // Clip id 7 has key 14 as it is and 15 when widened, so a mono clip can have both buffers
        // at once.
        const std::uint64_t key = clip->Id() * 2 + (widen ? 1 : 0);
        if (const auto found = buffers.find(key); found != buffers.end()) {
            return found->second.name;
        }
        ALuint name = 0;
        alGenBuffers(1, &name);
        Upload(name, *clip, widen);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            // A failure is not cached, so the next Start of this clip tries the upload again.
            return 0;
        }
        buffers.emplace(key, Buffer{clip, name});
        return name;
    }

    void Upload(ALuint name, const AudioClip& clip, bool widen) const {
        const bool stereo = widen || clip.Channels() == 2;
        const int rate = clip.SampleRate();
        // Float samples go up unchanged only if the extension is there; otherwise they take the
        // 16-bit path below.
        if (clip.Format() == AudioClip::SampleFormat::Float32 && hasFloat) {
            const ALenum format = stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
            if (widen) {
                // The sample type is spelled out because a span parameter cannot be deduced from a
                // vector. The temporary lasts until the call returns, and alBufferData copies the
                // data.
                BufferData<float>(name, format, Widened(clip.FloatSamples()), rate);
            } else {
                BufferData(name, format, clip.FloatSamples(), rate);
            }
            return;
        }
        const ALenum format = stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        // Declared out here because pcm may point into it until the upload is done.
        std::vector<std::int16_t> converted;
        std::span<const std::int16_t> pcm = clip.Pcm16Samples();
        if (clip.Format() == AudioClip::SampleFormat::Float32) {
            converted = ToPcm16(clip.FloatSamples());
            pcm = converted;
        }
        if (widen) {
            BufferData<std::int16_t>(name, format, Widened(pcm), rate);
        } else {
            BufferData(name, format, pcm, rate);
        }
    }

    template <typename Sample>
    static void BufferData(ALuint name, ALenum format, std::span<const Sample> data,
                           int sampleRate) {
        alBufferData(name, format, data.data(), static_cast<ALsizei>(data.size_bytes()),
                     sampleRate);
    }

    void ForgetUnusedBuffers() {
        // A voice holds a shared pointer to its clip, so the buffer of an attached clip does not
        // expire here.
        std::erase_if(buffers, [](auto& entry) {
            if (!entry.second.clip.expired()) {
                return false;
            }
            alDeleteBuffers(1, &entry.second.name);
            return true;
        });
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(int voiceCount, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device.reset(alcOpenDevice(nullptr));
    if (!impl->device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    // Also clears the caller's error text on success, as Setup then returns an empty string. On
    // failure impl goes out of scope and frees what was made.
    error = impl->Setup(voiceCount, {});
    if (!error.empty()) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int voiceCount, int sampleRate,
                                                           std::string& error) {
    // Asked with a null device, because the extension is what provides the function that opens
    // one.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "OpenAL has no loopback devices (ALC_SOFT_loopback)";
        return nullptr;
    }
    const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // A missing entry point leaves the device null and so ends in the same error as a failed open.
    impl->device.reset(openLoopback != nullptr ? openLoopback(nullptr) : nullptr);
    if (!impl->device || impl->renderSamples == nullptr) {
        error = "the loopback device could not be opened";
        return nullptr;
    }
    // No limiter and no HRTF: what is rendered is the plain sum, so that tests can
    // compare levels.
    error =
        impl->Setup(voiceCount, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT,
                                 ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    if (!error.empty()) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

// Must come before the voice and listener calls of an update: they do not make the context current
// themselves.
void OpenAlBackend::BeginUpdate() {
    impl->MakeCurrent();
    if (impl->deferUpdates != nullptr) {
        impl->deferUpdates();
    }
}

void OpenAlBackend::EndUpdate() {
    if (impl->processUpdates != nullptr) {
        impl->processUpdates();
    }
    // Voices stopped in this update have released their clips by now, so buffers of clips with no
    // other owner go at once.
    impl->ForgetUnusedBuffers();
    alGetError();  // a failed call leaves that voice silent; nothing to carry over
}

void OpenAlBackend::Start(int voice, const std::shared_ptr<const AudioClip>& clip, bool wide,
                          bool loop, float offsetSeconds, const VoiceParams& params) {
    AlVoice& slot = impl->voices[static_cast<std::size_t>(voice)];
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped first.
    alSourceStop(slot.source);
    const ALuint buffer = impl->BufferFor(clip, wide);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    // Buffer 0 has just detached the old one, so the old clip can be released and the voice stays
    // silent.
    if (buffer == 0) {
        slot.clip.reset();
        return;
    }
    // Replaces the old clip only after its buffer was detached, so that buffer may now expire.
    slot.clip = clip;
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    SetParams(voice, params);
    // OpenAL rejects an offset past the end, so the latest start is one sample frame earlier:
    // 47999/48000 s for one second at 48000 Hz. The max keeps the upper bound from falling below
    // 0, which std::clamp needs.
    const float last =
        std::max(clip->Length() - 1.0f / static_cast<float>(clip->SampleRate()), 0.0f);
    // Set while the source is stopped, the offset takes effect with the play call that follows.
    alSourcef(slot.source, AL_SEC_OFFSET, std::clamp(offsetSeconds, 0.0f, last));
    alSourcePlay(slot.source);
}

void OpenAlBackend::Stop(int voice) {
    AlVoice& slot = impl->voices[static_cast<std::size_t>(voice)];
    // Stop, detach, then release: the clip must outlast its buffer's attachment, or the buffer
    // could be dropped from the cache while in use.
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.clip.reset();
}

// Pass false only for a voice that was paused: alSourcePlay on one already playing starts it over
// from the beginning.
void OpenAlBackend::SetPaused(int voice, bool paused) {
    const ALuint source = impl->voices[static_cast<std::size_t>(voice)].source;
    if (paused) {
        alSourcePause(source);
    } else {
        alSourcePlay(source);  // from AL_PAUSED this goes on where it was
    }
}

void OpenAlBackend::SetLoop(int voice, bool loop) {
    alSourcei(impl->voices[static_cast<std::size_t>(voice)].source, AL_LOOPING,
              loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetParams(int voice, const VoiceParams& params) {
    const ALuint source = impl->voices[static_cast<std::size_t>(voice)].source;
    alSourcef(source, AL_GAIN, params.gain);
    // When head-relative, the position counts from the listener, so moving or turning the listener
    // does not change how the voice is heard.
    alSourcei(source, AL_SOURCE_RELATIVE, params.headRelative ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, params.position.x, params.position.y, params.position.z);
}

void OpenAlBackend::SetListener(const AudioListener& listener) {
    const glm::vec3& p = listener.Position();
    const glm::vec3& f = listener.Forward();
    const glm::vec3& u = listener.Up();
    // OpenAL takes the orientation as six floats in one array, forward first and then up.
    const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

bool OpenAlBackend::Render(std::span<float> interleavedStereo) {
    // Only OpenLoopback sets this pointer, so a backend on a sound device leaves the buffer
    // untouched.
    if (impl->renderSamples == nullptr) {
        return false;
    }
    impl->MakeCurrent();
    // The count is in stereo frames: 960 floats are 480 frames, or 10 ms at 48000 Hz. With an odd
    // size the last float is not written.
    impl->renderSamples(impl->device.get(), interleavedStereo.data(),
                        static_cast<ALCsizei>(interleavedStereo.size() / 2));
    return true;
}

}  // namespace engine::detail
