// core.cpp - the graphics state: mode, pages, viewport, colours, styles, the
// two-level palette, and the drawing calls that go through the rasteriser.
#include <algorithm>
#include <cstring>

#include <graphics.h>

#include "bgi.h"
#include "journal.h"

namespace bgi {

// Keeps the one graphics state that the drawing calls share, and turns palette indices into shown
// colours. reset fills that state from a driver and a mode; end turns graphics mode off and
// empties the pages. A drawing call checks that graphics mode is on, shifts its viewport
// coordinates to absolute 64-bit ones and passes them to the rasteriser with the current colour or
// style. Pages hold indices only, so a palette call just marks the picture dirty and page_rgb
// looks the colours up later. Error codes wait in g.result until graphresult takes them.
State g;

// Returns a pointer into `modes`, valid only while that vector stays unchanged, or null when no
// mode has the number.
const Mode* Driver::mode(int number) const {
    for (const Mode& m : modes)
        if (m.number == number) return &m;
    return nullptr;
}

// The power-on palette of the 16-colour modes: index i chooses register i,
// except brown (20) and the bright colours (56..63).  Register bits 0, 1, 2
// give 2/3 of blue, green, red (42), bits 3, 4, 5 another 1/3 (21).
void default_palette(signed char entries[16], uint8_t reg[256][3]) {
    static const signed char def[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    std::memcpy(entries, def, 16);
    for (int r = 0; r < 256; r++) {
        int red = 0, green = 0, blue = 0;
        // Registers 64 to 255 start black. Register 20 (bits 2 and 4) gets red 42, green 21, blue
        // 0, which is brown; register 56 (bits 3, 4, 5) gets 21 of each, dark grey.
        if (r < 64) {
            blue = ((r & 1) ? 42 : 0) + ((r & 8) ? 21 : 0);
            green = ((r & 2) ? 42 : 0) + ((r & 16) ? 21 : 0);
            red = ((r & 4) ? 42 : 0) + ((r & 32) ? 21 : 0);
        }
        reg[r][0] = uint8_t(red);
        reg[r][1] = uint8_t(green);
        reg[r][2] = uint8_t(blue);
    }
}

// Leaves g.driver and g.surface as they were; the caller looks after those.
void reset(const Driver& drv, const Mode& m) {
    g.on = true;
    g.width = m.width;
    g.height = m.height;
    // State has four page vectors, so the count is held to 1..4; a mode that names no pages still
    // gets one to draw on.
    g.pages = std::max(1, std::min(4, m.pages));
    g.mode = m.number;
    // assign both sizes and clears: pages in use become all index 0, the others empty.
    for (int p = 0; p < 4; p++) g.page[p].assign(p < g.pages ? size_t(m.width) * m.height : 0, 0);
    g.active = g.visual = 0;
    g.view = Rect{0, 0, m.width - 1, m.height - 1};
    g.clip = true;
    g.cpx = g.cpy = 0;
    g.color = 15;
    g.bkcolor = 0;
    g.fillpattern = SOLID_FILL;
    g.fillcolor = 15;
    g.linestyle = SOLID_LINE;
    g.thickness = 1;
    g.writemode = COPY_PUT;
    default_palette(g.entries, g.reg);
    std::memcpy(g.font, drv.font, sizeof g.font);
    g.result = grOk;
    g.dirty = true;
}

// Only the flag and the pixels go; the other settings keep their values until the next reset. With
// the pages empty, need_graphics must turn drawing calls away.
void end() {
    g.on = false;
    for (auto& p : g.page) p.clear();
}

// Goes through reset, so tests start from the same settings as a real mode.
void enter_for_test(int width, int height, int pages, const uint8_t (*font)[8]) {
    Driver d;
    if (font) std::memcpy(d.font, font, sizeof d.font);
    Mode m;
    m.width = width;
    m.height = height;
    m.pages = pages;
    reset(d, m);
}

// Repeating the top bits at the bottom makes the range reach full white: 63 gives 252 | 3 = 255,
// 42 gives 170, 21 gives 85.
static uint8_t six_to_eight(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }

// Two lookups: index to register, register to colour. With the default palette index 6 chooses
// register 20, (42, 21, 0), shown as 0x00AA5500.
uint32_t index_rgb(int index) {
    const uint8_t* r = g.reg[static_cast<uint8_t>(g.entries[index & 15])];
    return (uint32_t(six_to_eight(r[0])) << 16) | (uint32_t(six_to_eight(r[1])) << 8) | six_to_eight(r[2]);
}

void page_rgb(int page, std::vector<uint32_t>& out) {
    // The 16 colours are worked out once per call, so each pixel costs a single table lookup.
    uint32_t lut[16];
    for (int i = 0; i < 16; i++) lut[i] = index_rgb(i);
    const std::vector<uint8_t>& src = g.page[page & 3];
    out.resize(src.size());
    const uint8_t* from = src.data();   // through plain pointers: the loop then keeps them in registers
    uint32_t* to = out.data();
    // The mask keeps the lookup inside the table whatever byte the page holds.
    for (size_t i = 0, n = src.size(); i < n; i++) to[i] = lut[from[i] & 15];
}

uint8_t* active_page() { return g.page[g.active].data(); }

Rect clip_rect() {
    Rect r{0, 0, g.width - 1, g.height - 1};
    if (g.clip) {
        r.l = std::max(r.l, g.view.l);
        r.t = std::max(r.t, g.view.t);
        r.r = std::min(r.r, g.view.r);
        r.b = std::min(r.b, g.view.b);
    }
    return r;
}

// Drawing on a hidden page needs no new presentation; setvisualpage marks the picture dirty when
// that page is brought up.
void touch_active() {
    if (g.active == g.visual) g.dirty = true;
}

}  // namespace bgi

using bgi::g;

// Results --------------------------------------------------------------------

int graphresult() {
    int r = g.result;
    g.result = grOk;
    return r;
}

const char* grapherrormsg(int errorcode) {
    switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "Graphics not initialized (use initgraph)";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found (EGAVGA.BGI)";
    case grInvalidDriver: return "Invalid device driver file (EGAVGA.BGI)";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O error";
    default: return "Graphics error (unknown code)";
    }
}

// Callers must return on false: the error code is already set, and no page may be touched.
static bool need_graphics() {
    if (g.on) return true;
    g.result = grNoInitGraph;
    return false;
}

int getmaxx() { return g.on ? g.width - 1 : 0; }
int getmaxy() { return g.on ? g.height - 1 : 0; }
int getmaxcolor() { return 15; }
// Outside graphics mode the result is the negative error code, not a mode number.
int getgraphmode() { return g.on ? g.mode : grNoInitGraph; }

// Viewport and pages -----------------------------------------------------------

void setviewport(int left, int top, int right, int bottom, int clip) {
    if (!need_graphics()) return;
    // Edges are inclusive, so on a 640-wide screen 639 is the largest right edge. A refused
    // rectangle leaves the old viewport, flag and position in force, and so g.view stays within
    // the screen.
    if (left < 0 || top < 0 || right >= g.width || bottom >= g.height || left > right || top > bottom) {
        g.result = grError;
        return;
    }
    g.view = bgi::Rect{left, top, right, bottom};
    g.clip = clip != 0;
    g.cpx = g.cpy = 0;
}

void getviewsettings(viewporttype* vp) {
    if (!vp) return;
    vp->left = g.view.l;
    vp->top = g.view.t;
    vp->right = g.view.r;
    vp->bottom = g.view.b;
    vp->clip = g.clip ? 1 : 0;
}

// The viewport in index 0 (which shows the background colour).
void clearviewport() {
    if (!need_graphics()) return;
    bool clip = g.clip;
    // The flag is forced on for the fill and then put back, so clearing is held to the viewport
    // whatever the program chose.
    g.clip = true;
    bgi::fill_rect(g.view.l, g.view.t, g.view.r, g.view.b, 0);
    g.clip = clip;
    g.cpx = g.cpy = 0;
}

void cleardevice() {
    if (!need_graphics()) return;
    // Clears the whole active page, not just the viewport, which itself stays set.
    for (size_t i = 0; i < g.page[g.active].size(); i++) g.page[g.active][i] = 0;
    bgi::touch_active();
    g.cpx = g.cpy = 0;
}

void setactivepage(int page) {
    if (!need_graphics()) return;
    // A page number out of range is ignored without setting an error code.
    if (page < 0 || page >= g.pages) return;
    g.active = page;
    layer::journal("bgi activepage %d", page);
}

void setvisualpage(int page) {
    if (!need_graphics()) return;
    if (page < 0 || page >= g.pages) return;
    if (g.visual != page) g.dirty = true;
    g.visual = page;
    layer::journal("bgi visualpage %d", page);
}

// Colours and styles --------------------------------------------------------------

void setcolor(int color) { g.color = color & 15; }
int getcolor() { return g.color; }

void setbkcolor(int color) {
    if (!need_graphics()) return;
    g.bkcolor = color & 15;
    // No pixel changes; those of index 0 just show another register. The register number is copied
    // now, so a later setpalette on entry `color` does not move the background.
    g.entries[0] = g.entries[g.bkcolor];
    g.dirty = true;
}
int getbkcolor() { return g.bkcolor; }

void setfillstyle(int pattern, int color) {
    if (pattern < 0 || pattern > 12) {
        g.result = grError;
        return;
    }
    g.fillpattern = pattern;
    g.fillcolor = color & 15;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    (void)upattern;
    // A refused thickness leaves both the style and the thickness unchanged.
    if (thickness != NORM_WIDTH && thickness != THICK_WIDTH) {
        g.result = grError;
        return;
    }
    g.linestyle = linestyle;
    g.thickness = thickness;
}

void setwritemode(int mode) { g.writemode = mode == XOR_PUT ? XOR_PUT : COPY_PUT; }

void getpalette(palettetype* palette) {
    if (!palette) return;
    palette->size = MAXCOLORS + 1;
    std::memcpy(palette->colors, g.entries, sizeof g.entries);
}

void setpalette(int colornum, int color) {
    if (!need_graphics()) return;
    if (colornum < 0 || colornum > 15) { g.result = grError; return; }
    g.entries[colornum] = static_cast<signed char>(color & 63);
    g.dirty = true;
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!need_graphics()) return;
    // `colornum` is a register, not a palette entry: under the default palette, changing what
    // index 6 shows takes register 20. Entries that share a register change together.
    uint8_t* r = g.reg[colornum & 255];
    r[0] = uint8_t(red & 63);
    r[1] = uint8_t(green & 63);
    r[2] = uint8_t(blue & 63);
    g.dirty = true;
    layer::journal("bgi rgb reg=%d r=%d g=%d b=%d", colornum & 255, r[0], r[1], r[2]);
}

// Drawing --------------------------------------------------------------------------

static int64_t ax(int x) { return int64_t(g.view.l) + x; }
// Widened before adding, so a coordinate near the int limit cannot overflow.
static int64_t ay(int y) { return int64_t(g.view.t) + y; }

void moveto(int x, int y) { g.cpx = x; g.cpy = y; }
int getx() { return g.cpx; }
int gety() { return g.cpy; }

void line(int x1, int y1, int x2, int y2) {
    if (!need_graphics()) return;
    bgi::styled_line(ax(x1), ay(y1), ax(x2), ay(y2));
}

void lineto(int x, int y) {
    if (!need_graphics()) return;
    bgi::styled_line(ax(g.cpx), ay(g.cpy), ax(x), ay(y));
    // The position moves to the requested end even if clipping hides it, so the next lineto
    // continues from the true point.
    g.cpx = x;
    g.cpy = y;
}

void rectangle(int left, int top, int right, int bottom) {
    if (!need_graphics()) return;
    layer::journal("bgi rectangle l=%d t=%d r=%d b=%d thickness=%d", left, top, right, bottom, g.thickness);
    // Sorting first lets the corners come in either order.
    int64_t l = ax(std::min(left, right)), r = ax(std::max(left, right));
    int64_t t = ay(std::min(top, bottom)), b = ay(std::max(top, bottom));
    bgi::styled_line(l, t, r, t);
    bgi::styled_line(r, t, r, b);
    bgi::styled_line(r, b, l, b);
    bgi::styled_line(l, b, l, t);
}

// Only EMPTY_FILL is told apart, giving the background index; other patterns use the plain fill
// colour.
static int fill_color() { return g.fillpattern == EMPTY_FILL ? 0 : g.fillcolor; }

void bar(int left, int top, int right, int bottom) {
    if (!need_graphics()) return;
    bgi::fill_rect(ax(left), ay(top), ax(right), ay(bottom), fill_color());
}

// `n` counts points, so `pts` must hold 2 * n values. With the viewport at (100, 50), point (5, 7)
// becomes 105, 57. A null pointer or a count below 1 gives an empty list, for which outline draws
// nothing.
template <class T> static std::vector<int64_t> absolute_points(int n, const T* pts) {
    std::vector<int64_t> xy;
    if (n <= 0 || !pts) return xy;
    xy.reserve(size_t(n) * 2);
    for (int k = 0; k < n; k++) {
        xy.push_back(ax(int(pts[2 * k])));
        xy.push_back(ay(int(pts[2 * k + 1])));
    }
    return xy;
}

static void outline(const std::vector<int64_t>& xy, bool close) {
    size_t n = xy.size() / 2;
    // Written as k + 1 < n because n is unsigned: n - 1 would wrap for an empty list.
    for (size_t k = 0; k + 1 < n; k++) bgi::styled_line(xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3]);
    // Two points need no closing edge; it would run over the same line again.
    if (close && n > 2) bgi::styled_line(xy[2 * n - 2], xy[2 * n - 1], xy[0], xy[1]);
}

template <class T> static void draw_poly(int n, const T* pts) {
    if (!need_graphics()) return;
    outline(absolute_points(n, pts), false);
}

template <class T> static void fill_poly(int n, const T* pts) {
    if (!need_graphics()) return;
    std::vector<int64_t> xy = absolute_points(n, pts);
    bgi::fill_polygon(xy, fill_color());
    // The outline comes after the fill so that the border stays on top.
    outline(xy, true);
}

void drawpoly(int numpoints, const int* polypoints) { draw_poly(numpoints, polypoints); }
void drawpoly(int numpoints, const int16* polypoints) { draw_poly(numpoints, polypoints); }
void fillpoly(int numpoints, const int* polypoints) { fill_poly(numpoints, polypoints); }
void fillpoly(int numpoints, const int16* polypoints) { fill_poly(numpoints, polypoints); }

void fillellipse(int x, int y, int xradius, int yradius) {
    if (!need_graphics()) return;
    int64_t cx = ax(x), cy = ay(y);
    // Widened before llabs, since the lowest int has no positive counterpart in int.
    int64_t rx = std::llabs(int64_t(xradius)), ry = std::llabs(int64_t(yradius));
    bgi::fill_ellipse(cx, cy, rx, ry, fill_color());
    // A thick outline is three thin ones: radii 20 and 10 add 21, 11 and 19, 9. The inner one is
    // skipped at radius 0, where it would turn negative.
    if (g.thickness == 3) {
        bgi::ellipse_outline(cx, cy, rx + 1, ry + 1, g.color);
        if (rx > 0 && ry > 0) bgi::ellipse_outline(cx, cy, rx - 1, ry - 1, g.color);
    }
    bgi::ellipse_outline(cx, cy, rx, ry, g.color);
}

void putpixel(int x, int y, int color) {
    if (!need_graphics()) return;
    bgi::plot(ax(x), ay(y), color, COPY_PUT);
}

unsigned getpixel(int x, int y) {
    if (!g.on) return 0;
    int64_t X = ax(x), Y = ay(y);
    // The page is indexed directly here, so the bounds check is essential. It tests the screen,
    // not the viewport: pixels outside the viewport can still be read.
    if (X < 0 || Y < 0 || X >= g.width || Y >= g.height) return 0;
    return g.page[g.active][size_t(Y) * g.width + size_t(X)];
}

// Text in the driver's 8x8 font: the glyphs' set bits in the drawing colour,
// the rest left alone, the string's top-left corner at (x, y).
void outtextxy(int x, int y, const char* textstring) {
    if (!need_graphics() || !textstring) return;
    layer::journal("bgi text x=%d y=%d ax=%lld ay=%lld color=%d \"%s\"", x, y, (long long)ax(x), (long long)ay(y),
                   g.color, textstring);
    int64_t X = ax(x), Y = ay(y);
    // Read as unsigned so that characters 128 to 255 index the font forwards. Each byte, line
    // breaks included, is drawn as a glyph 8 pixels further right, and the current position stays
    // put.
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(textstring); *s; ++s, X += 8) {
        const uint8_t* glyph = g.font[*s];
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 8; col++)
                if (glyph[row] & (0x80 >> col)) bgi::plot(X + col, Y + row, g.color, COPY_PUT);
    }
}
