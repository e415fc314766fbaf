/*
 * Rewrites a text asset as UTF-8 under the data folder. On start the component passes its two
 * configured names to the conversion, which checks developer mode, loads the bytes, checks the
 * output name, decodes in memory and writes the result in one atomic step. Decoding goes by the
 * byte-order mark, and the UTF-16 path joins surrogate pairs by hand. A failure at one step is
 * logged and ends the run before anything later happens.
 */
#include "game/services/encoding_converter.h"

#include <filesystem>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/log.h"
#include "engine/platform/resources.h"
#include "game/core/dev_mode.h"
#include "lib/text/utf8.h"

namespace game {
namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleMark = "\xFF\xFE";
constexpr std::string_view utf16BigMark = "\xFE\xFF";

// Reads two bytes as one UTF-16 unit; the caller must make sure that at + 1 is inside the text.
// The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
char16_t Unit(const std::string_view bytes, const std::size_t at, const bool little) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
}

std::string FromUtf16(const std::string_view bytes, const bool little) {
    std::string out;
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
        const char16_t unit = Unit(bytes, at, little);
        at += 2;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && at + 1 < bytes.size()) {
            // The next unit is only peeked at. Unless it is a low surrogate, the position stays
            // put, so a letter after a lone high surrogate is still decoded on the next pass.
            const char16_t next = Unit(bytes, at, little);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                at += 2;
                // Each surrogate carries ten bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                continue;
            }
        }
        // A lone surrogate is written as U+FFFD by AppendUtf8.
        text::AppendUtf8(out, unit);
    }
    if (at < bytes.size())
        text::AppendUtf8(out, text::ReplacementCharacter);  // half a unit at the end
    return out;
}

// A name that stays inside the output folder.
bool IsPlainFileName(const std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string DecodeTextAsset(std::string_view bytes) {
    if (bytes.starts_with(utf16LittleMark))
        return FromUtf16(bytes.substr(2), true);
    if (bytes.starts_with(utf16BigMark))
        return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with(utf8Mark))
        bytes.remove_prefix(utf8Mark.size());
    // Well-formed text is copied unchanged; only ill-formed text takes the slower trip through
    // code points, which puts the replacement characters in.
    if (text::IsValidUtf8(bytes))
        return std::string(bytes);
    return text::FromCodePoints(text::ToCodePoints(bytes));
}

void EncodingConverter::OnStart() {
    (void)ConvertFileEncoding(inputFileName, outputFileName);
}

bool EncodingConverter::ConvertFileEncoding(const std::string_view input,
                                            const std::string_view output) {
    if (!DevMode::Enabled()) {
        engine::Log::Warning("EncodingConverter is a development tool; it runs only with --dev");
        return false;
    }
    const std::optional<std::string> bytes = engine::Resources::LoadText(input, {".csv", ".txt"});
    if (!bytes) {
        engine::Log::Error("CSV dosyası Resources içinde bulunamadı.");
        return false;
    }
    // The name becomes part of a path below, so a separator or ".." could lead out of the output
    // folder. The ".csv" ending is added later and must not be in the name.
    if (!IsPlainFileName(output)) {
        engine::Log::Error("Hata: the output name '" + std::string(output) +
                           "' must be a plain file name");
        return false;
    }

    const std::filesystem::path path =
        engine::Folders::DataFolder() / "Resources" / (std::string(output) + ".csv");
    const engine::FileStatus written = engine::WriteFileAtomically(path, DecodeTextAsset(*bytes));
    if (!written) {
        engine::Log::Error("Hata: " + written.error);
        return false;
    }
    engine::Log::Info("Dosya başarıyla " + path.string() + " olarak UTF-8 formatında kaydedildi.");
    return true;
}

}  // namespace game
