// backend.h - what each host back-end implements (see host.h for the calls).
// host.cpp picks one at the first call and forwards every call of host.h to it.
#pragma once
#include "host.h"

namespace host {

class Backend {
public:
    virtual ~Backend() = default;
    virtual int open_surface(int width, int height, const std::string& title, bool resizable) = 0;
    virtual void close_surface(int id) = 0;
    virtual void set_title(int id, const std::string& title) = 0;
    virtual void resize_surface(int id, int width, int height) = 0;
    virtual void present(int id, std::vector<uint32_t>& pixels, int width, int height, int cx, int cy, int cw,
                         int ch) = 0;
    virtual Frame picture(int id) const = 0;
    virtual void capture_mouse(int id, bool on) = 0;
    virtual bool wait_event(Event& ev, int timeoutMs) = 0;
    virtual uint64_t now_ms() = 0;
    virtual void sleep_ms(int ms) = 0;
    virtual bool headless() const = 0;
    virtual bool script_finished() const = 0;
};

Backend* make_headless_backend();
// nullptr (after a message on stderr) when no display can be opened.
Backend* make_sdl_backend();

}  // namespace host
