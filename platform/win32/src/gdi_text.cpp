// gdi_text.cpp - fonts and text (first cut: journal only).
#include <cstring>

#include "gdi_internal.h"
#include "journal.h"

using namespace layer;
using namespace layer::gdi;

namespace layer {
void draw_text_utf8(Surface*, const RECT&, int, int, HFONT, const char*, uint32_t) {}
SIZE text_extent_utf8(HFONT, const char* text) { return SIZE{static_cast<LONG>(std::strlen(text) * 7), 16}; }
TEXTMETRICA font_metrics(HFONT) { TEXTMETRICA tm{}; tm.tmHeight = 16; tm.tmAveCharWidth = 7; return tm; }
}  // namespace layer

extern "C" {

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf) return nullptr;
    Font* f = new Font;
    f->lf = *lplf;
    return static_cast<HFONT>(add_object(f));
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    Dc* d = dc(hdc);
    if (!d || c < 0 || (c > 0 && !lpString)) return FALSE;
    journal("text x=%d y=%d fg=%06x bg=%06x mode=%s \"%.*s\"", x, y, pixel_from_colorref(d->st.text),
            pixel_from_colorref(d->st.bk), d->st.bk_mode == OPAQUE ? "opaque" : "transparent", c, lpString);
    return TRUE;
}

}  // extern "C"
