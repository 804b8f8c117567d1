// user_window.cpp - window classes and windows: registration, creation and
// destruction, showing, size and position, text, window longs, enabling,
// focus, and the fixed system metrics and colours.
//
// Non-client metrics (fixed): a caption of SM_CYCAPTION = 19 pixels, a sizing
// border of SM_CXFRAME = SM_CYFRAME = 4 pixels on each side (WS_THICKFRAME), a
// dialog frame of 3 (WS_CAPTION or WS_DLGFRAME without WS_THICKFRAME), a thin
// border of 1 (WS_BORDER alone).  A size given to CreateWindowExA or
// MoveWindow is the outer size: the client area is what remains after the
// borders, the caption and the menu bar.  CW_USEDEFAULT makes a client area
// of 720 x 520 pixels at (40, 40) on a 1024 x 768 screen.  The host window
// shows only the menu bar and the client area; its frame belongs to the
// desktop.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

#include "journal.h"
#include "user_internal.h"

namespace layer {
namespace user {

namespace {

const int kCaption = 19;
const int kFrame = 4;
const int kDlgFrame = 3;
const int kBorder = 1;
const int kMenu = 19;
const int kScreenW = 1024, kScreenH = 768;
const int kDefaultClientW = 720, kDefaultClientH = 520;
const int kDefaultX = 40, kDefaultY = 40;
// No client area is wider or higher than this (a wild size would ask for
// gigabytes of backing store).
const int kMaxClient = 4096;
const int kMaxPos = 1 << 20;   // positions stay far from overflowing
const DWORD kThickFrame = WS_THICKFRAME;

// The one shared state of windows and classes. It owns every record through unique_ptr, so a raw
// Window pointer elsewhere is only borrowed. Handles grow by 4 with each window, which is why
// walking the map by handle value gives creation order.
struct Registry {
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::map<uintptr_t, std::unique_ptr<Window>> windows;   // by handle value: creation order
    std::vector<std::unique_ptr<Window>> graveyard;          // freed at the next message wait
    uintptr_t nextHandle = 0x10010;
    HWND focus = nullptr, active = nullptr;
};

Registry& reg() {
    static Registry r;
    return r;
}

// Folds a class name for comparing without regard to case; null becomes the empty string. The cast
// to unsigned char is needed because toupper is undefined for negative char values, which bytes
// from 0x80 up can be.
std::string upper(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// An atom is the position in the class list, so index 3 gives 0xC003. This holds only while no
// record is ever erased or moved to another index; classes that go away just lose their key.
ATOM atom_of(size_t index) { return static_cast<ATOM>(0xC000 + index); }

// Looks a class up by atom or by name. The pointer stays good after later registrations, since the
// vector may move its unique_ptrs but not the records they own.
WindowClass* find_class(LPCSTR name) {
    Registry& r = reg();
    if (!name) return nullptr;
    if (IS_INTRESOURCE(name)) {
        uintptr_t a = reinterpret_cast<uintptr_t>(name);
        if (a >= 0xC000 && a - 0xC000 < r.classes.size()) return r.classes[a - 0xC000].get();
        return nullptr;
    }
    std::string key = upper(name);
    for (auto& c : r.classes)
        if (c->key == key) return c.get();
    // The controls that dialogs are built of exist even when nobody
    // registered them: plain records on the default procedure.
    static const char* const builtIn[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SCROLLBAR", "#32770"};
    // A control class gets its record at the first lookup that misses; from then on the loop above
    // finds it by key. The builtIn mark lets RegisterClassA replace it later.
    for (const char* b : builtIn) {
        if (key == b) {
            auto c = std::make_unique<WindowClass>();
            c->name = b;
            c->key = b;
            c->proc = DefWindowProcA;
            c->builtIn = true;
            r.classes.push_back(std::move(c));
            return r.classes.back().get();
        }
    }
    return nullptr;
}

// The title as the host wants it: UTF-8 stays, other bytes are read as the
// Cyrillic code page 1251 of the programs' texts.
bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { i++; continue; }
        // The top bits of the lead byte tell how many continuation bytes follow: 0xD0 >> 5 is 6,
        // so one; 0xE2 >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte
        // such as 0x80 matches none and rejects the whole string.
        size_t n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 0;
        if (n == 0) return false;
        for (size_t k = 1; k <= n; k++)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

// Returns valid UTF-8 unchanged, otherwise converts byte by byte. Only the letters 0xC0 to 0xFF
// and the two at 0xA8 and 0xB8 are mapped; other bytes from 0x80 up become a question mark.
std::string title_utf8(const std::string& s) {
    if (valid_utf8(s)) return s;
    std::string out;
    for (unsigned char c : s) {
        uint32_t cp = c;
        // The 64 letters lie in the same order in both sets, so a fixed offset is enough: 0xCF
        // becomes 0x410 + 0x0F = 0x41F.
        if (c >= 0xC0) cp = 0x410 + (c - 0xC0);
        else if (c == 0xA8) cp = 0x401;
        else if (c == 0xB8) cp = 0x451;
        else if (c >= 0x80) cp = '?';
        if (cp < 0x80) out += static_cast<char>(cp);
        else {
            // Two bytes suffice because the largest code point made above is 0x451, below the
            // 0x800 limit of the two-byte form. 0x41F becomes 0xD0 0x9F.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

// Client origin of a top-level window on the screen.
POINT client_origin(const Window* w) {
    // With a sizing frame, a caption and a menu height of 19, a window at (40, 40) has its client
    // origin at (40 + 4, 40 + 4 + 19 + 19) = (44, 82).
    POINT p{w->rect.left + frame_width(w->style), w->rect.top + frame_width(w->style) + caption_height(w->style) + w->menuHeight};
    return p;
}

// Screen position of a window's client area (children: their own rectangle
// inside their parent's client area).
POINT screen_origin(const Window* w) {
    // Climbs the parent chain by recursion, adding each child's offset on the way back, until the
    // top-level window supplies the screen position. A parent handle that no longer resolves
    // counts as (0, 0).
    if (!w->parent) return client_origin(w);
    const Window* p = window(w->parent);
    POINT o = p ? screen_origin(p) : POINT{0, 0};
    o.x += w->rect.left;
    o.y += w->rect.top;
    return o;
}

// Derives the outer right and bottom edges from the client size, so position, style, clientW,
// clientH and menuHeight must be set first. A 720 x 520 client with sizing frame and caption but
// no menu becomes 728 x 547.
void layout_outer(Window* w) {
    int fw = frame_width(w->style);
    w->rect.right = w->rect.left + w->clientW + 2 * fw;
    w->rect.bottom = w->rect.top + w->clientH + 2 * fw + caption_height(w->style) + w->menuHeight;
}

void destroy_tree(Window* w);

}  // namespace

// Turns a handle into its record, or null for a null, unknown or destroyed one. A window procedure
// may destroy its own window during any send, so callers keep the handle and look it up again here
// before using the record further.
Window* window(HWND h) {
    if (!h) return nullptr;
    auto& ws = reg().windows;
    auto it = ws.find(reinterpret_cast<uintptr_t>(h));
    return it == ws.end() ? nullptr : it->second.get();
}

// Climbs to the window without a parent. If a parent handle no longer resolves, the last window
// reached is returned; null in gives null out.
Window* top_level(Window* w) {
    while (w && w->parent) {
        Window* p = window(w->parent);
        if (!p) break;
        w = p;
    }
    return w;
}

Window* window_of_surface(int surfaceId) {
    if (surfaceId == 0) return nullptr;
    for (auto& kv : reg().windows)
        if (kv.second->surfaceId == surfaceId && !kv.second->parent) return kv.second.get();
    return nullptr;
}

// Returns a snapshot, so the caller may create or destroy windows while walking it. A window
// destroyed meanwhile is still readable, because its record rests in the graveyard until
// free_graveyard runs.
std::vector<Window*> all_windows() {
    std::vector<Window*> v;
    for (auto& kv : reg().windows) v.push_back(kv.second.get());
    return v;
}

// Ends the life of destroyed records. Call it only where no function further up the stack still
// holds a Window pointer, since one to a destroyed window dangles from here on.
void free_graveyard() { reg().graveyard.clear(); }

int frame_width(DWORD style) {
    if (style & WS_CHILD) return (style & WS_BORDER) ? kBorder : 0;
    // Tested before the dialog frame because an ordinary resizable window carries the caption bits
    // too and must still get the 4 pixel border.
    if (style & kThickFrame) return kFrame;
    if ((style & WS_CAPTION) || (style & WS_DLGFRAME)) return kDlgFrame;
    if (style & WS_BORDER) return kBorder;
    return 0;
}

int caption_height(DWORD style) {
    if (style & WS_CHILD) return 0;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so the test compares for
    // equality; one of them alone gives no caption.
    return (style & WS_CAPTION) == WS_CAPTION ? kCaption : 0;
}

// Gives a window a new client size, clamped to 0..kMaxClient, and brings everything that depends
// on it into step: outer rectangle, backing surface and update region. WM_SIZE goes out last, when
// all of that agrees; its handler may destroy the window, so callers must look the handle up again
// before relying on it.
void set_client_size(Window* w, int cw, int ch, bool sendSize) {
    cw = std::max(0, std::min(cw, kMaxClient));
    ch = std::max(0, std::min(ch, kMaxClient));
    int oldW = w->clientW, oldH = w->clientH;
    w->clientW = cw;
    w->clientH = ch;
    if (!w->parent) {
        layout_outer(w);
        w->client.resize(cw, ch, true);
        w->client.touch();
        w->frameDirty = true;
        UINT cs = w->cls ? w->cls->style : 0;
        Region all(RECT{0, 0, cw, ch});
        // CS_HREDRAW reacts only to a changed width and CS_VREDRAW only to a changed height;
        // either one makes the whole client area invalid instead of just the new part.
        if (((cs & CS_HREDRAW) && cw != oldW) || ((cs & CS_VREDRAW) && ch != oldH)) {
            invalidate(w, all, true);
        } else {
            // Only the newly exposed strips need painting. Growing from 720 x 520 to 800 x 560
            // gives the right strip (720, 0)-(800, 560) united with the bottom strip (0,
            // 520)-(800, 560).
            Region fresh(RECT{oldW, 0, cw, ch});
            fresh.unite(Region(RECT{0, oldH, cw, ch}));
            fresh.intersect(all);
            if (!fresh.empty()) invalidate(w, fresh, true);
        }
        // After shrinking, neither region may reach beyond the new client area. paintRgn is cut as
        // well because a resize can come between BeginPaint and EndPaint, while a DC is clipped by
        // it.
        w->update.intersect(all);
        w->paintRgn.intersect(all);
    } else {
        w->rect.right = w->rect.left + cw;
        w->rect.bottom = w->rect.top + ch;
        if (Window* t = top_level(w)) t->frameDirty = true;
    }
    if (sendSize && (cw != oldW || ch != oldH)) {
        send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cw, ch));
    }
}

// Takes a window out of the live registry without sending window messages; destroy_tree and a
// failed creation do that beforehand. The record itself moves to the graveyard, so pointers held
// up the call stack stay readable while window() already answers null.
void destroy_record(Window* w) {
    Registry& r = reg();
    HWND h = w->handle;
    if (Window* p = window(w->parent)) {
        auto& c = p->children;
        c.erase(std::remove(c.begin(), c.end(), h), c.end());
    }
    if (w->surfaceId) host::close_surface(w->surfaceId);
    // Zeroed because the record outlives its surface: code still holding the pointer tests
    // surfaceId before it calls the host.
    w->surfaceId = 0;
    auto it = r.windows.find(reinterpret_cast<uintptr_t>(h));
    if (it != r.windows.end()) {
        it->second->client = Surface();
        it->second->frame = Surface();
        // Ownership must move to the graveyard before the map entry is erased; erasing first would
        // free the record while callers still use it.
        r.graveyard.push_back(std::move(it->second));
        r.windows.erase(it);
    }
    if (r.focus == h) r.focus = nullptr;
    if (r.active == h) r.active = nullptr;
    window_destroyed_hook(h);
}

namespace {

// Tears a window down from the top: WM_DESTROY to the window, then its children's whole teardown,
// then WM_NCDESTROY, then the record. The destroying mark makes a DestroyWindow call from inside a
// handler return FALSE instead of starting a second teardown, and the handle is looked up again
// after every step that runs window procedures.
void destroy_tree(Window* w) {
    HWND h = w->handle;
    w->destroying = true;
    forget_window(w);
    focus_destroyed(w);
    send(w, WM_DESTROY, 0, 0);
    if (!(w = window(h))) return;
    // A copy is needed because destroy_record removes each child's handle from this window's own
    // list while the loop runs.
    std::vector<HWND> kids = w->children;
    for (HWND k : kids)
        if (Window* c = window(k)) if (!c->destroying) destroy_tree(c);
    if (!(w = window(h))) return;
    send(w, WM_NCDESTROY, 0, 0);
    if ((w = window(h))) destroy_record(w);
}

}  // namespace

HWND current_focus() { return reg().focus; }
// Changes the recorded focus without sending anything; SetFocus adds the messages around it.
void set_focus_raw(HWND h) { reg().focus = h; }

}  // namespace user

// ---------------------------------------------------------------------------
using namespace user;

HMENU window_menu(HWND top) {
    Window* w = window(top);
    return w ? w->menu : nullptr;
}

void set_window_menu(HWND top, HMENU menu) {
    Window* w = window(top);
    if (!w || w->parent) return;
    w->menu = menu;
    window_frame_changed(top);
}

// To be called when the menu bar may have changed. If its height did, the client area absorbs the
// difference: a bar of 19 pixels appearing over a client height of 520 leaves 520 - 19 = 501.
void window_frame_changed(HWND top) {
    Window* w = top_level(window(top));
    if (!w) return;
    w->frameDirty = true;
    int mh = menu_bar_height(w);
    if (mh != w->menuHeight) {
        // The outer size stays; the client area gives or takes the difference.
        int ch = w->clientH - (mh - w->menuHeight);
        // Must be stored before set_client_size, whose layout_outer adds menuHeight to the client
        // height. With the old value the outer height would change by the size of the bar.
        w->menuHeight = mh;
        set_client_size(w, w->clientW, ch, true);
        if (w->surfaceId) host::resize_surface(w->surfaceId, w->clientW, w->menuHeight + w->clientH);
    }
}

// The host surface holds the menu bar above the client area, so the menu height is also the row
// where the client area starts.
int client_top(HWND top) {
    Window* w = top_level(window(top));
    return w ? w->menuHeight : 0;
}

Surface* window_client_surface(HWND hwnd) {
    Window* w = window(hwnd);
    return (w && !w->parent) ? &w->client : nullptr;
}

}  // namespace layer

using namespace layer;
using namespace layer::user;

extern "C" {

ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName) { SetLastError(87); return 0; }
    auto& classes = reg().classes;
    // A class must be registered under a text name: a number in the pointer becomes an empty key
    // and is refused just below, like an empty string.
    std::string key = IS_INTRESOURCE(wc->lpszClassName) ? std::string() : upper(wc->lpszClassName);
    if (key.empty()) { SetLastError(87); return 0; }
    for (auto& c : classes)
        if (c->key == key && !c->builtIn) { SetLastError(1410); return 0; }   // already exists
    // Only the key is overwritten. The record keeps its place, so atoms given out earlier and the
    // cls pointers of existing windows still refer to it.
    for (auto& c : classes)
        if (c->key == key) c->key = "\x01";   // a built-in control class gives way
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->key = key;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName) {
        if (IS_INTRESOURCE(wc->lpszMenuName)) c->menuId = static_cast<int>(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
        else c->menuName = wc->lpszMenuName;
    }
    c->clsExtra = std::max(0, wc->cbClsExtra);
    // Bounds the per-window byte store that CreateWindowExA allocates: -5 becomes 0 and 50000
    // becomes 40000.
    c->wndExtra = std::max(0, std::min(wc->cbWndExtra, 40000));
    classes.push_back(std::move(c));
    return atom_of(classes.size() - 1);
}

// Refuses while any live window uses the class. Otherwise the record loses its key but stays in
// the list, because erasing it would shift the atoms of all later classes.
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE) {
    WindowClass* c = find_class(lpClassName);
    if (!c) return FALSE;
    for (auto& kv : reg().windows)
        if (kv.second->cls == c) return FALSE;   // still in use
    c->key = "\x01";
    return TRUE;
}

// Creates the record, enters it in the registry, and only then sends WM_NCCREATE, WM_CREATE,
// WM_SIZE and WM_MOVE, so the procedure can already use its handle. Any of these handlers may
// destroy the window; the handle is therefore checked after each one, and null is returned if it
// has gone.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowClass* cls = find_class(className);
    if (!cls) { SetLastError(1407); return nullptr; }   // no such class
    Window* p = window(parent);
    bool child = (style & WS_CHILD) != 0;
    if (child && !p) { SetLastError(1406); return nullptr; }
    // A popup with a valid parent is kept like a child, with a parent handle and no surface of its
    // own, but has no control id. GetDlgItem and GetDlgCtrlID use this flag to leave it out.
    bool overlay = !child && (style & WS_POPUP) && p;

    Registry& r = reg();
    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = reinterpret_cast<HWND>(r.nextHandle);
    r.nextHandle += 4;
    w->cls = cls;
    w->proc = cls->proc;
    // Visibility lives in the visible field, so the style bit is dropped here. The style argument
    // still has it and triggers ShowWindow at the end.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    w->instance = instance;
    w->enabled = !(style & WS_DISABLED);
    w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
    w->overlay = overlay;
    if (child || overlay) {
        w->parent = p->handle;
        // For a child window the menu argument carries its control id, not a menu.
        w->id = child ? static_cast<int>(reinterpret_cast<intptr_t>(menu)) : 0;
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        x = std::max(-kMaxPos, std::min(x, kMaxPos));
        y = std::max(-kMaxPos, std::min(y, kMaxPos));
        width = std::max(0, std::min(width, kMaxClient));
        height = std::max(0, std::min(height, kMaxClient));
        w->rect = RECT{x, y, x + width, y + height};
        w->clientW = width;
        w->clientH = height;
    } else {
        w->menu = menu;
    }
    r.windows[reinterpret_cast<uintptr_t>(w->handle)] = std::move(owned);
    // A window that is neither child nor popup is listed here too if a parent was given, although
    // its own parent field stays unset; destroy_tree then still takes it down with that parent.
    if (p) p->children.push_back(w->handle);
    HWND h = w->handle;

    if (!w->parent) {
        attach_class_menu(w);
        if (!(w = window(h))) return nullptr;
        // Needed before the size is worked out, since the menu height is part of the outer height.
        // The default window with sizing frame, caption and no menu comes to 728 x 547.
        w->menuHeight = menu_bar_height(w);
        int fw = frame_width(style), cap = caption_height(style);
        if (x == CW_USEDEFAULT) { x = kDefaultX; y = kDefaultY; }
        if (width == CW_USEDEFAULT) {
            width = kDefaultClientW + 2 * fw;
            height = kDefaultClientH + 2 * fw + cap + w->menuHeight;
        }
        x = std::max(-kMaxPos, std::min(x, kMaxPos));
        y = std::max(-kMaxPos, std::min(y, kMaxPos));
        width = std::max(0, std::min(width, kMaxClient + 2 * fw));
        height = std::max(0, std::min(height, kMaxClient + 2 * fw + cap + w->menuHeight));
        w->rect = RECT{x, y, x + width, y + height};
        w->clientW = std::max(0, std::min(width - 2 * fw, kMaxClient));
        w->clientH = std::max(0, std::min(height - 2 * fw - cap - w->menuHeight, kMaxClient));
        // Recomputes the outer rectangle from the clamped client size so the two agree. An outer
        // width of 5 with 4 pixel frames gives a client width of 0 and is corrected to 8.
        layout_outer(w);
        w->client.resize(w->clientW, w->clientH, false);
        if (journal_on())
            journal("window class=\"%s\" classstyle=0x%x style=0x%x client=%dx%d title=\"%s\"", cls->name.c_str(),
                    cls->style, static_cast<unsigned>(style), w->clientW, w->clientH,
                    windowName && !IS_INTRESOURCE(windowName) ? windowName : "");
    }

    CREATESTRUCTA cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cy = static_cast<int>(w->rect.bottom - w->rect.top);
    cs.cx = static_cast<int>(w->rect.right - w->rect.left);
    cs.y = static_cast<int>(w->rect.top);
    cs.x = static_cast<int>(w->rect.left);
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;

    // A zero answer refuses the window: it gets WM_NCDESTROY but no WM_DESTROY, and its record is
    // dropped directly. An answer of -1 to WM_CREATE below goes through the full DestroyWindow
    // instead.
    if (!send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if ((w = window(h))) {
            send(w, WM_NCDESTROY, 0, 0);
            if ((w = window(h))) destroy_record(w);
        }
        return nullptr;
    }
    if (!(w = window(h))) return nullptr;
    if (send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(h);
        return nullptr;
    }
    if (!(w = window(h))) return nullptr;
    send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientW, w->clientH));
    if (!(w = window(h))) return nullptr;
    // WM_MOVE carries the client position: relative to the parent for a window that has one, on
    // the screen otherwise.
    POINT o = w->parent ? POINT{w->rect.left, w->rect.top} : client_origin(w);
    send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    if (!window(h)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(h, SW_SHOW);
    return window(h) ? h : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    Window* w = window(hWnd);
    if (!w || w->destroying) return FALSE;
    destroy_tree(w);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return window(hWnd) != nullptr; }

// Visible means that the window and all its ancestors are shown. The last line gives FALSE for an
// unknown handle, for which the loop never runs.
BOOL WINAPI IsWindowVisible(HWND hWnd) {
    for (Window* w = window(hWnd); w; w = window(w->parent))
        if (!w->visible) return FALSE;
    return window(hWnd) != nullptr;
}

BOOL WINAPI IsIconic(HWND hWnd) {
    Window* w = window(hWnd);
    return w && w->minimized;
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW goes
// out before the visible flag changes, so a handler still sees the old state.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    BOOL was = w->visible;
    bool show = nCmdShow != SW_HIDE;
    bool minimize = nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_SHOWMINNOACTIVE;
    bool restore = nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_SHOWDEFAULT ||
                   nCmdShow == SW_SHOWMAXIMIZED;
    if (!show) {
        if (was) {
            send(w, WM_SHOWWINDOW, FALSE, 0);
            if ((w = window(hWnd))) {
                w->visible = false;
                if (Window* t = top_level(w)) t->frameDirty = true;
            }
        }
        return was;
    }
    if (!was) {
        send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = window(hWnd))) return was;
        w->visible = true;
        if (w->parent) {
            if (Window* t = top_level(w)) t->frameDirty = true;
        } else {
            // The host surface is opened at the first showing and is kept while the window is
            // hidden, so a later showing finds surfaceId set and reuses it.
            if (!w->surfaceId)
                w->surfaceId = host::open_surface(w->clientW, w->menuHeight + w->clientH, title_utf8(w->text));
            w->minimized = minimize;
            w->frameDirty = true;
            invalidate_all(w, true);
            reg().active = hWnd;
            send(w, WM_ACTIVATE, 1 /* WA_ACTIVE */, 0);
            if (window(hWnd) && !minimize) SetFocus(hWnd);
        }
        return was;
    }
    // An already visible window changes only between minimized and restored. SW_SHOW is in neither
    // group, so it leaves a minimized window minimized.
    if (!w->parent) {
        if (minimize && !w->minimized) {
            w->minimized = true;
            send(w, WM_SIZE, SIZE_MINIMIZED, 0);
        } else if (restore && w->minimized) {
            // Cleared before WM_SIZE is sent, because GetClientRect reports an empty rectangle as
            // long as the flag is set.
            w->minimized = false;
            invalidate_all(w, true);
            w->frameDirty = true;
            send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientW, w->clientH));
        }
    }
    return was;
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    // Sends WM_PAINT straight to the procedure instead of waiting for the message loop; nothing is
    // sent if the window is a child, hidden, minimized or has an empty update region.
    if (needs_paint(w)) send(w, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    X = std::max(-kMaxPos, std::min(X, kMaxPos));
    Y = std::max(-kMaxPos, std::min(Y, kMaxPos));
    // Must be worked out before the rectangle is overwritten; it decides whether WM_MOVE is sent
    // at the end.
    bool moved = w->rect.left != X || w->rect.top != Y;
    nWidth = std::max(0, std::min(nWidth, 2 * kMaxClient));
    nHeight = std::max(0, std::min(nHeight, 2 * kMaxClient));
    // The new corner is stored first because set_client_size derives the right and bottom edges
    // from it.
    w->rect.left = X;
    w->rect.top = Y;
    if (w->parent) {
        set_client_size(w, nWidth, nHeight, true);
    } else {
        int fw = frame_width(w->style), cap = caption_height(w->style);
        set_client_size(w, nWidth - 2 * fw, nHeight - 2 * fw - cap - w->menuHeight, true);
        if ((w = window(hWnd)) && w->surfaceId)
            host::resize_surface(w->surfaceId, w->clientW, w->menuHeight + w->clientH);
        if (w && bRepaint) invalidate_all(w, true);
    }
    if ((w = window(hWnd)) && moved) {
        POINT o = w->parent ? POINT{w->rect.left, w->rect.top} : client_origin(w);
        send(w, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
    }
    return TRUE;
}

BOOL WINAPI SetWindowPos(HWND hWnd, HWND, int X, int Y, int cx, int cy, UINT uFlags) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    // Each flag replaces the given values with the current ones; with SWP_NOMOVE MoveWindow then
    // finds the position unchanged and sends no WM_MOVE.
    if (uFlags & SWP_NOMOVE) { X = w->rect.left; Y = w->rect.top; }
    if (uFlags & SWP_NOSIZE) { cx = w->rect.right - w->rect.left; cy = w->rect.bottom - w->rect.top; }
    MoveWindow(hWnd, X, Y, cx, cy, TRUE);
    if (uFlags & SWP_SHOWWINDOW) ShowWindow(hWnd, SW_SHOW);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    Window* w = window(hWnd);
    if (!w || !lpRect) return FALSE;
    if (w->minimized) *lpRect = RECT{0, 0, 0, 0};
    else *lpRect = RECT{0, 0, w->clientW, w->clientH};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    Window* w = window(hWnd);
    if (!w || !lpRect) return FALSE;
    if (!w->parent) { *lpRect = w->rect; return TRUE; }
    POINT o = screen_origin(w);
    *lpRect = RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    Window* w = window(hWnd);
    if (!w || !lpPoint) return FALSE;
    // With a sizing frame, a caption and no menu, a window at (40, 40) has its origin at (44, 63),
    // so client point (10, 10) becomes screen point (54, 73).
    POINT o = screen_origin(w);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    Window* w = window(hWnd);
    if (!w || !lpPoint) return FALSE;
    POINT o = screen_origin(w);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

// Grows a wanted client rectangle to the outer one that CreateWindowExA expects. (0, 0)-(200, 100)
// with sizing frame, caption and menu becomes (-4, -42)-(204, 104), since 4 + 19 + 19 = 42.
BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
    if (!lpRect) return FALSE;
    int fw = frame_width(dwStyle), cap = caption_height(dwStyle);
    lpRect->left -= fw;
    lpRect->right += fw;
    lpRect->top -= fw + cap + (bMenu ? kMenu : 0);
    lpRect->bottom += fw;
    return TRUE;
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    BOOL wasDisabled = !w->enabled;
    bool en = bEnable != FALSE;
    if (w->enabled != en) {
        w->enabled = en;
        if (!en) {
            // A disabled window must not keep the focus, nor may anything inside it, so the chain
            // from the focus window upwards is searched for it. The loop ends right after
            // SetFocus, whose messages may have destroyed windows on that chain.
            HWND f = current_focus();
            for (Window* x = window(f); x; x = window(x->parent))
                if (x == w) { SetFocus(nullptr); break; }
        }
        if ((w = window(hWnd))) send(w, WM_ENABLE, en, 0);
        if ((w = window(hWnd)))
            if (Window* t = top_level(w)) t->frameDirty = true;
    }
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    Window* w = window(hWnd);
    return w && w->enabled;
}

// Moves the focus and returns the previous holder if it still exists. Unknown or disabled targets
// are refused; null just takes the focus away. The new focus is recorded before any message, so
// GetFocus inside the WM_KILLFOCUS handler already reports it.
HWND WINAPI SetFocus(HWND hWnd) {
    HWND old = current_focus();
    if (hWnd && !window(hWnd)) return nullptr;
    if (hWnd && !window(hWnd)->enabled) return nullptr;
    if (old == hWnd) return old;
    set_focus_raw(hWnd);
    if (Window* o = window(old)) send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have destroyed the target or moved the focus on, so WM_SETFOCUS
    // goes out only if the target still exists and holds it.
    if (Window* n = window(hWnd))
        if (current_focus() == hWnd) send(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return window(old) ? old : nullptr;
}

HWND WINAPI GetFocus(void) {
    HWND f = current_focus();
    return window(f) ? f : nullptr;
}

HWND WINAPI GetActiveWindow(void) { return window(reg().active) ? reg().active : nullptr; }

// Records the top-level window of the given one as active and sends no WM_ACTIVATE; ShowWindow
// does that at a window's first showing.
HWND WINAPI SetActiveWindow(HWND hWnd) {
    HWND old = GetActiveWindow();
    Window* w = top_level(window(hWnd));
    if (!w) return nullptr;
    reg().active = w->handle;
    return old;
}

HWND WINAPI GetParent(HWND hWnd) {
    Window* w = window(hWnd);
    return (w && window(w->parent)) ? w->parent : nullptr;
}

HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    Window* d = window(hDlg);
    if (!d) return nullptr;
    // Searches direct children only, in creation order, so the first of several with the same id
    // wins.
    for (HWND c : d->children) {
        Window* k = window(c);
        if (k && !k->overlay && k->id == nIDDlgItem) return c;
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
    Window* w = window(hWnd);
    return (w && w->parent && !w->overlay) ? w->id : 0;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    // Terminated in advance, so the caller has an empty string even if the window does not exist
    // or its procedure leaves the buffer alone.
    lpString[0] = '\0';
    Window* w = window(hWnd);
    if (!w) return 0;
    return static_cast<int>(send(w, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
    Window* w = window(hWnd);
    return w ? static_cast<int>(send(w, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    return send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) {
    Window* w = window(hWnd);
    if (!w) return 0;
    switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_USERDATA: return w->userData;
    // The stored style never holds the visible and disabled bits; they are put in here from their
    // own fields, so the answer follows ShowWindow and EnableWindow.
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style | (w->visible ? WS_VISIBLE : 0) | (w->enabled ? 0 : WS_DISABLED));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case -12 /* GWLP_ID */: return w->id;
    default:
        // The whole value must fit in the extra bytes: with 16 of them and 8 byte values, index 8
        // is the last valid one. memcpy is used because the index need not be aligned.
        if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, &w->extra[static_cast<size_t>(nIndex)], sizeof v);
            return v;
        }
        SetLastError(1413);   // invalid index
        return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR v) {
    Window* w = window(hWnd);
    if (!w) return 0;
    // Reading the old value first also sets the error code for a bad index, so the default case
    // below only has to return 0.
    LONG_PTR old = GetWindowLongPtrA(hWnd, nIndex);
    switch (nIndex) {
    case GWLP_WNDPROC: if (v) w->proc = reinterpret_cast<WNDPROC>(v); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(v); break;
    case GWLP_USERDATA: w->userData = v; break;
    case GWL_STYLE:
        // These two bits are dropped so the style cannot contradict the visible and enabled
        // fields, which ShowWindow and EnableWindow govern.
        w->style = static_cast<DWORD>(v) & ~static_cast<DWORD>(WS_VISIBLE | WS_DISABLED);
        break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(v); break;
    case -12: w->id = static_cast<int>(v); break;
    default:
        if (nIndex >= 0 && static_cast<size_t>(nIndex) + sizeof(LONG_PTR) <= w->extra.size())
            std::memcpy(&w->extra[static_cast<size_t>(nIndex)], &v, sizeof v);
        else
            return 0;
    }
    return old;
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
    // The system's icons exist as handles that draw nothing; a program's own
    // module links no icons, so asking it for one gives none.
    if (hInstance || !lpIconName || !IS_INTRESOURCE(lpIconName)) return nullptr;
    // The resource number, at most 0xFFFF, is added to a base: 32512 (0x7F00) gives 0x27F00.
    // LoadCursorA starts at 0x30000, so icon and cursor handles never coincide.
    return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x20000) + reinterpret_cast<uintptr_t>(lpIconName));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
    if (hInstance || !lpCursorName || !IS_INTRESOURCE(lpCursorName)) return nullptr;
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x30000) + reinterpret_cast<uintptr_t>(lpCursorName));
}

// Only remembers the handle and returns the one before it, which is null at the first call.
HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
    static HCURSOR current = nullptr;
    HCURSOR old = current;
    current = hCursor;
    return old;
}

int WINAPI GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN: return kScreenW;
    case SM_CYSCREEN: return kScreenH;
    case SM_CXVSCROLL: return 16;
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return kCaption;
    case SM_CXBORDER: case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return kDlgFrame;
    case SM_CYMENU: return kMenu;
    case SM_CXFRAME: case SM_CYFRAME: return kFrame;
    default: return 0;
    }
}

DWORD WINAPI GetSysColor(int nIndex) {
    // The classic grey scheme.
    static const COLORREF colours[] = {
        RGB(192, 192, 192),  // COLOR_SCROLLBAR
        RGB(0, 128, 128),    // COLOR_BACKGROUND
        RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
        RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(0, 0, 128),      // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(192, 192, 192),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    };
    // The index is the position in the table, and anything outside gives 0, which is black. A
    // class brush of COLOR_WINDOW + 1 = 6 is reduced to 5 by erase_background and so comes out
    // white.
    if (nIndex < 0 || nIndex >= static_cast<int>(sizeof colours / sizeof colours[0])) return 0;
    return colours[nIndex];
}

}  // extern "C"
