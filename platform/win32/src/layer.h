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

// OpenGL binding: rendering contexts made and not yet deleted.
int live_gl_contexts();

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

namespace host {
struct Event;   // host.h
}

namespace layer {

// Window side: what the menu and dialog code hooks into ---------------------
// A top-level window shows, from top to bottom, a menu-bar strip (its height
// comes from the menu-bar hook; 0 while there is none) and the client area.
// Before the layer waits for input it composes every changed window: the
// client pixels below the strip, then the frame painters, in the order they
// were added (the menu bar, pop-up menus and dialogs paint there).  The
// painters draw on the composed picture only, so the client's own pixels
// stay as they were when a pop-up or a dialog goes away.
//
// Hooks are installed from code that the program links anyway (the resource
// registry or the menu and dialog calls), before the first window is made.

// Height in pixels of the menu-bar strip of a top-level window.
using MenuBarHeightHook = int (*)(HWND top);
void set_menu_bar_height_hook(MenuBarHeightHook hook);

// Called in CreateWindowExA for a top-level window, before WM_NCCREATE: `menu`
// is the hMenu argument; when it is null and the class names a menu,
// `classMenu` is that name (a string or MAKEINTRESOURCE(id)).  Returns the
// menu the window gets (what GetMenu then reports), or null.
using ClassMenuHook = HMENU (*)(HWND top, HINSTANCE instance, HMENU menu, LPCSTR classMenu);
void set_class_menu_hook(ClassMenuHook hook);

// The menu of a top-level window (null: none), and a new one; setting it lays
// the window out again (the client area shrinks or grows by the change in the
// strip's height, with WM_SIZE) and shows it anew.
HMENU window_menu(HWND top);
void set_window_menu(HWND top, HMENU menu);

// Paints on the composed picture of a top-level window: `frame` holds the
// strip (rows 0 .. clientTop-1) and the client area (from row clientTop).
using FramePainter = void (*)(HWND top, Surface& frame, int clientTop);
void add_frame_painter(FramePainter painter);

// The strip or an overlay changed: compose and show the window again (also
// after the menu-bar height changed: the layout is redone first).
void window_frame_changed(HWND top);

// The top row of the client area within the composed picture (the strip's
// height at the last layout).
int client_top(HWND top);

// Sees every host event before it becomes messages.  `top` is the top-level
// window of the event's surface (null if none).  Coordinates are those of the
// composed picture (client y = ev.y - client_top(top)).  Returns true when
// the event was used up and must not become a message.
using EventFilter = bool (*)(const host::Event& ev, HWND top);
void add_event_filter(EventFilter filter);

// DefWindowProcA passes WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR and
// WM_SYSCOMMAND here first (F10 and Alt open the menu bar); returns true when
// it handled the message.
using SysKeyHook = bool (*)(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void set_sys_key_hook(SysKeyHook hook);

// Called when a window is destroyed, after WM_NCDESTROY, with its handle
// (already invalid for the other calls).
using DestroyHook = void (*)(HWND hwnd);
void add_destroy_hook(DestroyHook hook);

// A nested modal loop: takes messages (host input included), translates and
// dispatches them until *done becomes true.  A WM_QUIT that comes meanwhile
// is posted again for the outer loop and ends the modal loop: the result is
// then false, else true.  A disabled window (EnableWindow FALSE) gets no
// keyboard or mouse input and no Close, so a modal dialog disables its owner.
bool run_modal_loop(const bool* done);

// Shows every window whose picture changed (what the layer does before it
// waits; Sleep does it too).
void present_windows();

}  // namespace layer
