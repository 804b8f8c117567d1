// gdi_objects.cpp - pens, brushes, stock objects, selection and deletion, and
// the count of live objects.
//
// Every object a program creates sits in one table until DeleteObject; the
// count of live objects is the table's size less the stock objects.  An
// object deleted while some DC still holds it selected leaves the table at once
// (its handle is dead to the program) and is freed when the last DC lets go.
#include <unordered_set>

#include "gdi_internal.h"

namespace layer {
namespace gdi {

namespace {

// The set is built at the first call, so it is ready whenever the first lookup or registration
// comes. It holds plain pointers and frees nothing by itself; freeing is left to DeleteObject and
// release().
std::unordered_set<Object*>& table() {
    static std::unordered_set<Object*> t;
    return t;
}
// Follows the table without the stock objects: add_object raises it and DeleteObject lowers it,
// even when the object's memory has to wait for a DC to let go.
int g_live = 0;

// The handle is used only as a search key until the table confirms it. The kind is therefore read
// after the find, never before, and the kind test is what makes the downcast valid.
template <class T>
T* typed(HGDIOBJ h, DWORD kind) {
    if (!h) return nullptr;
    Object* o = static_cast<Object*>(h);
    auto& t = table();
    if (t.find(o) == t.end() || o->kind != kind) return nullptr;
    return static_cast<T*>(o);
}

Object* make_stock(int i) {
    switch (i) {
    case WHITE_BRUSH: case LTGRAY_BRUSH: case GRAY_BRUSH: case DKGRAY_BRUSH: case BLACK_BRUSH:
    case NULL_BRUSH: case DC_BRUSH: {
        // Indexed by the stock number itself, WHITE_BRUSH (0) to NULL_BRUSH (5). DC_BRUSH (18)
        // lies past the end, so its colour has to be chosen before the array is touched.
        static const COLORREF greys[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                         RGB(64, 64, 64), RGB(0, 0, 0), 0};
        Brush* b = new Brush;
        b->hollow = i == NULL_BRUSH;
        b->color = i == DC_BRUSH ? RGB(255, 255, 255) : greys[i];
        return b;
    }
    case WHITE_PEN: case BLACK_PEN: case NULL_PEN: case DC_PEN: {
        Pen* p = new Pen;
        p->style = i == NULL_PEN ? PS_NULL : PS_SOLID;
        p->color = i == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        return p;
    }
    case OEM_FIXED_FONT: case ANSI_FIXED_FONT: case ANSI_VAR_FONT: case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: case SYSTEM_FIXED_FONT: case DEFAULT_GUI_FONT: {
        Font* f = new Font;
        LOGFONTA& lf = f->lf;
        const char* face = "System";
        // These are the values for SYSTEM_FONT and DEVICE_DEFAULT_FONT; the branches below replace
        // them for the others. The positive 16 asks for a cell height, the negative values for an
        // em height.
        lf.lfHeight = 16;
        lf.lfWeight = FW_BOLD;
        if (i == DEFAULT_GUI_FONT || i == ANSI_VAR_FONT) {
            face = "MS Shell Dlg";
            lf.lfHeight = -11;
            lf.lfWeight = FW_NORMAL;
        } else if (i == OEM_FIXED_FONT || i == ANSI_FIXED_FONT || i == SYSTEM_FIXED_FONT) {
            face = "Courier";
            lf.lfHeight = -13;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        }
        // The LOGFONTA starts zeroed and the copy stops one short of the array, so the name stays
        // terminated.
        for (int k = 0; face[k] && k < LF_FACESIZE - 1; ++k) lf.lfFaceName[k] = face[k];
        return f;
    }
    default:
        return nullptr;
    }
}

}  // namespace

Object* object(HGDIOBJ h) {
    if (!h) return nullptr;
    Object* o = static_cast<Object*>(h);
    return table().count(o) ? o : nullptr;
}
Pen* pen(HGDIOBJ h) { return typed<Pen>(h, OBJ_PEN); }
Brush* brush(HGDIOBJ h) { return typed<Brush>(h, OBJ_BRUSH); }
Font* font(HGDIOBJ h) { return typed<Font>(h, OBJ_FONT); }
Bitmap* bitmap(HGDIOBJ h) { return typed<Bitmap>(h, OBJ_BITMAP); }
Rgn* rgn(HGDIOBJ h) { return typed<Rgn>(h, OBJ_REGION); }

// The stock flag must be set before this call, because it decides here whether the object is
// counted.
HGDIOBJ add_object(Object* o) {
    table().insert(o);
    if (!o->stock) ++g_live;
    return static_cast<HGDIOBJ>(o);
}

void hold(Object* o) {
    if (o) ++o->selected;
}

// Counterpart of hold(). A doomed object has already left the table, so deleting it needs no
// erase. A pen selected in two DCs and then deleted goes from 2 to 1 at the first release and is
// freed at the second.
void release(Object* o) {
    if (!o) return;
    if (o->selected > 0) --o->selected;
    if (o->doomed && o->selected == 0) delete o;
}

// Each stock object is made at the first request and then kept, so its handle stays the same.
// Numbers that make_stock doesn't know, such as DEFAULT_PALETTE, give nullptr.
Object* stock(int i) {
    static Object* objs[DC_PEN + 1] = {};
    if (i < 0 || i > DC_PEN) return nullptr;
    if (!objs[i]) {
        Object* o = make_stock(i);
        if (!o) return nullptr;
        o->stock = true;
        add_object(o);
        objs[i] = o;
    }
    return objs[i];
}

Font* system_font() { return static_cast<Font*>(stock(SYSTEM_FONT)); }

Bitmap* default_bitmap() {
    // The 1x1 bitmap that every new memory DC holds.  It is shared; drawing on
    // it is harmless.
    static Bitmap* b = [] {
        Bitmap* n = new Bitmap;
        n->stock = true;
        n->bits_pixel = 1;
        n->surf.resize(1, 1, false);
        add_object(n);
        return n;
    }();
    return b;
}

}  // namespace gdi

int live_gdi_objects() { return gdi::g_live; }

}  // namespace layer

using namespace layer;
using namespace layer::gdi;

extern "C" {

HGDIOBJ WINAPI GetStockObject(int i) { return static_cast<HGDIOBJ>(stock(i)); }

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
    if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
    Pen* p = new Pen;
    p->style = iStyle;
    // Width 0 is the one-pixel pen; a wide pen only makes sense up to what a
    // surface can show.
    p->width = cWidth < 1 ? 1 : cWidth > 65536 ? 65536 : cWidth;
    // Keeps the three colour bytes and drops the top one, so 0x020000FF is stored as 0x000000FF.
    p->color = color & 0xffffff;
    return static_cast<HPEN>(add_object(p));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    Brush* b = new Brush;
    b->color = color & 0xffffff;
    return static_cast<HBRUSH>(add_object(b));
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
    if (Object* o = object(h)) return o->kind;
    if (dc(static_cast<HDC>(h))) return dc(static_cast<HDC>(h))->memory ? OBJ_MEMDC : OBJ_DC;
    return 0;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    Dc* d = dc(hdc);
    Object* o = object(h);
    if (!d || !o) return nullptr;
    DcState& st = d->st;
    // Selecting the object already in the slot returns early and leaves its count alone. Otherwise
    // the old handle is taken before release(), which may free a doomed object; from then on it is
    // only a value to return.
    auto swap_in = [](auto*& slot, auto* n) -> HGDIOBJ {
        auto* old = slot;
        if (old == n) return static_cast<HGDIOBJ>(old);
        hold(n);
        slot = n;
        HGDIOBJ r = static_cast<HGDIOBJ>(old);
        release(old);
        return r;
    };
    switch (o->kind) {
    case OBJ_PEN: return swap_in(st.pen, static_cast<Pen*>(o));
    case OBJ_BRUSH: return swap_in(st.brush, static_cast<Brush*>(o));
    case OBJ_FONT: return swap_in(st.font, static_cast<Font*>(o));
    case OBJ_BITMAP: {
        Bitmap* b = static_cast<Bitmap*>(o);
        if (!d->memory) return nullptr;
        if (b == st.bitmap) return h;
        // A bitmap can be selected into one memory DC at a time (the shared
        // default bitmap excepted).
        if (!b->stock && b->owner && b->owner != hdc) return nullptr;
        Bitmap* old = st.bitmap;
        // Clearing the old bitmap's owner lets another memory DC select it. If this DC moves from
        // bitmap A to B, A ends with no owner and B with this DC; stock bitmaps never get an
        // owner.
        if (old && !old->stock) old->owner = nullptr;
        if (!b->stock) b->owner = hdc;
        hold(b);
        st.bitmap = b;
        // The target surface has changed, so the clip kept for the previous bitmap must not be
        // used again.
        invalidate_clip(d);
        HGDIOBJ r = static_cast<HGDIOBJ>(old);
        release(old);
        return r;
    }
    case OBJ_REGION: {
        // The result is the int code from SelectClipRgn carried in a handle, not a previous
        // region, and no selection count changes here.
        int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    }
    return nullptr;
}

// Leaving the table comes first, so from here on lookups refuse the handle and a second call
// returns FALSE. Stock objects are refused and stay usable.
BOOL WINAPI DeleteObject(HGDIOBJ h) {
    Object* o = object(h);
    if (!o || o->stock) return FALSE;
    table().erase(o);
    --g_live;
    if (o->selected > 0) {
        o->doomed = true;  // freed when the last DC lets go of it
        return TRUE;
    }
    delete o;
    return TRUE;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    Dc* d = dc(hdc);
    if (!d) return nullptr;
    switch (type) {
    case OBJ_PEN: return static_cast<HGDIOBJ>(d->st.pen);
    case OBJ_BRUSH: return static_cast<HGDIOBJ>(d->st.brush);
    case OBJ_FONT: return static_cast<HGDIOBJ>(d->st.font);
    case OBJ_BITMAP: return static_cast<HGDIOBJ>(d->st.bitmap);
    }
    return nullptr;
}

// With a null buffer the needed size is returned; a buffer that is too small gives 0 and is left
// untouched.
int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
    Object* o = object(h);
    if (!o) return 0;
    switch (o->kind) {
    case OBJ_BITMAP: {
        Bitmap* b = static_cast<Bitmap*>(o);
        if (!pv) return sizeof(BITMAP);
        if (c < static_cast<int>(sizeof(BITMAP))) return 0;
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b->surf.w;
        bm.bmHeight = b->surf.h;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b->bits_pixel);
        // Rows are rounded up to whole 16-bit words: 5 pixels at 24 bits are 120 bits, (120 + 15)
        // / 16 = 8 words, so 16 bytes.
        bm.bmWidthBytes = ((b->surf.w * b->bits_pixel + 15) / 16) * 2;
        bm.bmBits = nullptr;
        *static_cast<BITMAP*>(pv) = bm;
        return sizeof(BITMAP);
    }
    case OBJ_FONT: {
        Font* f = static_cast<Font*>(o);
        if (!pv) return sizeof(LOGFONTA);
        if (c < static_cast<int>(sizeof(LOGFONTA))) return 0;
        *static_cast<LOGFONTA*>(pv) = f->lf;
        return sizeof(LOGFONTA);
    }
    }
    return 0;
}

}  // extern "C"
