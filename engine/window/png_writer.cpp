/*
 * Builds a whole PNG in memory before touching the disk. WritePng checks the picture, has
 * RawScanlines lay out its rows, compresses them with zlib into a single IDAT chunk and lets
 * PutChunk frame each chunk with its length and checksum. Each failure comes back as a result with
 * a reason.
 */
#include "engine/window/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace engine {
namespace {

// PNG stores integers with the highest byte first: 1280 (0x500) becomes 00 00 05 00.
void PutU32(std::string& out, const std::uint32_t value) {
    out.push_back(char(value >> 24));
    out.push_back(char(value >> 16));
    out.push_back(char(value >> 8));
    out.push_back(char(value));
}

void PutChunk(std::string& out, const std::string_view type, const std::string_view data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    const std::size_t typeAt = out.size();
    out.append(type);
    out.append(data);
    const auto* crcStart = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutU32(out, static_cast<std::uint32_t>(crc32(0L, crcStart, uInt(4 + data.size()))));
}

// Each row gets filter type 0 (none): screenshots of flat colours compress well enough.
std::string RawScanlines(const Image& image, const int channels) {
    std::string raw;
    raw.reserve(std::size_t(image.height) * (1 + std::size_t(image.width) * channels));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        const std::uint8_t* row = &image.pixels[std::size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            // Pixels are four bytes apart in the image; with three channels the alpha byte is left
            // behind.
            raw.append(reinterpret_cast<const char*>(row + x * 4), std::size_t(channels));
        }
    }
    return raw;
}

PngWriteResult Fail(std::string error) {
    return {false, std::move(error)};
}

}  // namespace

PngWriteResult WritePng(const std::string& path, const Image& image, const bool keepAlpha) {
    if (image.IsEmpty() || image.pixels.size() != std::size_t(image.width) * image.height * 4) {
        return Fail("the picture is empty or its size does not match its pixels");
    }
    const int channels = keepAlpha ? 4 : 3;
    const std::string raw = RawScanlines(image, channels);
    // compressBound gives the worst case; compress2 then overwrites packedSize with the real
    // length, to which the buffer is cut below.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6) != Z_OK) {
        return Fail("the picture could not be compressed");
    }
    packed.resize(packedSize);

    std::string header;
    PutU32(header, std::uint32_t(image.width));
    PutU32(header, std::uint32_t(image.height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then standard compression and filtering, not
    // interlaced. The braced list keeps the zero bytes, at which a C string would end.
    header += std::string{char(8), char(keepAlpha ? 6 : 2), char(0), char(0), char(0)};

    std::string file = "\x89PNG\r\n\x1a\n";
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(file.data(), std::streamsize(file.size()));
        // Flushing brings out write errors still hidden by buffering before success is reported.
        if (out && out.flush())
            return {true, {}};
    }
    std::remove(path.c_str());
    return Fail("cannot write " + path);
}

}  // namespace engine
