// Writes every sound of the bank as a 16-bit WAV file, to listen to or to look at with
// sox (`sox Kaching.wav -n stat`, `sox Kaching.wav -n spectrogram -o Kaching.png`).
// Usage: sound_bank_wav_export [folder]   (default: ./sounds)
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/content/sound_bank.h"

namespace {

// Writes the lowest byte first, whatever the byte order of the machine: 44100 is 0xAC44, so with 4
// bytes it comes out as 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

bool WriteWav(const std::filesystem::path& file, const engine::AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto rate = static_cast<std::uint32_t>(clip.SampleRate());
    // Two bytes per sample: one second of stereo at 44100 Hz takes 44100 * 2 * 2 = 176400 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(clip.Frames()) * channels * 2;
    out.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the head of the data chunk, and the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second, then bytes per frame; both must agree with the channels and the 16 bits
    // per sample.
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (std::int64_t frame = 0; frame < clip.Frames(); ++frame) {
        for (int channel = 0; channel < clip.Channels(); ++channel) {
            const float sample = clip.Sample(frame, channel);
            // Relies on samples within [-1, 1], as larger ones don't fit 16 bits. The cast cuts
            // towards zero: 0.5 gives 16383.
            const auto pcm = static_cast<std::int16_t>(sample * 32767.0f);
            PutLittleEndian(out, static_cast<std::uint16_t>(pcm), 2);
        }
    }
    // A stream stays failed once it has failed, so this one check also covers a file that couldn't
    // be opened.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "sounds";
    // The overload with an error code doesn't throw. If the folder can't be made, the files in it
    // fail to open and are reported one by one below.
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    const auto start = std::chrono::steady_clock::now();
    const game::SoundBank bank;
    const auto built = std::chrono::steady_clock::now();
    std::printf("sound bank built in %.1f ms\n",
                std::chrono::duration<double, std::milli>(built - start).count());

    int failures = 0;
    for (const auto& clip : bank.All()) {
        const std::filesystem::path file = folder / (clip->Name() + ".wav");
        if (!WriteWav(file, *clip)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            ++failures;
            // One failed file doesn't stop the export; it only turns the exit code into 1 at the
            // end.
            continue;
        }
        std::printf("%-14s %6.2f s  %s\n", clip->Name().c_str(), clip->Length(), file.c_str());
    }
    return failures == 0 ? 0 : 1;
}
