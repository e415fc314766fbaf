/*
 * Reads and replaces whole files so that a crash or failed write does not leave a half-written
 * file under the real name. A write goes to a temporary file in the same folder, is flushed, and
 * is then renamed over the target. Temporaries orphaned by an interrupted write are recognised by
 * their name and cleared by a separate call. Writing and clearing both resolve links through
 * WriteTarget, so they agree on the folder and the base name.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {
namespace {

// Takes its reason from errno, so it must be called straight after the failing call, before
// another one can overwrite the value.
FileStatus Failure(const std::filesystem::path& path, const char* step) {
    return {false, "Could not write " + path.string() + ": " + step + ": " + std::strerror(errno)};
}

// Loops because write may take only part: if 4096 of 10000 bytes go out, the next round offers the
// other 5904. An interrupted call is repeated, and a result of zero counts as failure so the loop
// cannot spin forever.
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

// mkstemp's six characters after the dot.
bool IsTemporaryName(const std::string& name, const std::string& base) {
    // For "save.json" (9 characters) only names of 16 fit, such as "save.json.a1B2c3". The length
    // is tested first, which makes the index of the dot valid.
    if (name.size() != base.size() + 7 || name.compare(0, base.size(), base) != 0 ||
        name[base.size()] != '.')
        return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i) {
        const char c = name[i];
        const bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric)
            return false;
    }
    return true;
}

}  // namespace

// Follows links to the file behind them, because a rename onto a link would replace the link
// itself and leave the real file unchanged. The last target need not exist.
std::filesystem::path WriteTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code ec;
    // The kernel's own bound on a chain of links; a loop ends up refused by the write.
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        // A relative link counts from the folder that holds it: /home/a/save.json pointing to
        // ../data/save.json becomes /home/a/../data/save.json.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

FileStatus WriteFileAtomically(const std::filesystem::path& linkOrFile,
                               const std::string_view bytes) {
    const std::filesystem::path path = WriteTarget(linkOrFile);
    // The temporary file must share the target's folder, since a rename is atomic only within one
    // file system. A bare file name means the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return {false, "Could not write " + path.string() + ": " + ec.message()};

    // A name of its own for every write, so that two writers never share a temporary file.
    const std::string pattern = (folder / (path.filename().string() + ".XXXXXX")).string();
    // mkostemp writes the chosen characters over the X's, so it needs a writable buffer ending in
    // a null byte.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure(path, "cannot create a temporary file");

    FileStatus status;
    if (!WriteAll(fd, bytes)) {
        // The flush comes before the rename; otherwise a crash could leave the new name pointing
        // at data that never reached the disk.
        status = Failure(path, "cannot write");
    } else if (::fsync(fd) != 0) {
        status = Failure(path, "cannot flush");
    }
    // The file is closed whatever happened before, but an earlier error is kept, as it is the
    // cause worth reporting.
    if (::close(fd) != 0 && status.ok)
        status = Failure(path, "cannot close");
    // Swaps the name in one step: a reader opening the path gets either the whole old file or the
    // whole new one.
    if (status.ok && std::rename(temporary.data(), path.c_str()) != 0) {
        status = Failure(path, "cannot replace the file");
    }
    // Until the rename succeeds the old file has not been touched, so a failure only needs the
    // temporary one removed.
    if (!status.ok) {
        ::unlink(temporary.data());
        return status;
    }
    SyncFolder(folder);
    return status;
}

// Separates a file that is absent from one that cannot be used: only ENOENT gives Missing, and
// other failures carry an error text. An empty file is a successful read of no bytes.
FileRead ReadRegularFile(const std::filesystem::path& path, const std::uintmax_t maxBytes) {
    FileRead result;
    // Non-blocking, so that a pipe in the file's place is refused below instead of waited on;
    // for a regular file the flag changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = FileRead::Status::Missing;
        } else {
            result.error = path.string() + ": cannot open: " + std::strerror(errno);
        }
        return result;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one that is read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = path.string() + ": not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = path.string() + ": too large (" + std::to_string(info.st_size) +
                       " bytes; at most " + std::to_string(maxBytes) + ")";
    } else {
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t done = 0;
        // A read may return less than asked, so it goes on from where it stopped. Bytes appended
        // after the size was taken are not read.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result.error = path.string() + ": cannot read: " + std::strerror(errno);
                break;
            }
            if (got == 0)
                break;  // shrank while being read; whoever parses it says what is missing
            done += static_cast<std::size_t>(got);
        }
        if (result.error.empty()) {
            // Cuts off the zero bytes left at the end when the file turned out shorter than its
            // reported size.
            bytes.resize(done);
            result.bytes = std::move(bytes);
            result.status = FileRead::Status::Read;
        }
    }
    ::close(fd);
    return result;
}

// Deletes temporaries next to the target and returns how many went. The age limit protects a write
// still under way in another process: with 60 seconds, a file written 10 seconds ago stays and one
// from 10 minutes ago goes.
int RemoveStaleTemporaries(const std::filesystem::path& path,
                           const std::chrono::seconds minimumAge) {
    const std::filesystem::path target = WriteTarget(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string base = target.filename().string();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    std::filesystem::directory_iterator entries(folder, ec);
    int removed = 0;
    // A folder that cannot be opened, or an error while stepping, ends the loop without throwing;
    // the count so far is still returned.
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::filesystem::directory_entry& entry = *entries;
        std::error_code entryError;
        // is_regular_file looks through links, so links are excluded separately.
        if (!IsTemporaryName(entry.path().filename().string(), base) ||
            !entry.is_regular_file(entryError) || entry.is_symlink(entryError))
            continue;
        const auto written = entry.last_write_time(entryError);
        // A file whose time cannot be read is kept, and so is one dated in the future, whose age
        // comes out negative.
        if (entryError || now - written < minimumAge)
            continue;
        if (std::filesystem::remove(entry.path(), entryError))
            ++removed;
    }
    return removed;
}

// Has no size limit and does not check the kind of file, unlike ReadRegularFile. The error pointer
// may be null when the caller needs no message.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "Could not open " + path.string();
        return std::nullopt;
    }
    std::ostringstream content;
    // With an empty file nothing is inserted, which sets the fail bit on content only; the result
    // is then an empty text, not nullopt.
    content << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "Could not read " + path.string();
        return std::nullopt;
    }
    return content.str();
}

// Gives the file a second name only if that name is free, and leaves the first in place. Creating
// a hard link tests and takes the name in one step, so no other process can slip in between.
bool PlaceWithoutOverwriting(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& ec) {
    ec.clear();
    std::filesystem::create_hard_link(from, to, ec);
    if (!ec)
        return true;
    // A taken name is the final answer, with ec still saying so. Any other error, such as a file
    // system without hard links, leads to the copy below.
    if (ec == std::errc::file_exists)
        return false;
    ec.clear();
    // Without copy options an existing target is an error, so the fallback does not overwrite
    // either.
    return std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, ec);
}

}  // namespace engine
