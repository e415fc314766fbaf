// Dialogue: one set of lines a customer can say (not finding a product, finding it too
// dear). The configuration holds four sets, an English and a Turkish one of each kind.
#pragma once

#include <string>
#include <vector>

namespace game {

class Dialogue {
public:
    struct Line {
        std::string Text;
    };

    Dialogue() = default;
    explicit Dialogue(std::vector<Line> lines) : lines(std::move(lines)) {}

    const std::vector<Line>& Lines() const { return lines; }
    // A line drawn uniformly from the set; empty text and a warning when it has none.
    std::string GetRandomLine() const;

private:
    std::vector<Line> lines;
};

}  // namespace game
