/*
 * Turns a save name into a path and moves game data between memory and the file there. The calls
 * that take a name check it, append the extension and hand over to the calls that take a path;
 * those encode before they write and read before they decode. A failure is returned as a message
 * in the result, so a caller has to look at the status before using the data. No state is kept
 * from one call to the next.
 */
#include "game/core/save_system.h"

#include <span>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"

namespace game {
namespace {

constexpr std::string_view Extension = ".dat";

// The status keeps its default, Error, so the message is all that has to be filled in.
LoadResult LoadError(const std::filesystem::path& path, const std::string& why) {
    LoadResult result;
    result.message = path.string() + ": " + why;
    return result;
}

std::string BadName(std::string_view fileName) {
    return "save name \"" + std::string(fileName) + "\" is not a plain file name";
}

}  // namespace

bool SaveSystem::IsPlainName(std::string_view fileName) {
    // The length 3 keeps the NUL character in the searched set; a view made from the literal alone
    // would end before it and hold just the two separators.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

SaveResult SaveSystem::SaveData(const GameData& data, std::string_view fileName,
                                const std::filesystem::path& folder) {
    if (!IsPlainName(fileName)) {
        return {false, BadName(fileName)};
    }
    return WriteFile(data, folder / (std::string(fileName) + std::string(Extension)));
}

LoadResult SaveSystem::LoadData(std::string_view fileName, const std::filesystem::path& folder) {
    if (!IsPlainName(fileName)) {
        LoadResult result;
        result.message = BadName(fileName);
        return result;
    }
    // The extension is added as text, so a name with a dot in it keeps its ending: "a.b" becomes
    // "a.b.dat".
    const std::filesystem::path path = folder / (std::string(fileName) + std::string(Extension));
    // What a save cut short by a kill left behind; a game loads its save once, at start.
    const int removed = engine::RemoveStaleTemporaries(path);
    if (removed > 0)
        engine::Log::Info("Removed " + std::to_string(removed) +
                          " unfinished save file(s) beside " + path.string());
    return ReadFile(path);
}

SaveResult SaveSystem::WriteFile(const GameData& data, const std::filesystem::path& path) {
    // Encoding is finished in memory first, so data that cannot be encoded returns before the file
    // on disk is touched.
    const EncodeResult encoded = SaveEncoder::Encode(data);
    if (!encoded.ok) {
        return {false, path.string() + ": " + encoded.error};
    }
    const std::string_view bytes(reinterpret_cast<const char*>(encoded.bytes.data()),
                                 encoded.bytes.size());
    const engine::FileStatus written = engine::WriteFileAtomically(path, bytes);
    if (!written.ok) {
        return {false, written.error};
    }
    return {true, {}};
}

LoadResult SaveSystem::ReadFile(const std::filesystem::path& path) {
    const engine::FileRead read = engine::ReadRegularFile(path, MaxFileSize);
    // A missing file is the one unsuccessful read that does not end as Error.
    if (read.status == engine::FileRead::Status::Missing) {
        LoadResult result;
        result.status = LoadResult::Status::NoFile;
        return result;
    }
    if (read.status != engine::FileRead::Status::Read) {
        LoadResult result;
        result.message = read.error;
        return result;
    }
    DecodeResult decoded = SaveDecoder::Decode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()));
    if (!decoded.ok) {
        return LoadError(path, "not a readable save: " + decoded.error);
    }
    LoadResult result;
    result.status = LoadResult::Status::Loaded;
    // `decoded` is not const so that the data can be moved out instead of copied.
    result.data = std::move(decoded.data);
    return result;
}

}  // namespace game
