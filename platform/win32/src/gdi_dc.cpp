// gdi_dc.cpp - device contexts: window DCs (made by the window code), memory
// DCs, their drawing state, the clip and SaveDC/RestoreDC.
//
// The effective clip of a DC is the target surface's rectangle, intersected
// with the system clip of a window DC (what the window code passes: the
// update region while painting) and with the program's clip region.  Every
// drawing call clips to it before it scans anything.
#include <unordered_set>

#include "gdi_internal.h"

namespace layer {
namespace gdi {

namespace {

// The DC looked up last: a drawing routine passes the same DC call after call.
Dc* last_dc = nullptr;

std::unordered_set<Dc*>& dcs() {
    static std::unordered_set<Dc*> t;
    return t;
}

void hold_state(DcState& st) {
    hold(st.pen);
    hold(st.brush);
    hold(st.font);
    hold(st.bitmap);
}

void release_state(DcState& st) {
    release(st.pen);
    release(st.brush);
    release(st.font);
    release(st.bitmap);
}

Dc* new_dc() {
    Dc* d = new Dc;
    d->st.pen = static_cast<Pen*>(stock(BLACK_PEN));
    d->st.brush = static_cast<Brush*>(stock(WHITE_BRUSH));
    d->st.font = system_font();
    dcs().insert(d);
    return d;
}

void free_dc(Dc* d) {
    if (d->st.bitmap && !d->st.bitmap->stock && d->st.bitmap->owner == reinterpret_cast<HDC>(d))
        d->st.bitmap->owner = nullptr;
    release_state(d->st);
    for (DcState& s : d->saved) release_state(s);
    if (last_dc == d) last_dc = nullptr;
    dcs().erase(d);
    delete d;
}

}  // namespace

Dc* dc(HDC h) {
    if (!h) return nullptr;
    Dc* d = reinterpret_cast<Dc*>(h);
    if (d == last_dc) return d;
    if (!dcs().count(d)) return nullptr;
    last_dc = d;
    return d;
}

const Region& rebuild_clip(Dc* d) {
    Surface* s = target(d);
    d->eff.clear();
    d->eff_bounds = RECT{0, 0, 0, 0};
    d->eff_surf = s;
    d->eff_w = s ? s->w : -1;
    d->eff_h = s ? s->h : -1;
    d->eff_valid = true;
    if (!s || s->w <= 0 || s->h <= 0) return d->eff;
    d->eff.set_rect(RECT{0, 0, s->w, s->h});
    if (!d->memory && d->has_visible) d->eff.intersect(d->visible);
    if (d->st.has_clip) d->eff.intersect(d->st.clip);
    d->eff_bounds = d->eff.bounds();
    return d->eff;
}

}  // namespace gdi

HDC create_window_dc(HWND hwnd, Surface* client, const Region* visible) {
    gdi::Dc* d = gdi::new_dc();
    d->hwnd = hwnd;
    d->client = client;
    if (visible) {
        d->has_visible = true;
        d->visible = *visible;
    }
    gdi::hold_state(d->st);
    return reinterpret_cast<HDC>(d);
}

void delete_window_dc(HDC hdc) {
    gdi::Dc* d = gdi::dc(hdc);
    if (d && !d->memory) gdi::free_dc(d);
}

Surface* dc_surface(HDC hdc) {
    gdi::Dc* d = gdi::dc(hdc);
    return d ? gdi::target(d) : nullptr;
}

HWND dc_window(HDC hdc) {
    gdi::Dc* d = gdi::dc(hdc);
    return d && !d->memory ? d->hwnd : nullptr;
}

HBITMAP dc_bitmap(HDC hdc) {
    gdi::Dc* d = gdi::dc(hdc);
    return d && d->memory ? static_cast<HBITMAP>(static_cast<HGDIOBJ>(d->st.bitmap)) : nullptr;
}

Surface* bitmap_surface(HBITMAP hbm) {
    gdi::Bitmap* b = gdi::bitmap(hbm);
    return b ? &b->surf : nullptr;
}

int live_dcs() { return static_cast<int>(gdi::dcs().size()); }

}  // namespace layer

using namespace layer;
using namespace layer::gdi;

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // Any DC, or none (the screen), will do: every surface here is 32-bit.
    (void)hdc;
    Dc* d = new_dc();
    d->memory = true;
    d->st.bitmap = default_bitmap();
    hold_state(d->st);
    return reinterpret_cast<HDC>(d);
}

BOOL WINAPI DeleteDC(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d) return FALSE;
    // A window DC belongs to its window: ReleaseDC or EndPaint frees it.
    if (!d->memory) return FALSE;
    free_dc(d);
    return TRUE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    Dc* d = dc(hdc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->st.text;
    d->st.text = color & 0xffffff;
    return old;
}
COLORREF WINAPI GetTextColor(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.text : CLR_INVALID;
}
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    Dc* d = dc(hdc);
    if (!d) return CLR_INVALID;
    COLORREF old = d->st.bk;
    d->st.bk = color & 0xffffff;
    return old;
}
COLORREF WINAPI GetBkColor(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.bk : CLR_INVALID;
}
int WINAPI SetBkMode(HDC hdc, int mode) {
    Dc* d = dc(hdc);
    if (!d || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    int old = d->st.bk_mode;
    d->st.bk_mode = mode;
    return old;
}
int WINAPI GetBkMode(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.bk_mode : 0;
}
UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    Dc* d = dc(hdc);
    if (!d) return 0xFFFFFFFFu;  // GDI_ERROR
    UINT old = d->st.align;
    d->st.align = align;
    return old;
}
int WINAPI SetROP2(HDC hdc, int rop2) {
    Dc* d = dc(hdc);
    if (!d || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    int old = d->st.rop2;
    d->st.rop2 = rop2;
    return old;
}
int WINAPI GetROP2(HDC hdc) {
    Dc* d = dc(hdc);
    return d ? d->st.rop2 : 0;
}
int WINAPI SetPolyFillMode(HDC hdc, int mode) {
    Dc* d = dc(hdc);
    if (!d || (mode != ALTERNATE && mode != WINDING)) return 0;
    int old = d->st.fill_mode;
    d->st.fill_mode = mode;
    return old;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
    Dc* d = dc(hdc);
    if (!d) return ERROR;
    if (hrgn) {
        Rgn* r = rgn(hrgn);
        if (!r) return ERROR;
        d->st.has_clip = true;
        d->st.clip = r->rgn;  // a copy: the program may delete its region
    } else {
        d->st.has_clip = false;
        d->st.clip.clear();
    }
    invalidate_clip(d);
    return clip(d).complexity();
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
    Dc* d = dc(hdc);
    if (!d || !lprect) return ERROR;
    const Region& c = clip(d);
    *lprect = c.bounds();
    return c.complexity();
}

int WINAPI SaveDC(HDC hdc) {
    Dc* d = dc(hdc);
    if (!d) return 0;
    d->saved.push_back(d->st);
    hold_state(d->saved.back());
    return static_cast<int>(d->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    Dc* d = dc(hdc);
    if (!d) return FALSE;
    int n = static_cast<int>(d->saved.size());
    int level = nSavedDC < 0 ? n + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > n) return FALSE;
    // The bitmap of a saved state may since have gone to another DC.
    DcState st = d->saved[static_cast<size_t>(level - 1)];
    if (st.bitmap && !st.bitmap->stock && st.bitmap->owner && st.bitmap->owner != hdc) return FALSE;
    hold_state(st);
    if (d->st.bitmap && !d->st.bitmap->stock && d->st.bitmap != st.bitmap) d->st.bitmap->owner = nullptr;
    release_state(d->st);
    d->st = st;
    if (d->st.bitmap && !d->st.bitmap->stock) d->st.bitmap->owner = hdc;
    while (static_cast<int>(d->saved.size()) >= level) {
        release_state(d->saved.back());
        d->saved.pop_back();
    }
    invalidate_clip(d);
    return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
    Dc* d = dc(hdc);
    Surface* s = d ? target(d) : nullptr;
    switch (index) {
    // A memory DC reports its bitmap; a window DC, like the screen, the screen.
    case HORZRES: return d && d->memory && s ? s->w : GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return d && d->memory && s ? s->h : GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX: case LOGPIXELSY: return 96;
    }
    return 0;
}

}  // extern "C"
