// user_internal.h - the window records, shared by the user_*.cpp sources.
//
// A window handle is a number that is never reused; every handle a program
// passes in is looked up, so a stale handle is refused instead of followed.
// A top-level window owns a host surface and a backing store for its client
// area (layer::Surface); a child window (WS_CHILD) is a record with a parent,
// a rectangle in the parent's client coordinates, a text, a procedure and an
// identifier, and no pixels of its own.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host.h"
#include "layer.h"

namespace layer {
namespace user {

struct WindowClass {
    std::string name;        // as registered
    std::string key;         // upper-cased, for lookups
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;    // empty: none
    int menuId = 0;          // menu named by number (MAKEINTRESOURCE)
    int clsExtra = 0, wndExtra = 0;
    bool builtIn = false;    // a control class that exists without registration
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0, exStyle = 0;
    std::string text;
    unsigned textVersion = 0;        // counts the changes of text (edit fields follow it)
    HWND parent = nullptr;           // children only
    std::vector<HWND> children;
    int id = 0;                      // control identifier of a child
    HMENU menu = nullptr;            // menu of a top-level window
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;   // the class's window extra bytes
    bool overlay = false;            // an owned pop-up: a record drawn by the frame painters
    RECT rect{0, 0, 0, 0};           // top level: outer rectangle on the screen;
                                     // child: rectangle in the parent's client area
    int clientW = 0, clientH = 0;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    bool destroying = false;

    // Top level only.
    int surfaceId = 0;               // host surface, 0 until first shown
    Surface client;                  // backing store of the client area
    Surface frame;                   // the composed picture that the host shows
    uint64_t presentedSerial = ~uint64_t(0);
    bool frameDirty = true;          // something besides the client changed
    int menuHeight = 0;              // height of the menu-bar strip at the last layout

    Region update;                   // invalid part of the client area
    bool erasePending = false;
    bool inPaint = false;
    Region paintRgn;                 // the region being painted (BeginPaint..EndPaint)
};

Window* window(HWND h);              // nullptr for a handle that is not a live window
Window* top_level(Window* w);        // the window itself or its top-level ancestor
Window* window_of_surface(int surfaceId);
std::vector<Window*> all_windows();  // in creation order

std::string title_utf8(const std::string& s);   // host titles are UTF-8
HWND current_focus();
void set_focus_raw(HWND h);
void free_graveyard();

// Non-client sizes (user_window.cpp).
int frame_width(DWORD style);        // border on the left (and the right) side
int caption_height(DWORD style);

// Layout after the client size or the menu bar changed (user_window.cpp):
// resizes the backing store, invalidates what the class style asks for and
// sends WM_SIZE.
void set_client_size(Window* w, int cw, int ch, bool sendSize);

// Paint state (user_paint.cpp).
void invalidate(Window* w, const Region& r, bool erase);
void invalidate_all(Window* w, bool erase);
bool needs_paint(const Window* w);
bool erase_background(Window* w, const Region& rgn);

// Registry of live windows (user_window.cpp).
void destroy_record(Window* w);      // after WM_NCDESTROY: unlinks and frees it

// Messages (user_message.cpp).
LRESULT send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
void present_all();
void host_event(const host::Event& ev);   // turns one host event into messages                  // shows every window whose picture changed
void forget_window(Window* w);       // drops its queued messages, timers and capture
void focus_destroyed(Window* w);

// Menus and dialogs hooks (user_hooks.cpp).
int menu_bar_height(Window* w);
void attach_class_menu(Window* w);
void paint_frame_hooks(Window* w);
bool filter_event(const host::Event& ev);
bool sys_key_hook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void window_destroyed_hook(HWND hwnd);

}  // namespace user
}  // namespace layer
