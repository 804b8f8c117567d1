// user_message.cpp - the message queue and the host events behind it.
//
// One thread, one queue.  GetMessageA and PeekMessageA look, in this order,
// at: posted messages, the quit flag of PostQuitMessage, windows that need
// painting (WM_PAINT is made, not queued), and timers that are due (WM_TIMER
// is made when taken, so a timer never piles up and none comes after
// KillTimer).  Host input is taken one event at a time when nothing is
// posted (before the timers on a desktop, after them headless, so that the
// input script goes on only when the program is idle) and posted as messages.
// Before the layer asks the host for anything, it shows every window whose
// picture changed.
//
// Host events become messages here: keys (WM_KEYDOWN, or WM_SYSKEYDOWN with
// Alt held and for F10), typed characters (WM_CHAR), the mouse in client
// coordinates (only inside the client area unless a window has the capture),
// resizing, minimising and restoring (WM_SIZE and repainting), uncovering
// (the rectangle is invalidated) and closing (WM_CLOSE).  A disabled window
// gets none of the input.
//
// Headless, once the input script has run out and every window was asked to
// close, a program that still waits for a message is ended (exit code 0).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "journal.h"
#include "run_status.h"
#include "user_internal.h"

namespace layer {
namespace user {

namespace {

struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    uint64_t due;
    TIMERPROC proc;
};

struct Queue {
    std::deque<MSG> posted;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7F00;
    HWND capture = nullptr;
    DWORD msgTime = 0;
    POINT msgPos{0, 0};
    POINT cursor{0, 0};           // screen coordinates
    unsigned char keys[256] = {}; // 0x80: down, 0x01: toggled
};

Queue& q() {
    static Queue s;
    return s;
}

DWORD now() { return static_cast<DWORD>(host::now_ms()); }

bool in_tree(HWND root, HWND h) {
    for (Window* w = window(h); w; w = window(w->parent))
        if (w->handle == root) return true;
    return false;
}

// Does a message for `hwnd` pass GetMessage's window filter?  A filter of
// -1 takes only messages without a window.
bool window_matches(HWND filter, HWND hwnd) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) return hwnd == nullptr;
    return in_tree(filter, hwnd);
}

bool range_matches(UINT lo, UINT hi, UINT msg) {
    if (lo == 0 && hi == 0) return true;
    return msg >= lo && msg <= hi;
}

void post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = now();
    m.pt = q().cursor;
    q().posted.push_back(m);
}

// Key messages ---------------------------------------------------------------

bool extended_key(int vk) {
    return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE || vk == VK_DIVIDE;
}

// lParam of a key message: repeat count 1, scan code, extended-key flag,
// context code (Alt held), previous key state and transition state.
LPARAM key_lparam(const host::Event& ev, bool up, bool wasDown) {
    uint32_t v = 1u | (static_cast<uint32_t>(ev.scancode & 0xFF) << 16);
    if (extended_key(ev.vk)) v |= 1u << 24;
    if (ev.mods & host::ModAlt) v |= 1u << 29;
    if (up || wasDown) v |= 1u << 30;
    if (up) v |= 1u << 31;
    return static_cast<LPARAM>(static_cast<DWORD>(v));
}

bool is_sys_key(const host::Event& ev) {
    if (ev.vk == VK_F10 || ev.vk == VK_MENU) return true;
    return (ev.mods & host::ModAlt) && !(ev.mods & host::ModCtrl);
}

// The window that takes the keyboard input of a top-level window.
Window* key_target(Window* top) {
    Window* f = window(current_focus());
    if (f && top_level(f) == top && f->enabled) return f;
    return top;
}

// Characters go to the program as code page 1251 bytes (the Cyrillic code
// page of the programs' texts); other characters become '?'.
int char_code(uint32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x410 && cp <= 0x44F) return static_cast<int>(0xC0 + (cp - 0x410));
    if (cp == 0x401) return 0xA8;
    if (cp == 0x451) return 0xB8;
    return '?';
}

void set_key_state(int vk, bool down) {
    auto set = [](int k, bool d) {
        if (k <= 0 || k > 255) return;
        unsigned char& s = q().keys[k];
        if (d && !(s & 0x80)) s ^= 0x01;
        s = static_cast<unsigned char>(d ? (s | 0x80) : (s & ~0x80));
    };
    set(vk, down);
    if (vk == VK_SHIFT) set(VK_LSHIFT, down);
    if (vk == VK_CONTROL) set(VK_LCONTROL, down);
    if (vk == VK_MENU) set(VK_LMENU, down);
}

// Mouse messages -------------------------------------------------------------

WPARAM mouse_flags(const host::Event& ev) {
    WPARAM f = 0;
    if (ev.buttons & (1u << (host::ButtonLeft - 1))) f |= MK_LBUTTON;
    if (ev.buttons & (1u << (host::ButtonRight - 1))) f |= MK_RBUTTON;
    if (ev.buttons & (1u << (host::ButtonMiddle - 1))) f |= MK_MBUTTON;
    if (ev.mods & host::ModShift) f |= MK_SHIFT;
    if (ev.mods & host::ModCtrl) f |= MK_CONTROL;
    return f;
}

LPARAM mouse_lparam(int x, int y) {
    auto clamp16 = [](int v) { return std::max(-32768, std::min(32767, v)); };
    return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(clamp16(x))), static_cast<WORD>(static_cast<SHORT>(clamp16(y))));
}

// The visible child of `w` under the client point (x, y), deepest first, or
// `w` itself; (x, y) become that window's client coordinates.
Window* hit_child(Window* w, int& x, int& y) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = window(*it);
        if (!c || !c->visible || c->overlay) continue;
        if (x >= c->rect.left && x < c->rect.right && y >= c->rect.top && y < c->rect.bottom) {
            x -= c->rect.left;
            y -= c->rect.top;
            return hit_child(c, x, y);
        }
    }
    return w;
}

// Offset of a window's client area inside its top-level client area.
POINT offset_in_top(Window* w) {
    POINT p{0, 0};
    for (; w && w->parent; w = window(w->parent)) {
        p.x += w->rect.left;
        p.y += w->rect.top;
    }
    return p;
}

UINT button_message(int button, bool down) {
    switch (button) {
    case host::ButtonLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case host::ButtonRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case host::ButtonMiddle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    default: return 0;
    }
}

void mouse_event(Window* top, const host::Event& ev) {
    int cx = ev.x, cy = ev.y - top->menuHeight;
    RECT tr = top->rect;
    q().cursor = POINT{tr.left + frame_width(top->style) + cx,
                       tr.top + frame_width(top->style) + caption_height(top->style) + top->menuHeight + cy};
    set_key_state(VK_LBUTTON, (ev.buttons & (1u << (host::ButtonLeft - 1))) != 0);
    set_key_state(VK_RBUTTON, (ev.buttons & (1u << (host::ButtonRight - 1))) != 0);
    set_key_state(VK_MBUTTON, (ev.buttons & (1u << (host::ButtonMiddle - 1))) != 0);
    UINT msg = ev.type == host::EventType::MouseMove ? WM_MOUSEMOVE
                                                     : button_message(ev.button, ev.type == host::EventType::MouseDown);
    if (!msg) return;
    Window* target = nullptr;
    Window* cap = window(q().capture);
    int x = cx, y = cy;
    if (cap && top_level(cap) == top) {
        POINT o = offset_in_top(cap);
        x -= o.x;
        y -= o.y;
        target = cap;
    } else {
        if (cap) return;   // another window holds the mouse
        if (cx < 0 || cy < 0 || cx >= top->clientW || cy >= top->clientH || top->minimized) return;
        target = hit_child(top, x, y);
    }
    for (Window* a = target; a; a = window(a->parent))
        if (!a->enabled) return;
    post(target->handle, msg, mouse_flags(ev), mouse_lparam(x, y));
}

// Host events ---------------------------------------------------------------

}  // namespace

void host_event(const host::Event& ev) {
    if (filter_event(ev)) return;
    Window* top = window_of_surface(ev.surface);
    if (!top) return;
    switch (ev.type) {
    case host::EventType::KeyDown:
    case host::EventType::KeyUp: {
        bool up = ev.type == host::EventType::KeyUp;
        bool wasDown = (q().keys[ev.vk & 0xFF] & 0x80) != 0;
        set_key_state(ev.vk, !up);
        if (!top->enabled) return;
        Window* t = key_target(top);
        UINT msg = is_sys_key(ev) ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
        post(t->handle, msg, static_cast<WPARAM>(ev.vk), key_lparam(ev, up, wasDown || ev.repeat));
        break;
    }
    case host::EventType::Text: {
        if (!top->enabled) return;
        Window* t = key_target(top);
        bool sys = (ev.mods & host::ModAlt) && !(ev.mods & host::ModCtrl);
        post(t->handle, sys ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(char_code(ev.codepoint)), 1);
        break;
    }
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp:
        mouse_event(top, ev);
        break;
    case host::EventType::Resize:
        if (top->minimized) break;
        set_client_size(top, ev.w, ev.h - top->menuHeight, true);
        break;
    case host::EventType::Minimize:
        if (!top->minimized) {
            top->minimized = true;
            send(top, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    case host::EventType::Restore:
        if (top->minimized) {
            top->minimized = false;
            top->frameDirty = true;
            invalidate_all(top, true);
            send(top, WM_SIZE, SIZE_RESTORED, MAKELPARAM(top->clientW, top->clientH));
        }
        break;
    case host::EventType::Expose: {
        top->frameDirty = true;
        int y = ev.y - top->menuHeight;
        if (ev.w > 0 && ev.h > 0) invalidate(top, Region(RECT{ev.x, y, ev.x + ev.w, y + ev.h}), true);
        break;
    }
    case host::EventType::Close:
        if (top->enabled) send(top, WM_CLOSE, 0, 0);
        break;
    case host::EventType::None:
        break;
    }
}

namespace {

// Takes one host event if one is there now; true when there was one.
bool pump_host() {
    host::Event ev;
    if (!host::poll_event(ev)) return false;
    host_event(ev);
    return true;
}

Window* paint_candidate(HWND filter) {
    for (Window* w : all_windows())
        if (needs_paint(w) && window_matches(filter, w->handle)) return w;
    return nullptr;
}

Timer* due_timer(HWND filter, uint64_t t) {
    Timer* best = nullptr;
    for (Timer& tm : q().timers) {
        if (tm.due > t || !window_matches(filter, tm.hwnd)) continue;
        if (!best || tm.due < best->due) best = &tm;
    }
    return best;
}

int timer_timeout(HWND filter) {
    uint64_t t = host::now_ms();
    uint64_t best = ~uint64_t(0);
    for (Timer& tm : q().timers)
        if (window_matches(filter, tm.hwnd)) best = std::min(best, tm.due);
    if (best == ~uint64_t(0)) return -1;
    if (best <= t) return 0;
    return static_cast<int>(std::min<uint64_t>(best - t, 0x7FFFFFFF));
}

// The script has closed the windows, and the program waits for input again
// instead of ending (it ignored the closing, or destroyed its window without
// quitting): the layer ends it with a status of its own.
[[noreturn]] void end_abandoned_program() {
    bool open = false;
    for (Window* w : all_windows())
        if (!w->parent) open = true;
    std::fprintf(stderr, "layer: the input script has ended and the program did not end by itself (%s); "
                         "ending it with exit status %d\n",
                 open ? "its window did not close" : "its windows are gone but it did not quit",
                 layer::kExitNotEnded);
    std::fflush(nullptr);
    std::exit(layer::kExitNotEnded);
}

// The heart of GetMessageA and PeekMessageA.
bool take_message(MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool wait) {
    free_graveyard();
    for (;;) {
        auto& posted = q().posted;
        for (auto it = posted.begin(); it != posted.end(); ++it) {
            if (!window_matches(filter, it->hwnd) || !range_matches(lo, hi, it->message)) continue;
            *out = *it;
            if (remove) posted.erase(it);
            q().msgTime = out->time;
            q().msgPos = out->pt;
            return true;
        }
        present_all();
        MSG m{};
        m.time = now();
        m.pt = q().cursor;
        if (q().quit && range_matches(lo, hi, WM_QUIT)) {
            m.message = WM_QUIT;
            m.wParam = static_cast<WPARAM>(q().quitCode);
            if (remove) q().quit = false;
            *out = m;
            return true;
        }
        if (range_matches(lo, hi, WM_PAINT)) {
            if (Window* w = paint_candidate(filter)) {
                m.hwnd = w->handle;
                m.message = WM_PAINT;
                *out = m;
                return true;
            }
        }
        // A real desktop's input goes before timers, so that a slow timer
        // cannot shut it out; headless, the script goes on only when the
        // program has nothing else to do, timers included.
        if (!host::headless() && pump_host()) continue;
        if (range_matches(lo, hi, WM_TIMER)) {
            uint64_t t = host::now_ms();
            if (Timer* tm = due_timer(filter, t)) {
                m.hwnd = tm->hwnd;
                m.message = WM_TIMER;
                m.wParam = tm->id;
                m.lParam = reinterpret_cast<LPARAM>(tm->proc);
                if (remove) tm->due = t + tm->period;
                *out = m;
                q().msgTime = m.time;
                return true;
            }
        }
        if (host::headless() && pump_host()) continue;
        if (!wait) return false;
        if (host::headless() && host::script_finished()) end_abandoned_program();
        host::Event ev;
        if (host::wait_event(ev, timer_timeout(filter))) host_event(ev);
    }
}

}  // namespace

LRESULT send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!w || !w->proc) return 0;
    return w->proc(w->handle, msg, wParam, lParam);
}

void present_all() {
    for (Window* w : all_windows()) {
        if (w->parent || !w->visible || w->minimized || !w->surfaceId) continue;
        if (w->client.serial == w->presentedSerial && !w->frameDirty) continue;
        int mh = w->menuHeight;
        int fw = w->clientW, fh = mh + w->clientH;
        if (fw <= 0 || fh <= 0) continue;
        // The frame's memory is kept while its size stays; what the client
        // does not cover is black.
        if (w->frame.w != fw || w->frame.h != fh) w->frame.resize(fw, fh, false);
        uint32_t strip = pixel_from_colorref(GetSysColor(COLOR_MENU));
        for (int y = 0; y < mh; y++) std::fill(w->frame.row(y), w->frame.row(y) + fw, strip);
        int cw = std::max(0, std::min(fw, w->client.w));
        for (int y = 0; y < w->clientH; y++) {
            uint32_t* to = w->frame.row(mh + y);
            if (y < w->client.h) {
                std::copy(w->client.row(y), w->client.row(y) + cw, to);
                std::fill(to + cw, to + fw, 0u);
            } else {
                std::fill(to, to + fw, 0u);
            }
        }
        HWND h = w->handle;
        w->presentedSerial = w->client.serial;
        w->frameDirty = false;
        paint_frame_hooks(w);
        if (!(w = window(h))) continue;
        // The host keeps the picture; the frame gets the memory of the one
        // before, every pixel of which is made again next time.
        host::present(w->surfaceId, w->frame.px, fw, fh, 0, mh, w->clientW, w->clientH);
        if (journal_on()) journal("objects gdi=%d dc=%d", live_gdi_objects(), live_dcs());
    }
}

void forget_window(Window* w) {
    HWND h = w->handle;
    auto& posted = q().posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [h](const MSG& m) { return m.hwnd == h; }), posted.end());
    auto& timers = q().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [h](const Timer& t) { return t.hwnd == h; }), timers.end());
    if (q().capture == h) ReleaseCapture();
}

void focus_destroyed(Window* w) {
    HWND f = current_focus();
    if (f && in_tree(w->handle, f)) set_focus_raw(nullptr);
}

}  // namespace user

using namespace user;

bool run_modal_loop(const bool* done) {
    MSG m;
    while (!(done && *done)) {
        take_message(&m, nullptr, 0, 0, true, true);
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return true;
}

void present_windows() { present_all(); }

}  // namespace layer

using namespace layer;
using namespace layer::user;

extern "C" {

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT lo, UINT hi) {
    MSG m;
    take_message(&m, hWnd, lo, hi, true, true);
    if (lpMsg) *lpMsg = m;
    return m.message != WM_QUIT;
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT lo, UINT hi, UINT wRemoveMsg) {
    MSG m;
    if (!take_message(&m, hWnd, lo, hi, (wRemoveMsg & PM_REMOVE) != 0, false)) return FALSE;
    if (lpMsg) *lpMsg = m;
    return TRUE;
}

BOOL WINAPI WaitMessage(void) {
    MSG m;
    take_message(&m, nullptr, 0, 0, false, true);
    return TRUE;
}

BOOL WINAPI TranslateMessage(const MSG* m) {
    if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
    int vk = static_cast<int>(m->wParam);
    int ch = 0;
    bool ctrl = (q().keys[VK_CONTROL] & 0x80) != 0;
    // Printable characters come from the host's text input; these keys type
    // control characters of their own.
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB) ch = vk;
    else if (ctrl && vk >= 'A' && vk <= 'Z') ch = vk - 'A' + 1;
    if (!ch) return FALSE;
    MSG c = *m;
    c.message = m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    c.wParam = static_cast<WPARAM>(ch);
    q().posted.push_front(c);
    return TRUE;
}

LRESULT WINAPI DispatchMessageA(const MSG* m) {
    if (!m) return 0;
    if (m->message == WM_TIMER && m->lParam) {
        TIMERPROC proc = reinterpret_cast<TIMERPROC>(m->lParam);
        proc(m->hwnd, WM_TIMER, m->wParam, static_cast<DWORD>(m->time));
        return 0;
    }
    Window* w = window(m->hwnd);
    if (!w) return 0;
    return send(w, m->message, m->wParam, m->lParam);
}

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return send(window(hWnd), Msg, wParam, lParam);
}

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !window(hWnd)) return FALSE;
    post(hWnd, Msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
    q().quit = true;
    q().quitCode = nExitCode;
}

DWORD WINAPI GetMessageTime(void) { return q().msgTime; }

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    Window* w = window(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs && cs->lpszName) w->text = cs->lpszName;
        ++w->textVersion;
        return TRUE;
    }
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_ERASEBKGND: {
        if (w->parent) return 0;
        Region rgn = w->inPaint ? w->paintRgn : Region(RECT{0, 0, w->clientW, w->clientH});
        return erase_background(w, rgn) ? 1 : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hWnd, &ps);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        const char* s = reinterpret_cast<const char*>(lParam);
        w->text = s ? s : "";
        ++w->textVersion;
        if (!w->parent && w->surfaceId) host::set_title(w->surfaceId, title_utf8(w->text));
        if (Window* t = top_level(w)) t->frameDirty = true;
        return TRUE;
    }
    case WM_GETTEXT: {
        char* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0) return 0;
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::copy(w->text.begin(), w->text.begin() + static_cast<std::ptrdiff_t>(n), buf);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_SYSCOMMAND:
        if (sys_key_hook(hWnd, Msg, wParam, lParam)) return 0;
        if (Msg == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & (1 << 29))) {
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        } else if (Msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == 0xF060 /* SC_CLOSE */) {
            SendMessageA(hWnd, WM_CLOSE, 0, 0);
        }
        return 0;
    default:
        return 0;
    }
}

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
    if (hWnd && !window(hWnd)) return 0;
    // Like the platform: no period shorter than 10 ms (USER_TIMER_MINIMUM).
    UINT period = std::max<UINT>(uElapse, 10);
    period = std::min<UINT>(period, 0x7FFFFFFF);
    UINT_PTR id = nIDEvent;
    if (!hWnd) id = q().nextTimerId++;
    uint64_t due = host::now_ms() + period;
    for (Timer& t : q().timers) {
        if (t.hwnd == hWnd && t.id == id) {
            t.period = period;
            t.due = due;
            t.proc = lpTimerFunc;
            return hWnd ? (id ? id : 1) : id;
        }
    }
    q().timers.push_back(Timer{hWnd, id, period, due, lpTimerFunc});
    return hWnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
    auto& ts = q().timers;
    auto it = std::find_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == hWnd && t.id == uIDEvent; });
    if (it == ts.end()) return FALSE;
    ts.erase(it);
    return TRUE;
}

HWND WINAPI SetCapture(HWND hWnd) {
    HWND old = q().capture;
    Window* w = window(hWnd);
    if (!w) return window(old) ? old : nullptr;
    q().capture = hWnd;
    if (Window* t = top_level(w))
        if (t->surfaceId) host::capture_mouse(t->surfaceId, true);
    if (old && old != hWnd)
        if (Window* o = window(old)) send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return window(old) ? old : nullptr;
}

BOOL WINAPI ReleaseCapture(void) {
    HWND old = q().capture;
    q().capture = nullptr;
    if (Window* o = window(old)) {
        if (Window* t = top_level(o))
            if (t->surfaceId) host::capture_mouse(t->surfaceId, false);
        send(o, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND WINAPI GetCapture(void) { return window(q().capture) ? q().capture : nullptr; }

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
    if (!lpPoint) return FALSE;
    *lpPoint = q().cursor;
    return TRUE;
}

SHORT WINAPI GetKeyState(int nVirtKey) {
    if (nVirtKey < 0 || nVirtKey > 255) return 0;
    unsigned char s = q().keys[nVirtKey];
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int vKey) {
    if (vKey < 0 || vKey > 255) return 0;
    return static_cast<SHORT>((q().keys[vKey] & 0x80) ? 0x8000 : 0);
}

}  // extern "C"
