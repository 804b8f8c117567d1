// gdi_region.cpp - region objects: creation, combination, queries.  The pixel
// sets themselves are layer::Region (region.cpp).
#include "gdi_internal.h"

using namespace layer;
using namespace layer::gdi;

extern "C" {

// Each call registers a new object, which the caller has to give back through DeleteObject.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
    Rgn* r = new Rgn;
    r->rgn.set_rect(RECT{x1, y1, x2, y2});
    return static_cast<HRGN>(add_object(r));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
    if (!lprect) return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
    Rgn* d = rgn(hrgnDst);
    Rgn* a = rgn(hrgnSrc1);
    if (!d || !a) return ERROR;
    // A copy needs only the first source, so the second handle is not looked up and may be null.
    if (iMode == RGN_COPY) {
        d->rgn = a->rgn;
        return d->rgn.complexity();
    }
    Rgn* b = rgn(hrgnSrc2);
    if (!b) return ERROR;
    // The work is done on a copy, so the destination may also be one of the sources, and an
    // unknown mode leaves it unchanged.
    Region res = a->rgn;
    switch (iMode) {
    case RGN_AND: res.intersect(b->rgn); break;
    case RGN_OR: res.unite(b->rgn); break;
    case RGN_XOR: res.exclusive_or(b->rgn); break;
    case RGN_DIFF: res.subtract(b->rgn); break;
    default: return ERROR;
    }
    d->rgn = res;
    return d->rgn.complexity();
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
    Rgn* r = rgn(hrgn);
    if (!r || !lprc) return ERROR;
    *lprc = r->rgn.bounds();
    return r->rgn.complexity();
}

// A handle that is not a live region counts as containing no point.
BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
    Rgn* r = rgn(hrgn);
    return r && r->rgn.contains(x, y);
}

// Moves the region in place; the returned code describes its shape after the move.
int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
    Rgn* r = rgn(hrgn);
    if (!r) return ERROR;
    r->rgn.offset(x, y);
    return r->rgn.complexity();
}

}  // extern "C"
