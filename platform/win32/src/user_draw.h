// user_draw.h - the plain drawing that menus and dialogs share: filled
// rectangles and 3D edges on a composed window picture, in the classic
// grey-face colours.
#pragma once
#include <algorithm>
#include <cstdint>

#include "layer.h"

namespace layer {
namespace look {

const uint32_t kFace = 0xD4D0C8, kLight = 0xFFFFFF, kShadow = 0x808080, kDark = 0x404040;
const uint32_t kText = 0x000000, kGrey = 0x808080, kHilite = 0x0A246A, kHiliteText = 0xFFFFFF;
const uint32_t kWindow = 0xFFFFFF;

// Fills (x0, y0)-(x1, y1), right and bottom exclusive, clipped to the surface.
inline void fill(Surface& s, int x0, int y0, int x1, int y1, uint32_t c) {
    x0 = std::max(x0, 0); y0 = std::max(y0, 0);
    x1 = std::min(x1, s.w); y1 = std::min(y1, s.h);
    if (x1 <= x0) return;
    for (int y = y0; y < y1; ++y) std::fill(s.row(y) + x0, s.row(y) + x1, c);
}

// A raised edge two pixels wide (light above and left, dark below and right).
inline void raised(Surface& s, int x0, int y0, int x1, int y1) {
    fill(s, x0, y0, x1, y0 + 1, kFace);
    fill(s, x0, y0, x0 + 1, y1, kFace);
    fill(s, x0 + 1, y0 + 1, x1 - 1, y0 + 2, kLight);
    fill(s, x0 + 1, y0 + 1, x0 + 2, y1 - 1, kLight);
    fill(s, x0, y1 - 1, x1, y1, kDark);
    fill(s, x1 - 1, y0, x1, y1, kDark);
    fill(s, x0 + 1, y1 - 2, x1 - 1, y1 - 1, kShadow);
    fill(s, x1 - 2, y0 + 1, x1 - 1, y1 - 1, kShadow);
}

// A sunken edge two pixels wide, as around an edit field.
inline void sunken(Surface& s, int x0, int y0, int x1, int y1) {
    fill(s, x0, y0, x1, y0 + 1, kShadow);
    fill(s, x0, y0, x0 + 1, y1, kShadow);
    fill(s, x0 + 1, y0 + 1, x1 - 1, y0 + 2, kDark);
    fill(s, x0 + 1, y0 + 1, x0 + 2, y1 - 1, kDark);
    fill(s, x0, y1 - 1, x1, y1, kLight);
    fill(s, x1 - 1, y0, x1, y1, kLight);
    fill(s, x0 + 1, y1 - 2, x1 - 1, y1 - 1, kFace);
    fill(s, x1 - 2, y0 + 1, x1 - 1, y1 - 1, kFace);
}

// A one-pixel frame.
inline void frame(Surface& s, int x0, int y0, int x1, int y1, uint32_t c) {
    fill(s, x0, y0, x1, y0 + 1, c);
    fill(s, x0, y1 - 1, x1, y1, c);
    fill(s, x0, y0, x0 + 1, y1, c);
    fill(s, x1 - 1, y0, x1, y1, c);
}

}  // namespace look
}  // namespace layer
