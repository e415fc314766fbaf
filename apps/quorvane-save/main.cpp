// quorvane-save: looks into a save file and makes one from JSON. See save_tool.h.
#include <iostream>
#include <string>
#include <vector>

#include "apps/quorvane-save/save_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return game::RunSaveTool(arguments, std::cin, std::cout, std::cerr);
}
