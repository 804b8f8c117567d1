// wgl.cpp - the OpenGL binding: pixel formats, rendering contexts, buffer swapping.
//
// OpenGL is Mesa's, rendering in software through OSMesa.  A rendering context
// draws into a private colour buffer of its drawable's size (BGRA bytes, rows
// top-down, which is the layer's 0x00RRGGBB pixel word); the pixels reach the
// drawable (a window's client area or the bitmap selected into a memory DC):
//   single-buffered  the buffer starts from the drawable's pixels when the
//                    context is made current, and goes back at glFinish,
//                    glFlush and when the context stops being current;
//   double-buffered  the buffer is the back buffer; SwapBuffers shows it.
//
// Making a Mesa context costs many frames' worth of drawing, and the programs
// make a rendering context for every frame.  So a Mesa context, once made, is
// kept in a pool per pixel format; wglCreateContext takes one from the pool and
// puts its whole state back as it was when new: the attribute stacks hold a
// snapshot of the fresh state, taken when the Mesa context was first current,
// and the matrix stacks are emptied.  The new context's viewport and scissor
// box are set to the drawable's size at its first wglMakeCurrent.
//
// Mesa keeps what it allocates for each size a context's buffer is bound at
// until the context itself is destroyed.  A context that stays current while
// its window is resized (the auxiliary library's) therefore keeps its buffer:
// a smaller drawable is the buffer's lower-left corner (where GL's window
// coordinates start), and a larger one makes it grow by half at least, so that
// any number of resizes binds it at a handful of sizes.
//
// glFinish, glFlush, glViewport and glClear are defined here in front of Mesa's
// own: the first two carry single-buffered drawing to the drawable, the last two
// follow a drawable whose size changed while the context stayed current.
// Without a current rendering context no Mesa context is current either, and
// Mesa ignores every GL call.
#include "layer.h"
#include "journal.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/osmesa.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The pixel formats offered, numbered from 1 like the system's.
struct FormatInfo {
    DWORD flags;
    BYTE depthBits;
};
constexpr DWORD kSingle = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI |
                          PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT;
constexpr DWORD kDouble = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT | PFD_DOUBLEBUFFER;
const FormatInfo kFormats[] = {
    {kSingle, 32}, {kDouble, 32}, {kSingle, 16}, {kDouble, 16}, {kSingle, 0}, {kDouble, 0},
};
constexpr int kFormatCount = static_cast<int>(sizeof kFormats / sizeof kFormats[0]);

void describe(int format, PIXELFORMATDESCRIPTOR& p) {
    const FormatInfo& f = kFormats[format - 1];
    std::memset(&p, 0, sizeof p);
    p.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    p.nVersion = 1;
    p.dwFlags = f.flags;
    p.iPixelType = PFD_TYPE_RGBA;
    p.cColorBits = 24;
    p.cRedBits = 8;
    p.cRedShift = 16;
    p.cGreenBits = 8;
    p.cGreenShift = 8;
    p.cBlueBits = 8;
    p.cBlueShift = 0;
    p.cDepthBits = f.depthBits;
    p.iLayerType = PFD_MAIN_PLANE;
}

bool double_buffered(int format) { return (kFormats[format - 1].flags & PFD_DOUBLEBUFFER) != 0; }

// One Mesa context with its colour buffer.
struct MesaContext {
    OSMesaContext osm = nullptr;
    std::vector<uint32_t> buffer;
    int bw = 0, bh = 0;      // the buffer's size, as bound
    int w = 0, h = 0;        // the drawable's part: the lower-left w x h
    bool snapshot = false;   // the attribute stacks hold the fresh state

    // Row y of the drawable's part, counted from its top.
    const uint32_t* row(int y) const {
        return buffer.data() + static_cast<size_t>(bh - h + y) * static_cast<size_t>(bw);
    }
};

struct RenderingContext {
    int format;
    std::unique_ptr<MesaContext> mesa;
    bool fresh = true;       // not yet current since wglCreateContext
    HDC hdc = nullptr;       // drawable while current (or last)
    HWND hwnd = nullptr;
    HBITMAP hbm = nullptr;
};

// The binding's state lives as long as the process: Mesa contexts are never
// destroyed at exit, while other static objects go away.
struct Binding {
    std::vector<std::unique_ptr<MesaContext>> pool[kFormatCount + 1];   // free, per format
    std::set<RenderingContext*> live;
    std::map<HWND, int> windowFormats;
    std::map<HBITMAP, int> bitmapFormats;
    std::map<HWND, RenderingContext*> lastOnWindow;   // for SwapBuffers of a context not current
};
Binding& binding = *new Binding;
auto& pool = binding.pool;
auto& live = binding.live;
auto& windowFormats = binding.windowFormats;
auto& bitmapFormats = binding.bitmapFormats;
auto& lastOnWindow = binding.lastOnWindow;
RenderingContext* current = nullptr;

// Mesa's own entry points behind the ones defined here.
template <typename F>
F real(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) p = reinterpret_cast<void*>(OSMesaGetProcAddress(name));
    return reinterpret_cast<F>(p);
}
using VoidFn = void (*)();
using ViewportFn = void (*)(GLint, GLint, GLsizei, GLsizei);
using ClearFn = void (*)(GLbitfield);
VoidFn realFinish() { static VoidFn f = real<VoidFn>("glFinish"); return f; }
VoidFn realFlush() { static VoidFn f = real<VoidFn>("glFlush"); return f; }
ViewportFn realViewport() { static ViewportFn f = real<ViewportFn>("glViewport"); return f; }
ClearFn realClear() { static ClearFn f = real<ClearFn>("glClear"); return f; }

int format_of(HDC hdc) {
    if (!hdc) return 0;
    if (HWND w = layer::dc_window(hdc)) {
        auto it = windowFormats.find(w);
        return it == windowFormats.end() ? 0 : it->second;
    }
    if (HBITMAP b = layer::dc_bitmap(hdc)) {
        auto it = bitmapFormats.find(b);
        return it == bitmapFormats.end() ? 0 : it->second;
    }
    return 0;
}

// The pixels a context draws on, looked up afresh (a window's client pixels
// follow its size; a deleted bitmap has none).
layer::Surface* target(const RenderingContext* rc) {
    if (rc->hwnd) return layer::window_client_surface(rc->hwnd);
    if (rc->hbm) return layer::bitmap_surface(rc->hbm);
    return nullptr;
}

// Puts the drawable's pixels into the GL colour buffer, whatever state the
// program left.  Mesa keeps something for every size of image glDrawPixels is
// given, so the pixels go in square tiles of one size: the tiles on the right
// and bottom edges are padded, and their padding falls outside the drawable's
// part of the buffer (or off it).
void copy_in(const layer::Surface* s, int w, int h) {
    if (!s || s->w < w || s->h < h || w <= 0 || h <= 0) return;
    constexpr int kTile = 256;
    static std::vector<uint32_t> tile(static_cast<size_t>(kTile) * kTile);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    const GLenum off[] = {GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_SCISSOR_TEST,
                          GL_FOG, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_DITHER, GL_COLOR_LOGIC_OP,
                          GL_INDEX_LOGIC_OP};
    for (GLenum cap : off) glDisable(cap);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, kTile);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    // rows top-down: each tile starts at its top row and steps down
    glPixelZoom(1.0f, -1.0f);
    for (int ty = 0; ty < h; ty += kTile) {
        for (int tx = 0; tx < w; tx += kTile) {
            int tw = std::min(kTile, w - tx), th = std::min(kTile, h - ty);
            for (int y = 0; y < kTile; ++y) {
                uint32_t* dst = tile.data() + static_cast<size_t>(y) * kTile;
                if (y < th) std::memcpy(dst, s->row(ty + y) + tx, static_cast<size_t>(tw) * sizeof(uint32_t));
                std::fill(dst + (y < th ? tw : 0), dst + kTile, 0u);
            }
            glWindowPos2i(tx, h - ty);
            glDrawPixels(kTile, kTile, GL_BGRA, GL_UNSIGNED_BYTE, tile.data());
        }
    }
    glPopClientAttrib();
    glPopAttrib();
}

// Copies the GL colour buffer to the drawable.
void copy_out(RenderingContext* rc) {
    layer::Surface* s = target(rc);
    MesaContext& m = *rc->mesa;
    if (!s || s->px.empty()) return;
    int w = std::min(s->w, m.w), h = std::min(s->h, m.h);
    // GL writes alpha into the high byte; the layer's pixels keep it 0
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = m.row(y);
        uint32_t* dst = s->row(y);
        int x = 0;
        for (; x + 2 <= w; x += 2) {
            uint64_t two;
            std::memcpy(&two, src + x, sizeof two);
            two &= 0x00ffffff00ffffffull;
            std::memcpy(dst + x, &two, sizeof two);
        }
        for (; x < w; ++x) dst[x] = src[x] & 0x00ffffffu;
    }
    s->touch();
}

// Binds the Mesa context to a buffer of bw x bh for a drawable of w x h (each
// at least 1 x 1, the buffer at least the drawable's size).
bool bind_buffer(RenderingContext* rc, int w, int h, int bw, int bh) {
    MesaContext& m = *rc->mesa;
    m.w = std::max(w, 1);
    m.h = std::max(h, 1);
    m.bw = std::max(bw, m.w);
    m.bh = std::max(bh, m.h);
    m.buffer.resize(static_cast<size_t>(m.bw) * static_cast<size_t>(m.bh));
    if (!OSMesaMakeCurrent(m.osm, m.buffer.data(), GL_UNSIGNED_BYTE, m.bw, m.bh)) return false;
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    return true;
}

// The buffer size a drawable of n pixels needs when the buffer has `now`: the
// same, or half as much again when that is more (up to the largest client area).
int grown(int n, int now) { return std::max(n, std::min(now + now / 2, 4096)); }

// Puts a pooled Mesa context back into the state of a new one.  False when the
// snapshot is gone (the program popped more than it pushed).
bool restore_fresh_state() {
    while (glGetError() != GL_NO_ERROR) {}
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER) glRenderMode(GL_RENDER);
    GLint depth = 0, clientDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_CLIENT_ATTRIB_STACK_DEPTH, &clientDepth);
    if (depth < 1 || clientDepth < 1) return false;
    for (; depth > 1; --depth) glPopAttrib();
    for (; clientDepth > 1; --clientDepth) glPopClientAttrib();
    glPopAttrib();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPopClientAttrib();
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    const GLenum stacks[][2] = {{GL_TEXTURE, GL_TEXTURE_STACK_DEPTH},
                                {GL_PROJECTION, GL_PROJECTION_STACK_DEPTH},
                                {GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH}};
    for (const auto& st : stacks) {
        glMatrixMode(st[0]);
        GLint d = 1;
        glGetIntegerv(st[1], &d);
        for (; d > 1; --d) glPopMatrix();
        glLoadIdentity();
    }
    glMatrixMode(GL_MODELVIEW);
    while (glGetError() != GL_NO_ERROR) {}
    return true;
}

std::unique_ptr<MesaContext> new_mesa(int format) {
    auto m = std::make_unique<MesaContext>();
    m->osm = OSMesaCreateContextExt(OSMESA_BGRA, kFormats[format - 1].depthBits, 0, 0, nullptr);
    if (!m->osm) return nullptr;
    return m;
}

// Stops `rc` being current: its drawing is finished and, single-buffered,
// carried to the drawable.
void unbind(RenderingContext* rc) {
    if (current != rc) return;
    realFinish()();
    if (!double_buffered(rc->format)) copy_out(rc);
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    current = nullptr;
}

bool bind(RenderingContext* rc, HDC hdc) {
    layer::Surface* s = layer::dc_surface(hdc);
    rc->hdc = hdc;
    rc->hwnd = layer::dc_window(hdc);
    rc->hbm = rc->hwnd ? nullptr : layer::dc_bitmap(hdc);
    int w = s ? s->w : 0, h = s ? s->h : 0;
    if (!bind_buffer(rc, w, h, w, h)) return false;
    MesaContext& m = *rc->mesa;
    if (!m.snapshot) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        m.snapshot = true;
    } else if (rc->fresh && !restore_fresh_state()) {
        // The snapshot is lost: a new Mesa context replaces this one.
        OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
        OSMesaDestroyContext(m.osm);
        auto fresh = new_mesa(rc->format);
        if (!fresh) { rc->mesa->osm = nullptr; return false; }
        rc->mesa = std::move(fresh);
        return bind(rc, hdc);
    }
    if (rc->fresh) {
        realViewport()(0, 0, rc->mesa->w, rc->mesa->h);
        glScissor(0, 0, rc->mesa->w, rc->mesa->h);
        rc->fresh = false;
    }
    if (!double_buffered(rc->format)) copy_in(s, w, h);
    current = rc;
    if (rc->hwnd) lastOnWindow[rc->hwnd] = rc;
    return true;
}

// A drawable whose size changed while its context stayed current: a smaller
// one is the buffer's lower-left part, a larger one makes the buffer grow.
void follow_size() {
    if (!current) return;
    layer::Surface* s = target(current);
    if (!s) return;
    int w = std::max(s->w, 1), h = std::max(s->h, 1);
    MesaContext& m = *current->mesa;
    if (w == m.w && h == m.h) return;
    realFinish()();
    if (w <= m.bw && h <= m.bh) {
        m.w = w;
        m.h = h;
    } else if (!bind_buffer(current, w, h, grown(w, m.bw), grown(h, m.bh))) {
        return;
    }
    if (!double_buffered(current->format)) copy_in(s, s->w, s->h);
}

}  // namespace

// Mesa keeps a few allocations of its own until the process ends; the leak
// checker of sanitizer builds is told to leave them alone.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
extern "C" __attribute__((weak)) const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace layer {
int live_gl_contexts() { return static_cast<int>(live.size()); }
}  // namespace layer

extern "C" {

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    if (!ppfd || !layer::dc_surface(hdc)) {
        SetLastError(87);   // ERROR_INVALID_PARAMETER
        return 0;
    }
    const DWORD want = ppfd->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI |
                                        PFD_SUPPORT_OPENGL);
    const bool anyBuffering = (ppfd->dwFlags & PFD_DOUBLEBUFFER_DONTCARE) != 0;
    const bool wantDouble = (ppfd->dwFlags & PFD_DOUBLEBUFFER) != 0;
    const bool anyDepth = (ppfd->dwFlags & PFD_DEPTH_DONTCARE) != 0;
    int best = 0;
    long bestScore = -1;
    for (int i = 1; i <= kFormatCount; ++i) {
        const FormatInfo& f = kFormats[i - 1];
        long score = 0;
        // the drawing targets asked for weigh most, then the buffering, then the depth
        if ((f.flags & want) == want) score += 1000000;
        bool isDouble = (f.flags & PFD_DOUBLEBUFFER) != 0;
        if (anyBuffering || isDouble == wantDouble) score += 10000;
        if (!anyDepth) {
            int d = f.depthBits, r = ppfd->cDepthBits;
            if (d == r) score += 1000;
            else if (d > r) score += 500 - (d - r);
            else score += 100 - (r - d);
        }
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (format < 1 || format > kFormatCount) {
        SetLastError(2000);   // ERROR_INVALID_PIXEL_FORMAT
        return FALSE;
    }
    if (HWND w = layer::dc_window(hdc)) {
        // a window keeps the format it was first given
        auto it = windowFormats.find(w);
        if (it != windowFormats.end()) return it->second == format;
        windowFormats[w] = format;
        return TRUE;
    }
    if (HBITMAP b = layer::dc_bitmap(hdc)) {
        if ((kFormats[format - 1].flags & PFD_DRAW_TO_BITMAP) == 0) return FALSE;
        // forget the formats of bitmaps that are gone
        if (bitmapFormats.size() > 64) {
            for (auto it = bitmapFormats.begin(); it != bitmapFormats.end();) {
                if (!layer::bitmap_surface(it->first)) it = bitmapFormats.erase(it);
                else ++it;
            }
        }
        auto it = bitmapFormats.find(b);
        if (it != bitmapFormats.end() && layer::bitmap_surface(b)) return it->second == format;
        bitmapFormats[b] = format;
        return TRUE;
    }
    SetLastError(6);   // ERROR_INVALID_HANDLE
    return FALSE;
}

int WINAPI GetPixelFormat(HDC hdc) { return format_of(hdc); }

int WINAPI DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd) {
    (void)hdc;
    if (!ppfd) return kFormatCount;
    if (iPixelFormat < 1 || iPixelFormat > kFormatCount) return 0;
    PIXELFORMATDESCRIPTOR p;
    describe(iPixelFormat, p);
    std::memcpy(ppfd, &p, std::min<size_t>(nBytes, sizeof p));
    return kFormatCount;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
    int format = format_of(hdc);
    if (!format) {
        SetLastError(2000);
        return nullptr;
    }
    std::unique_ptr<MesaContext> m;
    if (!pool[format].empty()) {
        m = std::move(pool[format].back());
        pool[format].pop_back();
    } else {
        m = new_mesa(format);
        if (!m) return nullptr;
    }
    auto* rc = new RenderingContext{format, std::move(m)};
    live.insert(rc);
    layer::journal("wgl create format=%d live=%d", format, layer::live_gl_contexts());
    return reinterpret_cast<HGLRC>(rc);
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
    auto* rc = reinterpret_cast<RenderingContext*>(hglrc);
    if (!live.count(rc)) return FALSE;
    unbind(rc);
    for (auto it = lastOnWindow.begin(); it != lastOnWindow.end();) {
        if (it->second == rc) it = lastOnWindow.erase(it);
        else ++it;
    }
    live.erase(rc);
    if (rc->mesa && rc->mesa->osm) pool[rc->format].push_back(std::move(rc->mesa));
    delete rc;
    layer::journal("wgl delete live=%d", layer::live_gl_contexts());
    return TRUE;
}

BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    auto* rc = reinterpret_cast<RenderingContext*>(hglrc);
    if (!rc) {
        if (current) unbind(current);
        return TRUE;
    }
    if (!live.count(rc) || format_of(hdc) != rc->format || !layer::dc_surface(hdc)) {
        SetLastError(2000);
        return FALSE;
    }
    if (current) unbind(current);
    return bind(rc, hdc) ? TRUE : FALSE;
}

HGLRC WINAPI wglGetCurrentContext(void) { return reinterpret_cast<HGLRC>(current); }

HDC WINAPI wglGetCurrentDC(void) { return current ? current->hdc : nullptr; }

BOOL WINAPI SwapBuffers(HDC hdc) {
    HWND w = layer::dc_window(hdc);
    if (!w) return FALSE;
    RenderingContext* rc = nullptr;
    if (current && current->hwnd == w) {
        rc = current;
        realFinish()();
    } else {
        auto it = lastOnWindow.find(w);
        if (it != lastOnWindow.end()) rc = it->second;
    }
    if (!rc) return FALSE;
    copy_out(rc);
    return TRUE;
}

// Mesa's entry points, seen through the binding.
void glFinish(void) {
    if (!current) return realFinish()();
    follow_size();
    realFinish()();
    if (!double_buffered(current->format)) copy_out(current);
}

void glFlush(void) {
    if (!current) return realFlush()();
    follow_size();
    realFlush()();
    realFinish()();
    if (!double_buffered(current->format)) copy_out(current);
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    if (!current) return realViewport()(x, y, width, height);
    follow_size();
    realViewport()(x, y, width, height);
}

void glClear(GLbitfield mask) {
    if (!current) return realClear()(mask);
    follow_size();
    realClear()(mask);
}

}  // extern "C"
