// The quorvane-save command line: "dump FILE" prints a save as JSON (SaveJson) on `out`;
// "build JSON FILE" writes a save from such JSON ("-" reads it from standard input).
// Returns the exit status: 0 done, 1 a damaged save or bad JSON (one line on `err`),
// 2 a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace game {

int RunSaveTool(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace game
