// bgi.h - what the parts of the BGI layer share inside the layer.
//
// core.cpp (state, palette, pages, viewport), raster.cpp (the primitives, all
// clipping before they scan), image.cpp (imagesize, getimage, putimage),
// driver.cpp (DOS paths, the driver file) make the host-free core, which unit
// tests drive directly; screen.cpp (initgraph, closegraph, showing the screen)
// and dosrt.cpp (keyboard, delay, rand) bring it onto the host.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bgi {

struct Mode {
    int number = 0;
    int width = 0, height = 0;
    int pages = 0;
};

// The contents of a driver file: its modes and its 8x8 font (256 glyphs of
// 8 rows, bit 7 the leftmost pixel).
struct Driver {
    std::string name;
    std::vector<Mode> modes;
    uint8_t font[256][8] = {};
    const Mode* mode(int number) const;
};

struct Rect {
    int l, t, r, b;   // edges inclusive
};

struct State {
    bool on = false;                  // in graphics mode
    int width = 0, height = 0, pages = 0;
    int driver = 0, mode = 0;
    std::vector<uint8_t> page[4];     // palette indices, rows top-down
    int active = 0, visual = 0;
    Rect view{0, 0, 0, 0};
    bool clip = true;
    int cpx = 0, cpy = 0;             // current position, viewport-relative
    int color = 15, bkcolor = 0;
    int fillpattern = 1, fillcolor = 15;
    int linestyle = 0, thickness = 1;
    int writemode = 0;
    signed char entries[16] = {};     // palette: register chosen by each index
    uint8_t reg[256][3] = {};         // colour registers: 6-bit red, green, blue
    int result = 0;                   // for graphresult
    uint8_t font[256][8] = {};
    bool dirty = true;                // the shown picture changed since it was last shown
    int surface = 0;                  // host surface, 0 when none
};

extern State g;

// Core ------------------------------------------------------------------------
void reset(const Driver& drv, const Mode& m);   // graphics mode on, every setting afresh
void end();                                     // graphics mode off
void default_palette(signed char entries[16], uint8_t reg[256][3]);
uint32_t index_rgb(int index);                  // what an index shows, 0x00RRGGBB
void page_rgb(int page, std::vector<uint32_t>& out);
uint8_t* active_page();
Rect clip_rect();                               // absolute pixels drawing may touch (may be empty)
void touch_active();                            // the active page changed

// Raster (absolute coordinates, 64-bit so that no sum overflows) ----------------
void plot(int64_t x, int64_t y, int color, int mode);   // clipped, mode 0 copy / 1 xor
void thin_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int color, int mode);
void styled_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1);  // colour, thickness, write mode
void fill_rect(int64_t l, int64_t t, int64_t r, int64_t b, int color);
void fill_polygon(const std::vector<int64_t>& xy, int color);
void fill_ellipse(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int color);
void ellipse_outline(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int color);

// Driver file and DOS paths ---------------------------------------------------
// The host folder that drive C: stands for (LAYER_DOS_C, or the folder dos_c
// beside the running program).
std::string dos_c_folder();
// The host path of a DOS path: drive letter, backslashes, names matched without
// regard to case, relative paths from the working folder.  Empty when a folder
// or the file does not exist.
std::string host_path(const std::string& dosPath);
// Reads a driver file; false (and *error set to a BGI error code) when it is
// missing or malformed.
bool load_driver(const std::string& hostFile, Driver& drv, int* error);

// The built-in identity of the driver file format.
constexpr char kDriverMagic[8] = {'L', 'B', 'G', 'I', 'D', 'R', 'V', '1'};

// Test support: enters a mode without a host surface or driver file (an 8x8
// font of blank glyphs unless `font` is given).
void enter_for_test(int width, int height, int pages, const uint8_t (*font)[8] = nullptr);

}  // namespace bgi
