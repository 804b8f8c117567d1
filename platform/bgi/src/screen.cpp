// screen.cpp - graphics mode on the host: initgraph opens a surface of the
// mode's size, show() presents the visible page through the palette,
// closegraph closes the surface.
#include <unistd.h>

#include <cstring>
#include <string>

#include <graphics.h>

#include "bgi.h"
#include "bgihost.h"
#include "host.h"
#include "journal.h"

namespace bgi {

void show() {
    if (!g.on || !g.surface || !g.dirty) return;
    static std::vector<uint32_t> rgb;   // the host keeps the picture and gives back the memory of the one before
    page_rgb(g.visual, rgb);
    host::present(g.surface, rgb, g.width, g.height, 0, 0, g.width, g.height);
    g.dirty = false;
}

static std::string program_name() {
    char buf[4096];
    // readlink adds no terminator, so one byte is held back for the zero written below.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "BGI";
    buf[n] = 0;
    const char* slash = std::strrchr(buf, '/');
    return slash ? slash + 1 : buf;
}

}  // namespace bgi

using bgi::g;

void initgraph(int* graphdriver, int* graphmode, const char* path) {
    int driver = graphdriver ? *graphdriver : DETECT;
    int mode = graphmode ? *graphmode : 0;
    std::string file = path ? path : "";
    // "C:\BGI" becomes "C:\BGI\EGAVGA.BGI" and "C:" becomes "C:EGAVGA.BGI"; an empty path leaves
    // the bare name, looked up in the working folder.
    if (!file.empty() && file.back() != '\\' && file.back() != '/' && file.back() != ':') file += "\\";
    file += "EGAVGA.BGI";
    // The error goes both to g.result and over the caller's *graphdriver; *graphmode keeps its
    // value.
    auto fail = [&](int err) {
        g.result = err;
        if (graphdriver) *graphdriver = err;
        layer::journal("bgi initgraph error=%d", err);
    };
    if (driver != DETECT && driver != VGA) return fail(grNotDetected);
    bgi::Driver drv;
    int err = grOk;
    if (!bgi::load_driver(bgi::host_path(file), drv, &err)) return fail(err);
    // With DETECT the caller's mode is ignored.
    if (driver == DETECT) mode = VGAHI;
    const bgi::Mode* m = drv.mode(mode);
    if (!m) return fail(grInvalidMode);
    // Failures above return before this point and leave an open screen as it was; from here the
    // old surface is gone, even if the new one cannot be opened.
    if (g.on && g.surface) host::close_surface(g.surface);
    g.surface = 0;
    bgi::reset(drv, *m);
    g.driver = VGA;
    // the mode fixes the screen's size: its window cannot be resized
    g.surface = host::open_surface(m->width, m->height, bgi::program_name(), false);
    if (!g.surface) {
        bgi::end();
        return fail(grNotDetected);
    }
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = mode;
    layer::journal("bgi initgraph driver=%d mode=%d width=%d height=%d pages=%d", VGA, mode, m->width, m->height,
                   m->pages);
    bgi::show();
}

// Works on int copies and writes them back after failure too, so the error code still reaches
// *graphdriver.
void initgraph(int16* graphdriver, int16* graphmode, const char* path) {
    int d = graphdriver ? int(*graphdriver) : DETECT;
    int m = graphmode ? int(*graphmode) : 0;
    initgraph(&d, &m, path);
    if (graphdriver) *graphdriver = d;
    if (graphmode) *graphmode = m;
}

void closegraph() {
    if (!g.on) return;
    // Forces a last present, which show() would skip for an unchanged page; it must precede
    // closing the surface.
    g.dirty = true;
    bgi::show();
    if (g.surface) host::close_surface(g.surface);
    g.surface = 0;
    bgi::end();
    layer::journal("bgi closegraph");
}
