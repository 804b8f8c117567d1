// gdi_internal.h - the GDI objects and device contexts, shared by the gdi_*.cpp
// sources.  A handle is the address of its object; every handle a program
// passes in is looked up in the table of live objects first, so a stale or
// foreign handle is refused instead of followed.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "layer.h"

namespace layer {
namespace gdi {

struct FontFace;  // gdi_text.cpp

struct Object {
    explicit Object(DWORD k) : kind(k) {}
    virtual ~Object() = default;
    DWORD kind;          // OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION
    bool stock = false;  // stock objects are never freed or counted
    int selected = 0;    // how many DCs hold it selected
    bool doomed = false; // deleted by the program while still selected
};

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    bool hollow = false;
    COLORREF color = 0;
};

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONTA lf{};
    std::shared_ptr<FontFace> face;  // resolved at the first use
};

struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    Surface surf;
    int bits_pixel = 32;  // what GetObjectA reports
    HDC owner = nullptr;  // the memory DC it is selected into
};

struct Rgn : Object {
    Rgn() : Object(OBJ_REGION) {}
    Region rgn;
};

struct DcState {
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;
    Bitmap* bitmap = nullptr;  // memory DCs
    POINT pos{0, 0};
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT align = TA_LEFT | TA_TOP;
    int fill_mode = ALTERNATE;
    bool has_clip = false;
    Region clip;  // the program's clip region, device coordinates
};

struct Dc {
    bool memory = false;
    HWND hwnd = nullptr;
    Surface* client = nullptr;  // window DCs
    bool has_visible = false;
    Region visible;             // window DCs: the system clip
    DcState st;
    std::vector<DcState> saved;
    // The effective clip (surface bounds, system clip and program clip), kept
    // until something it depends on changes.
    Region eff;
    RECT eff_bounds{0, 0, 0, 0};  // eff's bounding box
    bool eff_valid = false;
    const Surface* eff_surf = nullptr;
    int eff_w = -1, eff_h = -1;
};

// Lookups: nullptr when the handle is not a live object of that kind.
Object* object(HGDIOBJ h);
Pen* pen(HGDIOBJ h);
Brush* brush(HGDIOBJ h);
Font* font(HGDIOBJ h);
Bitmap* bitmap(HGDIOBJ h);
Rgn* rgn(HGDIOBJ h);
Dc* dc(HDC h);

// Object life: register a new object made by the program, and drop a
// selection reference (frees an object deleted while selected).
HGDIOBJ add_object(Object* o);
void hold(Object* o);
void release(Object* o);

Object* stock(int i);
Font* system_font();
Bitmap* default_bitmap();

// The DC's target and its effective clip (invalid while nothing can be drawn).
inline Surface* target(Dc* d) {
    if (d->memory) return d->st.bitmap ? &d->st.bitmap->surf : nullptr;
    return d->client;
}
const Region& rebuild_clip(Dc* d);
inline const Region& clip(Dc* d) {
    const Surface* s = target(d);
    if (d->eff_valid && d->eff_surf == s && s && d->eff_w == s->w && d->eff_h == s->h) return d->eff;
    return rebuild_clip(d);
}
inline void invalidate_clip(Dc* d) { d->eff_valid = false; }
// The bounding box of clip(d) (kept with it).
inline const RECT& clip_bounds(Dc* d) {
    clip(d);
    return d->eff_bounds;
}

}  // namespace gdi
}  // namespace layer
