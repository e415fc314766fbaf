#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

FileStatus Failure(const std::filesystem::path& path, const char* step) {
    return {false, "Could not write " + path.string() + ": " + step + ": " + std::strerror(errno)};
}

bool WriteAll(const int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The folder's entry for the new name must reach the disk too, or a crash may undo the
// rename. Best effort: the new file is complete either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileStatus WriteFileAtomically(const std::filesystem::path& path, const std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return {false, "Could not write " + path.string() + ": " + ec.message()};

    // A name of its own for every write, so that two writers never share a temporary file.
    const std::string pattern = (folder / (path.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(path, "cannot create a temporary file");

    FileStatus status;
    if (!WriteAll(fd, bytes)) {
        status = Failure(path, "cannot write");
    } else if (::fsync(fd) != 0) {
        status = Failure(path, "cannot flush");
    }
    if (::close(fd) != 0 && status.ok)
        status = Failure(path, "cannot close");
    if (status.ok && std::rename(temporary.data(), path.c_str()) != 0) {
        status = Failure(path, "cannot replace the file");
    }
    if (!status.ok) {
        ::unlink(temporary.data());
        return status;
    }
    SyncFolder(folder);
    return status;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "Could not open " + path.string();
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "Could not read " + path.string();
        return std::nullopt;
    }
    return content.str();
}

}  // namespace engine
