// user_hooks.cpp - where the menu and dialog code plugs into the window code
// (declared in layer.h).  Every hook is optional: without one the windows
// have no menu bar, nothing is painted over the client area and host events
// go straight to the windows.
#include <vector>

#include "user_internal.h"

namespace layer {

namespace {

struct Hooks {
    MenuBarHeightHook menuBarHeight = nullptr;
    ClassMenuHook classMenu = nullptr;
    SysKeyHook sysKey = nullptr;
    std::vector<FramePainter> painters;
    std::vector<EventFilter> filters;
    std::vector<DestroyHook> destroyed;
};

Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace

void set_menu_bar_height_hook(MenuBarHeightHook hook) { hooks().menuBarHeight = hook; }
void set_class_menu_hook(ClassMenuHook hook) { hooks().classMenu = hook; }
void add_frame_painter(FramePainter painter) { if (painter) hooks().painters.push_back(painter); }
void add_event_filter(EventFilter filter) { if (filter) hooks().filters.push_back(filter); }
void set_sys_key_hook(SysKeyHook hook) { hooks().sysKey = hook; }
void add_destroy_hook(DestroyHook hook) { if (hook) hooks().destroyed.push_back(hook); }

namespace user {

int menu_bar_height(Window* w) {
    if (!w || w->parent || !hooks().menuBarHeight) return 0;
    int h = hooks().menuBarHeight(w->handle);
    return h > 0 ? h : 0;
}

void attach_class_menu(Window* w) {
    LPCSTR name = nullptr;
    if (!w->menu && w->cls) {
        if (w->cls->menuId) name = MAKEINTRESOURCEA(w->cls->menuId);
        else if (!w->cls->menuName.empty()) name = w->cls->menuName.c_str();
    }
    if (hooks().classMenu && (w->menu || name))
        w->menu = hooks().classMenu(w->handle, w->instance, w->menu, name);
}

void paint_frame_hooks(Window* w) {
    HWND h = w->handle;
    for (FramePainter p : hooks().painters) {
        if (!window(h)) return;
        p(h, w->frame, w->menuHeight);
    }
}

bool filter_event(const host::Event& ev) {
    for (EventFilter f : hooks().filters) {
        Window* w = window_of_surface(ev.surface);
        if (f(ev, w ? w->handle : nullptr)) return true;
    }
    return false;
}

bool sys_key_hook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return hooks().sysKey && hooks().sysKey(hwnd, msg, wParam, lParam);
}

void window_destroyed_hook(HWND hwnd) {
    for (DestroyHook d : hooks().destroyed) d(hwnd);
}

}  // namespace user
}  // namespace layer
