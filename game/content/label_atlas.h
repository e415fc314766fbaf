// LabelAtlas: the printed packaging of every product, drawn by the game itself into one
// texture, so that all items keep sharing one material and batch as before. Each product
// gets a cell with its own colours: a band in the label colour, brand stripes and a brand
// mark (a shape with the name's initials) in the cap colour, and the product's name set in
// the game's font. A cell holds the design twice side by side, so that a label wrapped once
// around a bottle shows a whole design on its front and on its back.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/image.h"

namespace engine {
class Font;
}

namespace game {

// What one product's label shows.
struct LabelDesign {
    std::string name;       // UTF-8, set on one or two lines
    glm::vec4 band{1.0f};   // the label's ground [0..1 each]
    glm::vec4 brand{0.0f};  // stripes and the brand mark [0..1 each]
};

// Where one label sits in the atlas, in texture coordinates (v down from the top row).
struct LabelCell {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    // Whether there is a label at all (an empty cell leaves a model in its plain colours).
    bool Valid() const { return max.x > min.x && max.y > min.y; }
    // A point of the cell at fractions of its width and height [0..1 each].
    glm::vec2 At(const glm::vec2 fraction) const { return min + (max - min) * fraction; }
};

class LabelAtlas {
public:
    // Pixels of one design; a cell is two designs wide.
    static constexpr int DesignWidth = 256;
    static constexpr int DesignHeight = 128;
    // The share of a design's width, from its left, that the brand mark takes.
    static constexpr float MarkFraction = 0.3f;

    // Draws every design, in order; a null font leaves the names out (the marks stay).
    static LabelAtlas Draw(std::span<const LabelDesign> designs, engine::Font* font);

    const engine::Image& Pixels() const { return image; }
    engine::Image TakePixels() { return std::move(image); }
    // The cell of designs[index] as drawn; an invalid cell for an index out of range.
    LabelCell Cell(std::size_t index) const;
    // A white point that shows vertex colours unchanged (the parts without print).
    glm::vec2 PlainUv() const;

private:
    engine::Image image;
    std::size_t count = 0;
    int columns = 1;
};

}  // namespace game
