// Screen: the size of what the game draws into [pixels], as camera maths and the
// interface read it. The renderer keeps it up to date at the start of every frame; it
// is 1280 x 720 until then (and headless, unless set).
#pragma once

namespace engine {

class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // [each > 0; other values are ignored]
    static void SetSize(int newWidth, int newHeight);

private:
    static inline int width = 1280;
    static inline int height = 720;
};

}  // namespace engine
