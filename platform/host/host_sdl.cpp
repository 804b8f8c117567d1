// host_sdl.cpp - the back-end on a real desktop window (SDL2).
//
// One SDL window per surface; a frame is copied into the window's own surface
// (no renderer, so it works on any X server, Xvfb included).  On X11 that
// surface is X's own image transfer, never an OpenGL texture: SDL would
// otherwise show it through a GL context of its own, and Mesa keeps one
// current context per thread for every GL library in the process, the
// programs' OSMesa contexts included.  Each wglMakeCurrent of a program would
// then take that slot from SDL's context, whose later frames go nowhere (the
// window keeps its first picture), and a context the program keeps current
// would draw into SDL's instead of its own.  The window keeps
// a copy of the last frame and shows it again when the desktop uncovers it, so
// uncovering needs no repaint by the program.  Keys are reported by their
// physical position as Windows virtual-key codes and PC set-1 scan codes; typed
// characters come from SDL's text input.  SDL's automatic mouse capture is
// off: the mouse reports positions outside the window only while the layer
// asked for capture.  A click that gives the window the focus counts as a
// click.  Time is the real clock.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "backend.h"
#include "keys.h"
#include "script.h"

namespace host {

namespace {

// SDL is loaded only when a window is asked for, so that a run without a
// display does not load it and the many libraries it needs.  The calls used
// here, taken from the library by name with the types of SDL's header.
#define LAYER_SDL_CALLS(X) \
    X(GetTicks64) \
    X(SetHint) \
    X(SetWindowSize) \
    X(GetWindowSurface) \
    X(GetWindowID) \
    X(GetModState) \
    X(GetError) \
    X(CaptureMouse) \
    X(WaitEventTimeout) \
    X(WaitEvent) \
    X(UpdateWindowSurface) \
    X(StartTextInput) \
    X(SetWindowTitle) \
    X(Quit) \
    X(PollEvent) \
    X(MapRGB) \
    X(Init) \
    X(GetWindowSize) \
    X(GetWindowPosition) \
    X(GetMouseState) \
    X(GetGlobalMouseState) \
    X(GetCurrentVideoDriver) \
    X(FreeSurface) \
    X(FillRect) \
    X(DestroyWindow) \
    X(Delay) \
    X(CreateWindow) \
    X(CreateRGBSurfaceWithFormatFrom) \
    X(UpperBlit)
struct SdlCalls {
#define LAYER_SDL_FIELD(name) decltype(&::SDL_##name) name = nullptr;
    LAYER_SDL_CALLS(LAYER_SDL_FIELD)
#undef LAYER_SDL_FIELD
};

SdlCalls sdl;

// Loads SDL and its calls; false, after a message on stderr, when it cannot.
bool load_sdl() {
    const char* lib = "libSDL2-2.0.so.0";
    void* h = dlopen(lib, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        std::fprintf(stderr, "layer: cannot load SDL (%s): %s\n", lib, dlerror());
        return false;
    }
    SdlCalls calls;
    const char* missing = nullptr;
#define LAYER_SDL_LOAD(name)                                                           \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(h, "SDL_" #name));       \
    if (!calls.name && !missing) missing = "SDL_" #name;
    LAYER_SDL_CALLS(LAYER_SDL_LOAD)
#undef LAYER_SDL_LOAD
    if (missing) {
        std::fprintf(stderr, "layer: the SDL library %s has no %s\n", lib, missing);
        dlclose(h);
        return false;
    }
    sdl = calls;
    return true;
}

struct SdlSurface {
    SDL_Window* win = nullptr;
    std::vector<uint32_t> last;   // the last frame, packed
    int lw = 0, lh = 0;
    bool capture = false;
    bool resizable = true;
    int fw = 0, fh = 0;           // the size a surface that is not resizable keeps
};

// Physical keys to virtual-key codes.
int vk_for_scancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 0x70 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 0x61 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return 0x0D;
    case SDL_SCANCODE_ESCAPE: return 0x1B;
    case SDL_SCANCODE_BACKSPACE: return 0x08;
    case SDL_SCANCODE_TAB: return 0x09;
    case SDL_SCANCODE_SPACE: return 0x20;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_PAUSE: return 0x13;
    case SDL_SCANCODE_INSERT: return 0x2D;
    case SDL_SCANCODE_HOME: return 0x24;
    case SDL_SCANCODE_PAGEUP: return 0x21;
    case SDL_SCANCODE_DELETE: return 0x2E;
    case SDL_SCANCODE_END: return 0x23;
    case SDL_SCANCODE_PAGEDOWN: return 0x22;
    case SDL_SCANCODE_RIGHT: return 0x27;
    case SDL_SCANCODE_LEFT: return 0x25;
    case SDL_SCANCODE_DOWN: return 0x28;
    case SDL_SCANCODE_UP: return 0x26;
    case SDL_SCANCODE_KP_0: return 0x60;
    case SDL_SCANCODE_KP_PERIOD: return 0x6E;
    case SDL_SCANCODE_KP_DIVIDE: return 0x6F;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x6A;
    case SDL_SCANCODE_KP_MINUS: return 0x6D;
    case SDL_SCANCODE_KP_PLUS: return 0x6B;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 0x10;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 0x11;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 0x12;
    default: return 0;
    }
}

// Set-1 scan codes where the virtual key alone does not tell.
int set1_for_scancode(SDL_Scancode sc, int vk) {
    switch (sc) {
    case SDL_SCANCODE_RSHIFT: return 0x36;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_CAPSLOCK: return 0x3A;
    default: return scancode_for_vk(vk);
    }
}

unsigned mods_now() {
    SDL_Keymod m = sdl.GetModState();
    unsigned r = 0;
    if (m & KMOD_SHIFT) r |= ModShift;
    if (m & KMOD_CTRL) r |= ModCtrl;
    if (m & KMOD_ALT) r |= ModAlt;
    return r;
}

unsigned buttons_from_sdl(Uint32 state) {
    unsigned b = 0;
    if (state & SDL_BUTTON(SDL_BUTTON_LEFT)) b |= 1u << (ButtonLeft - 1);
    if (state & SDL_BUTTON(SDL_BUTTON_RIGHT)) b |= 1u << (ButtonRight - 1);
    if (state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) b |= 1u << (ButtonMiddle - 1);
    return b;
}

int button_from_sdl(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return ButtonLeft;
    if (b == SDL_BUTTON_RIGHT) return ButtonRight;
    if (b == SDL_BUTTON_MIDDLE) return ButtonMiddle;
    return 0;
}

class Sdl : public Backend {
public:
    int open_surface(int width, int height, const std::string& title, bool resizable) override {
        width = width > 0 ? width : 1;
        height = height > 0 ? height : 1;
        SDL_Window* w = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                         height, SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0));
        if (!w) {
            std::fprintf(stderr, "layer: cannot open a window: %s\n", sdl.GetError());
            return 0;
        }
        int id = nextId_++;
        SdlSurface& s = surfaces_[id];
        s.win = w;
        s.resizable = resizable;
        s.fw = width;
        s.fh = height;
        byWindow_[sdl.GetWindowID(w)] = id;
        return id;
    }
    void close_surface(int id) override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end()) return;
        if (it->second.capture) sdl.CaptureMouse(SDL_FALSE);
        byWindow_.erase(sdl.GetWindowID(it->second.win));
        sdl.DestroyWindow(it->second.win);
        surfaces_.erase(it);
    }
    void set_title(int id, const std::string& title) override {
        if (SdlSurface* s = find(id)) sdl.SetWindowTitle(s->win, title.c_str());
    }
    void resize_surface(int id, int width, int height) override {
        if (SdlSurface* s = find(id)) {
            s->fw = width;
            s->fh = height;
            sdl.SetWindowSize(s->win, width, height);
        }
    }
    void present(int id, std::vector<uint32_t>& pixels, int width, int height, int, int, int, int) override {
        SdlSurface* s = find(id);
        size_t n = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
        if (!s || n == 0 || pixels.size() < n) return;
        s->lw = width;
        s->lh = height;
        s->last.swap(pixels);   // kept to be shown again; the caller gets the memory of the one before
        pixels.resize(n);
        show(*s);
    }
    Frame picture(int id) const override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end() || it->second.last.empty()) return Frame{nullptr, 0, 0, 0};
        const SdlSurface& s = it->second;
        return Frame{s.last.data(), s.lw, s.lh, s.lw};
    }
    void capture_mouse(int id, bool on) override {
        if (SdlSurface* s = find(id)) {
            s->capture = on;
            sdl.CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
        }
    }

    bool wait_event(Event& ev, int timeoutMs) override {
        Uint64 deadline = sdl.GetTicks64() + static_cast<Uint64>(timeoutMs > 0 ? timeoutMs : 0);
        for (;;) {
            if (!pending_.empty()) {
                ev = pending_.front();
                pending_.pop_front();
                return true;
            }
            SDL_Event e;
            int got;
            if (timeoutMs < 0) got = sdl.WaitEvent(&e);
            else {
                Uint64 now = sdl.GetTicks64();
                int left = now >= deadline ? 0 : static_cast<int>(deadline - now);
                got = left > 0 ? sdl.WaitEventTimeout(&e, left) : sdl.PollEvent(&e);
            }
            if (!got) return false;
            translate(e);
        }
    }
    uint64_t now_ms() override { return sdl.GetTicks64() - start_; }
    void sleep_ms(int ms) override { if (ms > 0) sdl.Delay(static_cast<Uint32>(ms)); }
    bool headless() const override { return false; }
    bool script_finished() const override { return false; }

    Uint64 start_ = 0;

private:
    SdlSurface* find(int id) {
        auto it = surfaces_.find(id);
        return it == surfaces_.end() ? nullptr : &it->second;
    }

    void show(SdlSurface& s) {
        SDL_Surface* dst = sdl.GetWindowSurface(s.win);
        if (!dst || s.last.empty()) return;
        SDL_Surface* src = sdl.CreateRGBSurfaceWithFormatFrom(s.last.data(), s.lw, s.lh, 32, s.lw * 4,
                                                              SDL_PIXELFORMAT_RGB888);
        if (!src) return;
        sdl.FillRect(dst, nullptr, sdl.MapRGB(dst->format, 0, 0, 0));
        sdl.UpperBlit(src, nullptr, dst, nullptr);
        sdl.FreeSurface(src);
        sdl.UpdateWindowSurface(s.win);
    }

    int surface_of(Uint32 windowID) const {
        auto it = byWindow_.find(windowID);
        return it == byWindow_.end() ? 0 : it->second;
    }

    // Is (x, y) on the surface, or may the mouse leave it?
    bool mouse_allowed(int id, int x, int y) {
        SdlSurface* s = find(id);
        if (!s) return false;
        if (s->capture) return true;
        int w = 0, h = 0;
        sdl.GetWindowSize(s->win, &w, &h);
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        // Without capture SDL moves a position outside the window onto its
        // edge (while a button is held the desktop still reports the mouse
        // outside).  A position on the edge while the mouse is outside now is
        // such a one: the mouse was never there.
        if (x > 0 && y > 0 && x < w - 1 && y < h - 1) return true;
        int gx = 0, gy = 0, wx = 0, wy = 0;
        sdl.GetGlobalMouseState(&gx, &gy);
        sdl.GetWindowPosition(s->win, &wx, &wy);
        gx -= wx;
        gy -= wy;
        return gx >= 0 && gy >= 0 && gx < w && gy < h;
    }

    void translate(const SDL_Event& e) {
        Event ev;
        switch (e.type) {
        case SDL_WINDOWEVENT: {
            ev.surface = surface_of(e.window.windowID);
            if (!ev.surface) return;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: ev.type = EventType::Close; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (SdlSurface* s = find(ev.surface); s && !s->resizable) {
                    // Without a window manager to keep to the size hints,
                    // an X client can still resize the window: it gets its
                    // size back, and the program hears of nothing.
                    if (e.window.data1 != s->fw || e.window.data2 != s->fh) sdl.SetWindowSize(s->win, s->fw, s->fh);
                    return;
                }
                ev.type = EventType::Resize;
                ev.w = e.window.data1;
                ev.h = e.window.data2;
                break;
            case SDL_WINDOWEVENT_MINIMIZED: ev.type = EventType::Minimize; break;
            case SDL_WINDOWEVENT_RESTORED: ev.type = EventType::Restore; break;
            case SDL_WINDOWEVENT_EXPOSED:
                if (SdlSurface* s = find(ev.surface)) show(*s);
                return;
            default: return;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            ev.surface = surface_of(e.key.windowID);
            ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            ev.vk = vk_for_scancode(e.key.keysym.scancode);
            if (!ev.surface || !ev.vk) return;
            ev.scancode = set1_for_scancode(e.key.keysym.scancode, ev.vk);
            ev.mods = mods_now();
            ev.repeat = e.key.repeat != 0;
            break;
        }
        case SDL_TEXTINPUT: {
            int id = surface_of(e.text.windowID);
            unsigned mods = mods_now();
            if (!id || (mods & ModCtrl) || (sdl.GetModState() & KMOD_LALT)) return;
            for (uint32_t cp : utf8_decode(e.text.text)) {
                Event t;
                t.type = EventType::Text;
                t.surface = id;
                t.codepoint = cp;
                t.mods = mods;
                pending_.push_back(t);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            ev.surface = surface_of(e.motion.windowID);
            if (!ev.surface || !mouse_allowed(ev.surface, e.motion.x, e.motion.y)) return;
            ev.type = EventType::MouseMove;
            ev.x = e.motion.x;
            ev.y = e.motion.y;
            ev.buttons = buttons_from_sdl(e.motion.state);
            ev.mods = mods_now();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.surface = surface_of(e.button.windowID);
            ev.button = button_from_sdl(e.button.button);
            if (!ev.surface || !ev.button || !mouse_allowed(ev.surface, e.button.x, e.button.y)) return;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            ev.x = e.button.x;
            ev.y = e.button.y;
            ev.buttons = buttons_from_sdl(sdl.GetMouseState(nullptr, nullptr));
            ev.mods = mods_now();
            break;
        default:
            return;   // SDL_QUIT among them: each window reports its own closing
        }
        pending_.push_back(ev);
    }

    std::map<int, SdlSurface> surfaces_;
    std::map<Uint32, int> byWindow_;
    std::deque<Event> pending_;
    int nextId_ = 1;
};

}  // namespace

Backend* make_sdl_backend() {
    if (!load_sdl()) return nullptr;
    sdl.SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that gives the window the focus is the program's as well, as on
    // the platform, where a click on an inactive window activates it and goes
    // on to it.  SDL would otherwise drop a button press that it takes within
    // a few milliseconds of the window's gaining the focus, however long ago
    // the two came: a program busy drawing loses the click it is then given.
    sdl.SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (sdl.Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "layer: cannot start SDL: %s\n", sdl.GetError());
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a run
    // there would wait for a person who cannot see it.
    const char* driver = sdl.GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "layer: no display to open a window on\n");
        sdl.Quit();
        return nullptr;
    }
    // The window surface without OpenGL (see the top of this file); read by
    // SDL at the first SDL_GetWindowSurface.  Other drivers than X11 may have
    // no surface of their own and keep SDL's choice.
    if (driver && std::strcmp(driver, "x11") == 0) sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl.StartTextInput();
    Sdl* s = new Sdl();
    s->start_ = sdl.GetTicks64();
    return s;
}

}  // namespace host
