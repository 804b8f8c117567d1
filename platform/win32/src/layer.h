// layer.h - what the parts of the Win32 layer share inside the layer.
//
// user_*.cpp (windows, messages, timers, painting, menus, dialogs) and gdi_*.cpp
// (objects, device contexts, the rasteriser, text, regions, bitmaps) meet here.
// Programs never include this header.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace layer {

// A block of 32-bit 0x00RRGGBB pixels, rows top-down.  A window's client area
// and every bitmap hold one.  `serial` grows whenever something is drawn into
// it, so a window knows when to show itself again.
struct Surface {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    uint64_t serial = 0;
    uint32_t* row(int y) { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(w); }
    const uint32_t* row(int y) const { return px.data() + static_cast<size_t>(y) * static_cast<size_t>(w); }
    void resize(int nw, int nh, bool keep);   // new pixels are 0 (black)
    void touch() { ++serial; }
};

inline uint32_t pixel_from_colorref(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF colorref_from_pixel(uint32_t p) {
    return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

// A set of pixels made of non-overlapping rectangles (right and bottom edges
// exclusive), kept in y-x bands.
class Region {
public:
    Region() = default;
    explicit Region(const RECT& r) { set_rect(r); }
    void clear() { rects_.clear(); }
    void set_rect(const RECT& r);
    bool empty() const { return rects_.empty(); }
    RECT bounds() const;                       // {0,0,0,0} when empty
    bool contains(int x, int y) const;
    void unite(const Region& o);
    void intersect(const Region& o);
    void subtract(const Region& o);
    void exclusive_or(const Region& o);
    void offset(int dx, int dy);
    const std::vector<RECT>& rects() const { return rects_; }
    int complexity() const { return rects_.empty() ? NULLREGION : rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION; }
private:
    std::vector<RECT> rects_;
};

// Device contexts for windows (GDI side, called by the window code) -----------
// A new window DC in the default state: black 1-pixel pen, white brush, the
// system font, opaque white background, black text, R2_COPYPEN, position (0,0).
// It draws on `client` and never outside `visible` (client coordinates; null
// means the whole client area).
HDC  create_window_dc(HWND hwnd, Surface* client, const Region* visible);
void delete_window_dc(HDC hdc);

// What a DC draws on (for the OpenGL binding and the window code).
Surface* dc_surface(HDC hdc);       // the window's client pixels or the selected bitmap's
HWND     dc_window(HDC hdc);        // the window of a window DC, else nullptr
HBITMAP  dc_bitmap(HDC hdc);        // the bitmap selected into a memory DC, else nullptr
Surface* bitmap_surface(HBITMAP hbm);

// Fills a region of a surface with a brush's colour (the window code erases
// backgrounds and draws its frames with it).  Does nothing for a null brush.
void fill_region(Surface* s, const Region& rgn, HBRUSH brush);

// Counts of live objects: pens, brushes, fonts, bitmaps and regions that a
// program created and has not deleted (stock objects excluded), and DCs.
int live_gdi_objects();
int live_dcs();

// A bitmap object from the bytes of a BMP file (file header included), as
// LoadBitmapA makes it; nullptr when the data are not a BMP the layer reads.
HBITMAP create_bitmap_from_bmp(const unsigned char* data, size_t size);

// Text for the menu and dialog code: UTF-8 `text` in `font` (nullptr: the
// system font) drawn with its cell's top-left corner at (x, y) onto `s`, in
// `color` (0x00RRGGBB), only inside `clip`; text_extent measures it the same
// way (cx: advance width, cy: cell height).  font_metrics gives the font's
// text metrics.
void draw_text_utf8(Surface* s, const RECT& clip, int x, int y, HFONT font, const char* text, uint32_t color);
SIZE text_extent_utf8(HFONT font, const char* text);
TEXTMETRICA font_metrics(HFONT font);

// Window side, called by GDI and the OpenGL binding -------------------------
Surface* window_client_surface(HWND hwnd);

}  // namespace layer

namespace layer {

// Resources linked into a program -------------------------------------------
// The resource compiler (tools/rc) turns a program's .rc script into a source
// file that registers its entries at start-up.  `type` is the Win32 resource
// type number (2 bitmap, 4 menu, 5 dialog); a resource is named either by
// `name` (upper-cased, nullptr when named by number) or by `id`.  Bitmap data
// are the bytes of the BMP file as the script names it (file header
// included); menu and dialog data are the resource compiler's own encoding.
struct ResourceEntry {
    int type;
    const char* name;
    int id;
    const unsigned char* data;
    size_t size;
};
void register_resources(const ResourceEntry* entries, size_t count);
// Finds a resource of the program's module: `name` is a string (matched
// without regard to case) or MAKEINTRESOURCE(id).  Returns nullptr for any
// other module handle or when nothing matches.
const ResourceEntry* find_resource(HINSTANCE module, int type, LPCSTR name);
// The handle of the program's own module (what GetModuleHandleA(NULL) returns).
HINSTANCE program_module();

}  // namespace layer
