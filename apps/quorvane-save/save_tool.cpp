/*
 * Runs the two commands of the save tool on streams passed in by the caller. RunSaveTool picks the
 * command by its name and argument count; Dump goes from save file to JSON text, and Build from
 * JSON text to save file. Failures in either pass through Failed, which prints one line and
 * supplies exit status 1.
 */
#include "apps/quorvane-save/save_tool.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "apps/quorvane-save/save_json.h"
#include "game/core/save_system.h"

namespace game {
namespace {

constexpr const char* Usage =
    "usage: quorvane-save dump FILE        print the save FILE as JSON\n"
    "       quorvane-save build JSON FILE  write the save FILE from JSON (- for standard input)\n";

// The failure as one line, whatever the message holds.
int Failed(std::ostream& err, std::string message) {
    for (char& c : message) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    err << "quorvane-save: " << message << "\n";
    return 1;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    const LoadResult loaded = SaveSystem::ReadFile(file);
    if (loaded.status == LoadResult::Status::NoFile) {
        return Failed(err, file + ": no such file");
    }
    if (loaded.status != LoadResult::Status::Loaded) {
        return Failed(err, loaded.message);
    }
    // dump throws on text that is not valid UTF-8. It builds the whole string before anything is
    // printed, so a failure leaves no partial JSON on out.
    try {
        out << SaveJson::ToJson(*loaded.data).dump(2) << "\n";
    } catch (const nlohmann::json::exception& failure) {
        return Failed(err, file + ": " + failure.what());
    }
    return out ? 0 : Failed(err, "cannot write to standard output");
}

bool ReadText(const std::string& source, std::istream& in, std::string& text) {
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(in), {});
        return !in.bad();
    }
    // Binary mode keeps the bytes as they are, without line-end translation.
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

int Build(const std::string& source, const std::string& file, std::istream& in, std::ostream& err) {
    std::string text;
    if (!ReadText(source, in, text)) {
        return Failed(err, source + ": cannot read");
    }
    // Parsed completely before WriteFile is called, so refused JSON never touches the save file.
    const JsonResult parsed = SaveJson::Parse(text);
    if (!parsed.data) {
        return Failed(err, source + ": " + parsed.error);
    }
    const SaveResult saved = SaveSystem::WriteFile(*parsed.data, file);
    return saved.ok ? 0 : Failed(err, saved.message);
}

}  // namespace

// Expects the arguments without the program name. A wrong count, such as "dump" without a file,
// ends at the usage text and status 2.
int RunSaveTool(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return 0;
    }
    if (arguments.size() == 2 && arguments[0] == "dump") {
        return Dump(arguments[1], out, err);
    }
    if (arguments.size() == 3 && arguments[0] == "build") {
        return Build(arguments[1], arguments[2], in, err);
    }
    err << Usage;
    return 2;
}

}  // namespace game
