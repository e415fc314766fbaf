/*
 * Writes small pictures to disk as PNG and checks the resulting bytes with a decoder kept in the
 * test, so the writer is judged by the format and zlib. The decoder walks the chunks, gathers the
 * packed picture data and inflates it into rows, which the first test compares with the pixels it
 * set. The second test covers writes that must fail and leave nothing behind.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/window/png_writer.h"

namespace engine {
namespace {

std::uint32_t ReadU32(const std::string& data, const std::size_t at) {
    const auto byte = [&](const std::size_t i) {
        // Without the cast a byte from 0x80 up would sign-extend where char is signed and flood
        // the higher bits.
        return std::uint32_t(static_cast<unsigned char>(data[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Reads the file back chunk by chunk, checking every CRC, and inflates the picture.
std::string DecodeScanlines(const std::string& file, int& width, int& height, int& colourType) {
    EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    std::string packed;
    // A chunk takes 12 bytes besides its body: length, type and CRC, four each.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = ReadU32(file, at);
        const std::string type = file.substr(at + 4, 4);
        const std::string body = file.substr(at + 8, length);
        // The CRC covers type and body but not the length field, hence the start at +4.
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4);
        EXPECT_EQ(ReadU32(file, at + 8 + length), crc) << type;
        if (type == "IHDR") {
            width = int(ReadU32(body, 0));
            height = int(ReadU32(body, 4));
            colourType = body[9];
        }
        if (type == "IDAT")
            packed += body;
        at += 12 + length;
    }
    // A row is one filter byte plus its pixels: 1 + 3 * 4 = 13 bytes here, 26 for both rows.
    std::string raw(std::size_t(height) * (1 + width * (colourType == 6 ? 4 : 3)), '\0');
    uLongf size = raw.size();
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                         reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
              Z_OK);
    return raw;
}

TEST(PngWriterTest, WrittenPictureDecodesToTheSamePixels) {
    Image image(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            image.Set(x, y, {std::uint8_t(x * 100), std::uint8_t(y * 200), 7, 128});
    }
    const std::string path = testing::TempDir() + "/quorvane_png_test.png";
    ASSERT_TRUE(WritePng(path, image, true));

    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, colourType = 0;
    const std::string raw = DecodeScanlines(file, width, height, colourType);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(colourType, 6);
    ASSERT_EQ(raw.size(), 2u * 13u);
    // Filter 0 stores samples unchanged, so they can be compared directly.
    EXPECT_EQ(raw[0], '\0');                                              // filter byte
    EXPECT_EQ(static_cast<unsigned char>(raw[1 + 4 * 2]), 200);           // pixel (2, 0) red
    EXPECT_EQ(static_cast<unsigned char>(raw[13 + 1 + 4 * 1 + 1]), 200);  // pixel (1, 1) green
    EXPECT_EQ(static_cast<unsigned char>(raw[13 + 1 + 3]), 128);          // alpha kept
    std::filesystem::remove(path);
}

TEST(PngWriterTest, FailuresSayWhyAndLeaveNoFile) {
    const std::string missingFolder = testing::TempDir() + "/no/such/folder/shot.png";
    const PngWriteResult unwritable = WritePng(missingFolder, Image(2, 2));
    EXPECT_FALSE(unwritable);
    EXPECT_NE(unwritable.error.find(missingFolder), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    EXPECT_FALSE(WritePng(testing::TempDir() + "/empty.png", Image()));
    EXPECT_FALSE(std::filesystem::exists(testing::TempDir() + "/empty.png"));
}

}  // namespace
}  // namespace engine
