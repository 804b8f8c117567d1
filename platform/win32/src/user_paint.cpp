// user_paint.cpp - painting: update regions, BeginPaint/EndPaint, window DCs,
// background erasing, and the rectangle helpers.
//
// Each top-level window has an update region (client coordinates) and an
// "erase" flag.  WM_PAINT is made for it while the region is not empty (see
// user_message.cpp).  BeginPaint takes the region over: it validates it, hands
// out a DC that draws only inside it, and sends WM_ERASEBKGND first when the
// invalidation asked for erasing; the default procedure then fills exactly
// that region with the class brush.  Child windows have no pixels: making
// them invalid asks their top-level window to compose its picture again (the
// dialog code paints them).
#include <algorithm>

#include "user_internal.h"

namespace layer {
namespace user {

void invalidate(Window* w, const Region& r, bool erase) {
    if (!w) return;
    if (w->parent) {
        if (Window* t = top_level(w)) t->frameDirty = true;
        return;
    }
    Region rr = r;
    rr.intersect(Region(RECT{0, 0, w->clientW, w->clientH}));
    if (rr.empty()) return;
    w->update.unite(rr);
    if (erase) w->erasePending = true;
}

void invalidate_all(Window* w, bool erase) {
    if (!w) return;
    invalidate(w, Region(RECT{0, 0, w->clientW, w->clientH}), erase);
}

bool needs_paint(const Window* w) {
    return w && !w->parent && w->visible && !w->minimized && !w->update.empty();
}

// Fills `rgn` of the window's client area with its class brush.  A brush
// given as a system colour index plus one (COLOR_WINDOW + 1) is that colour.
bool erase_background(Window* w, const Region& rgn) {
    HBRUSH b = w->cls ? w->cls->background : nullptr;
    if (!b) return false;
    uintptr_t v = reinterpret_cast<uintptr_t>(b);
    if (v >= 1 && v <= 31) {
        HBRUSH tmp = CreateSolidBrush(GetSysColor(static_cast<int>(v - 1)));
        fill_region(&w->client, rgn, tmp);
        DeleteObject(tmp);
    } else {
        fill_region(&w->client, rgn, b);
    }
    w->client.touch();
    return true;
}

namespace {

Surface& screen_surface() {
    static Surface s;
    if (s.w == 0) s.resize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), false);
    return s;
}

}  // namespace

}  // namespace user
}  // namespace layer

using namespace layer;
using namespace layer::user;

extern "C" {

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
    Window* w = window(hWnd);
    if (!ps) return nullptr;
    *ps = PAINTSTRUCT();
    if (!w || w->parent) return nullptr;
    Region rgn = w->update;
    bool erase = w->erasePending;
    w->update.clear();
    w->erasePending = false;
    w->inPaint = true;
    w->paintRgn = rgn;
    HDC hdc = create_window_dc(hWnd, &w->client, &w->paintRgn);
    ps->hdc = hdc;
    ps->rcPaint = rgn.bounds();
    ps->fErase = FALSE;
    if (erase) {
        LRESULT r = send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ps->fErase = r == 0;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
    if (ps && ps->hdc) delete_window_dc(ps->hdc);
    if (Window* w = window(hWnd)) {
        w->inPaint = false;
        w->paintRgn.clear();
    }
    return TRUE;
}

HDC WINAPI GetDC(HWND hWnd) {
    if (!hWnd) return create_window_dc(nullptr, &screen_surface(), nullptr);
    Window* w = window(hWnd);
    if (!w || w->parent) return nullptr;
    return create_window_dc(hWnd, &w->client, nullptr);
}

int WINAPI ReleaseDC(HWND, HDC hDC) {
    if (!hDC) return 0;
    delete_window_dc(hDC);
    return 1;
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
    if (!hWnd) {
        for (Window* w : all_windows())
            if (!w->parent) invalidate_all(w, bErase != FALSE);
        return TRUE;
    }
    Window* w = window(hWnd);
    if (!w) return FALSE;
    if (!lpRect) invalidate_all(w, bErase != FALSE);
    else if (lpRect->left < lpRect->right && lpRect->top < lpRect->bottom)
        invalidate(w, Region(*lpRect), bErase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    if (!lpRect) w->update.clear();
    else if (lpRect->left < lpRect->right && lpRect->top < lpRect->bottom)
        w->update.subtract(Region(*lpRect));
    if (w->update.empty()) w->erasePending = false;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
    Window* w = window(hWnd);
    if (!w) return FALSE;
    if (lpRect) *lpRect = w->update.bounds();
    return !w->update.empty();
}

BOOL WINAPI SetRect(LPRECT r, int xLeft, int yTop, int xRight, int yBottom) {
    if (!r) return FALSE;
    *r = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT r) {
    if (!r) return FALSE;
    *r = RECT{0, 0, 0, 0};
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->left >= r->right || r->top >= r->bottom; }

BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) { *dst = RECT{0, 0, 0, 0}; return FALSE; }
    *dst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
    if (!dst || !a || !b) return FALSE;
    if (IsRectEmpty(a)) { *dst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b; return !IsRectEmpty(b); }
    if (IsRectEmpty(b)) { *dst = *a; return TRUE; }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
    return TRUE;
}

BOOL WINAPI PtInRect(const RECT* r, POINT pt) {
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}

}  // extern "C"
