// scenes.h - the pictures the generator paints, and their reduction to 16
// colours and BMP files.
#pragma once
#include <string>

#include "render.h"

namespace pic {

// Where the camera stands and where the ship heads (radians, 0 = bow to +x).
struct ShipView {
    V3 camera, target;
    double focal;        // pixels of the final picture
    double heading;
};

// The sea and the sky seen by the view's camera, w x h pictures rendered at
// ss x ss samples a pixel (the result has the samples); then the ship drawn
// over that background and the samples averaged to the final picture.
Image sea_background(int w, int h, int ss, const ShipView& view);
Image sea_picture(const Image& background, int ss, const ShipView& view);
// Green rolling fields under a blue sky with clouds, the horizon at `horizon`.
Image field_picture(int w, int h, int ss, int horizon);

// A 16-colour picture: palette and one index per pixel.
struct Indexed {
    int w = 0, h = 0;
    V3 palette[16];
    std::vector<unsigned char> idx;
};
// Reduces to 16 colours.  `fixed` entries (mask bit i) keep palette[i] as
// given; `unused` entries (mask bit i) are never chosen for a pixel.
// Ordered dithering keeps gradients smooth and the pattern steady from one
// picture of a sequence to the next.
Indexed reduce16(const Image& img, const V3* palette_in, unsigned fixed, unsigned unused);

bool write_bmp24(const std::string& path, const Image& img);
bool write_bmp4(const std::string& path, const Indexed& img);

}  // namespace pic
