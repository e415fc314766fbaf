/*
 * Writes the bytes to a uniquely named neighbour, flushes and closes it, and only then renames it
 * over the target. The first step that fails sets the error and skips the rest.
 */
#include "game/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace game {
namespace {

// Must be called straight after the failed step, before close or unlink can change errno.
std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte was written, so the same range is tried
        // again.
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the new file is complete either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileResult AtomicFile::Replace(const std::filesystem::path& path,
                               std::span<const std::uint8_t> bytes) {
    // A bare file name has no parent, so the current folder is used.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string pattern = (folder / (path.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen name over the X's, so it needs a mutable, zero-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    FileResult result;
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        result.error = Reason("cannot create a temporary file");
        return result;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) {
        result.error = Reason("cannot write");
    } else if (::fsync(fd) != 0) {
        ok = false;
        result.error = Reason("cannot flush");
    }
    // Closes whatever happened before, but reports its own failure only if no earlier one is
    // recorded.
    if (::close(fd) != 0 && ok) {
        ok = false;
        result.error = Reason("cannot close");
    }
    if (ok && std::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        result.error = Reason("cannot replace the file");
    }
    if (!ok) {
        ::unlink(name.data());
        return result;
    }
    SyncFolder(folder);
    result.ok = true;
    return result;
}

}  // namespace game
