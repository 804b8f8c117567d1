// host.h - the only interface between the layer and the display.
//
// A host owns top-level surfaces (one per top-level window or per BGI screen),
// shows their pixels, delivers keyboard, mouse and window events, and keeps the
// clock.  Two back-ends implement it:
//   host_sdl.cpp       a real desktop window on SDL2
//   host_headless.cpp  no display; events come from an input script and time is
//                      virtual, so every run is exactly reproducible
// The back-end is chosen once, at the first call: headless when LAYER_BACKEND is
// "headless" or when no display is available (no DISPLAY / WAYLAND_DISPLAY),
// the SDL2 window otherwise.
//
// Pixels are 32-bit 0x00RRGGBB words (bytes B, G, R, X in memory), rows top-down.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

enum class EventType {
    None,
    KeyDown,      // key: vk, scancode, mods, repeat
    KeyUp,        // key: vk, scancode, mods
    Text,         // text: one Unicode code point typed (after KeyDown)
    MouseMove,    // x, y in surface pixels (may lie outside while captured)
    MouseDown,    // x, y, button
    MouseUp,      // x, y, button
    Resize,       // w, h: the new surface size
    Minimize,
    Restore,
    Expose,       // x, y, w, h: a rectangle of the surface lost its pixels
    Close,        // the user asked to close the surface
};

enum Mod : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };
enum Button : int { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 3 };

struct Event {
    EventType type = EventType::None;
    int surface = 0;       // id returned by open_surface
    int vk = 0;            // Windows virtual-key code (VK_*, 'A'..'Z', '0'..'9')
    int scancode = 0;      // PC set-1 scan code (Esc = 0x01)
    unsigned mods = 0;     // Mod bits held when the event happened
    bool repeat = false;   // auto-repeated KeyDown
    uint32_t codepoint = 0;// Text: the character typed
    int x = 0, y = 0;      // mouse position or Expose origin
    int w = 0, h = 0;      // Resize size or Expose size
    int button = 0;        // Button
    unsigned buttons = 0;  // buttons held after the event (bit b-1 for Button b)
};

// Pixels in place: width x height, rows `stride` pixels apart.
struct Frame {
    const uint32_t* pixels;
    int width, height;
    int stride;            // in pixels
};

// Surfaces ---------------------------------------------------------------
// > 0, or 0 on failure.  A surface that is not `resizable` keeps its size: the
// desktop lets no one drag its borders (the DOS screen, whose mode fixes it).
int  open_surface(int width, int height, const std::string& title, bool resizable = true);
void close_surface(int id);
void set_title(int id, const std::string& title);
void resize_surface(int id, int width, int height);   // program-initiated size change
// Shows a picture of the surface: `pixels`, width x height of them.  The host
// keeps them as the surface's picture (handed over, not copied) and leaves in
// `pixels` the memory of its picture before, resized to width x height and
// holding anything, for the caller to make the next picture in.  `client` is
// the part of the picture that counts as the window's client area (snapshots
// of the client area crop to it).
void present(int id, std::vector<uint32_t>& pixels, int width, int height, int clientX, int clientY, int clientW,
             int clientH);
// The picture the surface shows (as last presented), in place until the next
// present; empty (0 x 0) before the first.
Frame picture(int id);
// Keep mouse events of this surface coming while outside it (a button is held).
void capture_mouse(int id, bool on);

// Events and time ----------------------------------------------------------
// Takes the next event if one is due; waits at most timeoutMs for one
// (timeoutMs < 0: wait as long as it takes).  Returns false when none came.
bool wait_event(Event& ev, int timeoutMs);
inline bool poll_event(Event& ev) { return wait_event(ev, 0); }
uint64_t now_ms();          // milliseconds since the host started (virtual when headless)
void sleep_ms(int ms);      // pause (headless: moves the virtual clock)

bool headless();
// Headless scripts: the command `menu PATH` clicks through a window's menu as
// a person would.  The layer, which knows the menu's layout, gives the points
// to click in turn (client coordinates of the surface's window, y negative
// over the menu bar); false when there is no such item.
using MenuPathResolver = bool (*)(int surface, const std::string& path, std::vector<std::pair<int, int>>& points);
void set_menu_path_resolver(MenuPathResolver resolver);
MenuPathResolver menu_path_resolver();
// Headless: true once the input script has run out and every surface was asked
// to close; the layer uses it to stop a program that ignores closing.
bool script_finished();

}  // namespace host
