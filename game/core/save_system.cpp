#include "game/core/save_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/platform/atomic_file.h"
#include "game/core/save_decoder.h"
#include "game/core/save_encoder.h"

namespace game {
namespace {

constexpr std::string_view Extension = ".dat";

LoadResult LoadError(const std::filesystem::path& path, const std::string& why) {
    LoadResult result;
    result.message = path.string() + ": " + why;
    return result;
}

std::string BadName(std::string_view fileName) {
    return "save name \"" + std::string(fileName) + "\" is not a plain file name";
}

// Reads the whole file, refusing anything but a regular file of at most MaxFileSize bytes.
bool ReadBytes(int fd, std::vector<std::uint8_t>& out, std::string& why) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > SaveSystem::MaxFileSize) {
        why = "too large to be a save (" + std::to_string(info.st_size) + " bytes)";
        return false;
    }
    out.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::read(fd, out.data() + done, out.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            why = std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            break;  // shrank while being read; the decoder will say what is missing
        }
        done += static_cast<std::size_t>(got);
    }
    out.resize(done);
    return true;
}

}  // namespace

bool SaveSystem::IsPlainName(std::string_view fileName) {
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
    return ReadFile(folder / (std::string(fileName) + std::string(Extension)));
}

SaveResult SaveSystem::WriteFile(const GameData& data, const std::filesystem::path& path) {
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
    // Non-blocking, so that a pipe in the save's place is refused below instead of waited on;
    // for a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            LoadResult result;
            result.status = LoadResult::Status::NoFile;
            return result;
        }
        return LoadError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    const bool read = ReadBytes(fd, bytes, why);
    ::close(fd);
    if (!read) {
        return LoadError(path, why);
    }
    DecodeResult decoded = SaveDecoder::Decode(bytes);
    if (!decoded.ok) {
        return LoadError(path, "not a readable save: " + decoded.error);
    }
    LoadResult result;
    result.status = LoadResult::Status::Loaded;
    result.data = std::move(decoded.data);
    return result;
}

}  // namespace game
