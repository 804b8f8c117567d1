// host.cpp - chooses the back-end at the first call and forwards to it.
//   LAYER_BACKEND=headless  headless (virtual clock, input script)
//   LAYER_BACKEND=window    SDL2 window
//   unset                   window when DISPLAY or WAYLAND_DISPLAY is set, else headless
// When the window cannot be opened the run goes on headless.
#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "journal.h"
#include "run_status.h"
#include "settings.h"

namespace host {

static Backend& backend() {
    static Backend* b = [] {
        // First the exit status (so that it is applied after the back-end's
        // own end-of-run work) and the journal (so that one that cannot be
        // opened is told at once).
        layer::run_status_begin();
        layer::journal_on();
        std::string want = layer::setting("LAYER_BACKEND");
        bool window;
        if (want == "headless") window = false;
        else if (want == "window") window = true;
        else {
            if (!want.empty())
                std::fprintf(stderr, "layer: LAYER_BACKEND=%s is neither 'window' nor 'headless'\n", want.c_str());
            window = !layer::setting("DISPLAY").empty() || !layer::setting("WAYLAND_DISPLAY").empty();
        }
        Backend* chosen = window ? make_sdl_backend() : nullptr;
        if (!chosen) {
            if (window) std::fprintf(stderr, "layer: no window can be opened; running headless\n");
            chosen = make_headless_backend();
        }
        return chosen;
    }();
    return *b;
}

int open_surface(int width, int height, const std::string& title, bool resizable) {
    return backend().open_surface(width, height, title, resizable);
}
void close_surface(int id) { backend().close_surface(id); }
void set_title(int id, const std::string& title) { backend().set_title(id, title); }
void resize_surface(int id, int width, int height) { backend().resize_surface(id, width, height); }
void present(int id, std::vector<uint32_t>& pixels, int width, int height, int clientX, int clientY, int clientW,
             int clientH) {
    backend().present(id, pixels, width, height, clientX, clientY, clientW, clientH);
}
Frame picture(int id) { return backend().picture(id); }
void capture_mouse(int id, bool on) { backend().capture_mouse(id, on); }
bool wait_event(Event& ev, int timeoutMs) { return backend().wait_event(ev, timeoutMs); }
uint64_t now_ms() { return backend().now_ms(); }
void sleep_ms(int ms) { backend().sleep_ms(ms); }
bool headless() { return backend().headless(); }
bool script_finished() { return backend().script_finished(); }

static MenuPathResolver menuResolver = nullptr;
void set_menu_path_resolver(MenuPathResolver resolver) { menuResolver = resolver; }
MenuPathResolver menu_path_resolver() { return menuResolver; }

}  // namespace host
