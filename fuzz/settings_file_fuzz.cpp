// libFuzzer entry point for the settings file. Whatever the file holds, loading it gives a
// store or the defaults without a crash, and every typed read answers.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings.h"

namespace {

// A folder of this process's own, emptied after every input: damaged files are kept aside.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvane-settings-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(false);  // a damaged file is logged every time; millions of lines
    const std::filesystem::path file = Folder() / "settings.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings::Load(file);
    for (const char* key : {"Language", "StoreName", "Volume", "Sensitivity", ""}) {
        (void)engine::Settings::HasKey(key);
        (void)engine::Settings::GetString(key, "none");
        (void)engine::Settings::GetInt(key, 7);
        (void)engine::Settings::GetFloat(key, 0.5f);
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        std::filesystem::remove(entry.path(), ec);
    }
    return 0;
}
