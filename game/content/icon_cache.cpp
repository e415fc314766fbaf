/*
 * Packs drawn icons into one binary file and unpacks them again. The layout is the eight magic
 * bytes, a count, then for each icon four 32-bit integers (kind, id, width, height) followed by
 * its raw pixels. WriteIconCache builds this in memory and ReadIconCache walks it through Reader
 * in the same order, so a change to one side needs the same change to the other, and new magic
 * bytes to turn away older files.
 */
#include "game/content/icon_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/folders.h"
#include "engine/platform/log.h"

namespace game {
namespace {

// Eight characters without a closing zero, so uses must pass sizeof magic and not treat it as a C
// string.
constexpr char magic[8] = {'Q', 'V', 'I', 'C', 'O', 'N', 'S', '1'};
constexpr const char* extension = ".icons";
constexpr int largest = 1024;  // [px a side]; anything bigger is not one of ours

// Copies the value in the machine's own byte order, which Reader::Int expects back.
void PutInt(std::string& out, const std::int32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

// Keeps only a reference, so the string must outlive the reader. A failed read moves nothing and
// leaves its target untouched.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    bool Int(std::int32_t& value) {
        // `at` never passes the size, so this unsigned subtraction cannot wrap: with 10 bytes and
        // `at` 8, 2 remain and the read fails.
        if (bytes.size() - at < 4)
            return false;
        std::memcpy(&value, bytes.data() + at, 4);
        at += 4;
        return true;
    }
    bool Bytes(void* into, const std::size_t count) {
        if (bytes.size() - at < count)
            return false;
        std::memcpy(into, bytes.data() + at, count);
        at += count;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    const std::string& bytes;
    std::size_t at = 0;
};

}  // namespace

std::filesystem::path IconCachePath(const std::string_view digest) {
    return engine::Folders::CacheFolder() / "icons" / (std::string(digest) + extension);
}

std::optional<std::vector<CachedIcon>> ReadIconCache(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Reader read(bytes);
    char head[sizeof magic];
    std::int32_t count = 0;
    if (!read.Bytes(head, sizeof head) || std::memcmp(head, magic, sizeof magic) != 0 ||
        !read.Int(count) || count < 0)
        return std::nullopt;
    std::vector<CachedIcon> icons;
    // The count comes from the file and has no upper limit, so nothing is reserved for it; a false
    // count ends at the first read that runs short.
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t kind = 0, id = 0, width = 0, height = 0;
        // The sides are checked before the image is made, so damaged numbers cannot ask for a huge
        // allocation.
        if (!read.Int(kind) || !read.Int(id) || !read.Int(width) || !read.Int(height) || kind < 0 ||
            kind > 1 || width < 1 || height < 1 || width > largest || height > largest)
            return std::nullopt;
        CachedIcon icon{kind == 1, id, engine::Image(width, height)};
        if (!read.Bytes(icon.image.pixels.data(), icon.image.pixels.size()))
            return std::nullopt;
        icons.push_back(std::move(icon));
    }
    // Bytes left over mean that the count and the content disagree, so the whole file is refused.
    if (!read.AtEnd())
        return std::nullopt;
    return icons;
}

bool WriteIconCache(const std::filesystem::path& path, const std::vector<CachedIcon>& icons) {
    std::string bytes(magic, sizeof magic);
    PutInt(bytes, static_cast<std::int32_t>(icons.size()));
    for (const CachedIcon& icon : icons) {
        PutInt(bytes, icon.furniture ? 1 : 0);
        PutInt(bytes, icon.id);
        PutInt(bytes, icon.image.width);
        PutInt(bytes, icon.image.height);
        bytes.append(reinterpret_cast<const char*>(icon.image.pixels.data()),
                     icon.image.pixels.size());
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing first brings a failed buffered write to light in the test below, which also
        // catches a file that never opened.
        file.flush();
        if (!file) {
            engine::Log::Warning("The icons could not be kept in " + path.parent_path().string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The block above has closed the stream by now, and readers find either the old file or the
    // complete new one under `path`.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        engine::Log::Warning("The icons could not be kept in " + path.parent_path().string());
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The pictures of an older catalog are never shown again.
    std::filesystem::directory_iterator entry(path.parent_path(), error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        // Only files with the cache's extension go; one that cannot be removed stays and does not
        // turn the result into a failure.
        if (entry->path() != path && entry->path().extension() == extension)
            std::filesystem::remove(entry->path(), ignored);
    }
    return true;
}

}  // namespace game
