// gdi_text.cpp - fonts and text: CreateFontIndirectA and CreateFontA, TextOutA,
// GetTextMetricsA, GetTextExtentPoint32A, and the text hooks of layer.h.
//
// Fonts come from the Debian font packages through fontconfig and are drawn by
// FreeType as monochrome (not anti-aliased) hinted glyphs:
//   fonts-liberation   /usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf:
//                      the system font (stock SYSTEM_FONT, the default of every
//                      DC): 13 pixels to the em in a cell of 16 (ascent 13,
//                      descent 3), average width 7;
//                      /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif,
//                      Mono}-{Regular,Bold,Italic,BoldItalic}.ttf: the
//                      metric-compatible faces for "Arial", "Times New Roman"
//                      and "Courier New" (and for the dialog font)
//   fonts-dejavu-core  /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf: what
//                      fontconfig picks for faces it does not know, and the
//                      fallback when fontconfig finds nothing
// Sizes follow LOGFONT: a negative lfHeight is the character (em) height in
// pixels, a positive one the cell height (ascent + descent, from the font's
// OS/2 table), 0 a cell of 16 pixels.  The string bytes of TextOutA are read as
// UTF-8 when they form valid UTF-8, else as Windows-1252.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "gdi_internal.h"
#include "journal.h"
#include "raster.h"

namespace layer {
namespace gdi {

// A rendered character at one size, one byte per pixel, row by row. `left` runs from the pen to
// the first column and `top` from the baseline up to the first row. A space has no bitmap, only an
// advance.
struct Glyph {
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> bits;  // w * h, 1 where the glyph is inked
};

// One opened font at one size, shared by the Font objects that ask for the same thing. `face`
// stays null when the font file can't be opened; the metrics are then the defaults of open_face
// and each glyph is blank.
struct FontFace {
    FT_Face face = nullptr;
    TEXTMETRICA tm{};
    bool underline = false, strike = false;
    std::unordered_map<uint32_t, Glyph> glyphs;
    const Glyph& glyph(uint32_t cp);
};

namespace {

// Started once. A failed start is remembered as null, which open_face tests before it opens a
// file.
FT_Library ft() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

struct Match {
    std::string file;
    int index = 0;
};

// The face a LOGFONT asks for, as fontconfig resolves it.
Match match_face(const std::string& family, bool bold, bool italic) {
    static std::map<std::string, Match> cache;
    // Weight and slant are part of the key because they select different files: bold upright gives
    // "Liberation Sans|b", regular italic "Liberation Sans|ri".
    std::string key = family + (bold ? "|b" : "|r") + (italic ? "i" : "");
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Match m;
    static bool fc_ok = [] {
        bool ok = FcInit() == FcTrue;
        if (ok) std::atexit([] { FcFini(); });  // hand fontconfig's caches back at exit
        return ok;
    }();
    if (fc_ok) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(p, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(p, FC_SCALABLE, FcTrue);
        // The configured substitutions and then the defaults must be filled in before FcFontMatch,
        // which expects a completed pattern.
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult res;
        FcPattern* f = FcFontMatch(nullptr, p, &res);
        if (f) {
            // The string returned for FC_FILE belongs to the pattern, so it is copied into m.file
            // before the pattern is destroyed.
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(f, FC_FILE, 0, &file) == FcResultMatch && file)
                m.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(f, FC_INDEX, 0, &index) == FcResultMatch) m.index = index;
            FcPatternDestroy(f);
        }
        FcPatternDestroy(p);
    }
    // Reached when fontconfig did not start or named no file. Slant is not considered here, and
    // the result is cached like any other.
    if (m.file.empty())
        m.file = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                      : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    cache[key] = m;
    return m;
}

// The faces that Windows programs name, and the Debian faces drawn for them.
std::string family_for(const LOGFONTA& lf) {
    // One byte longer than lfFaceName and zeroed, so a name that fills the whole field is still
    // terminated.
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
    std::string f = name;
    // Comparisons use the lower-case copy; a name that is not in the lists goes to fontconfig in
    // its original spelling.
    std::string low;
    for (char ch : f) low += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (low == "system") return "Liberation Sans";
    if (low == "arial" || low == "helvetica" || low == "ms sans serif" || low == "ms shell dlg" ||
        low == "ms shell dlg 2" || low == "tahoma" || low == "microsoft sans serif")
        return "Liberation Sans";
    if (low == "times new roman" || low == "times" || low == "ms serif") return "Liberation Serif";
    if (low == "courier new" || low == "courier" || low == "fixedsys" || low == "terminal") return "Liberation Mono";
    if (!low.empty()) return f;
    // Without a name, the high four bits give the family and the low two the pitch. FIXED_PITCH |
    // FF_MODERN is 0x31, which splits into 0x30 and 1.
    int family = lf.lfPitchAndFamily & 0xf0;
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || family == FF_MODERN) return "Liberation Mono";
    if (family == FF_ROMAN) return "Liberation Serif";
    return "Liberation Sans";
}

struct Vert {
    int upem, asc, desc;  // font units
};

// Finds the ascent and descent that make up the cell. The OS/2 Windows values win over FreeType's
// unless their sum is zero. If nothing usable remains the em is split four to one: 2048 units give
// 1638 and 409. The sum is thus above zero, which open_face needs for its division.
Vert vertical(FT_Face f) {
    // FreeType counts the descender downwards as negative, hence the sign change. A face without
    // an em size gets 2048, since scaled() divides by it.
    Vert v{f->units_per_EM ? f->units_per_EM : 2048, f->ascender, -f->descender};
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            v.asc = os2->usWinAscent;
            v.desc = os2->usWinDescent;
        }
    }
    if (v.asc + v.desc <= 0) {
        v.asc = v.upem * 4 / 5;
        v.desc = v.upem / 5;
    }
    return v;
}

// Font units to whole pixels, rounded to the nearest: 1854 units at em 13 with 2048 to the em are
// 11.77, so 12.
int scaled(int units, int em, int upem) {
    return static_cast<int>(std::lround(static_cast<double>(units) * em / upem));
}

// Turns a LOGFONT into an opened, sized face with its metrics: find the file, look in the cache,
// open, settle the em height, then the width, then fill in the TEXTMETRIC. It never returns null;
// without a usable file the caller gets a FontFace with default metrics.
std::shared_ptr<FontFace> open_face(const LOGFONTA& lf) {
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    // "System" leads to the same family as "Arial" but is sized by rules of its own, so it has to
    // be recognised by name here and kept apart in the cache key.
    const bool system = [&] {
        char name[LF_FACESIZE + 1] = {};
        std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
        std::string s = name;
        for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s == "system";
    }();
    // FW_SEMIBOLD (600) already takes the bold file, while FW_MEDIUM (500) still takes the regular
    // one.
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    Match m = match_face(family_for(lf), bold, italic);
    // Cell or em height, cut to what a surface can show.
    long h = lf.lfHeight;
    if (h == 0) h = 16;
    h = std::max(-2048L, std::min(2048L, h));
    long wreq = std::min(2048L, std::labs(static_cast<long>(lf.lfWidth)));
    // Names that resolve to the same file share an entry if the size and the other marks agree.
    // Bold and italic have no mark of their own, since they act through the choice of file.
    std::string key = m.file + "#" + std::to_string(m.index) + "#" + std::to_string(h) + "#" + std::to_string(wreq) +
                      (lf.lfUnderline ? "u" : "") + (lf.lfStrikeOut ? "s" : "") + (system ? "S" : "");
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto ff = std::make_shared<FontFace>();
    // Stored before the file is opened, so a face that fails to open is remembered too and not
    // tried again at each use.
    cache[key] = ff;
    ff->underline = lf.lfUnderline != 0;
    ff->strike = lf.lfStrikeOut != 0;
    TEXTMETRICA& tm = ff->tm;
    tm.tmHeight = 16;
    tm.tmAscent = 13;
    tm.tmDescent = 3;
    tm.tmAveCharWidth = 7;
    tm.tmMaxCharWidth = 14;
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    FT_Face face = nullptr;
    if (!ft() || FT_New_Face(ft(), m.file.c_str(), m.index, &face) != 0) return ff;
    ff->face = face;
    Vert v = vertical(face);
    int em;
    // Example for a cell of 16 with ascent 1854 and descent 434 of 2048 units: the first estimate
    // is 16 * 2048 / 2288 = 14. That gives 13 + 3 = 16 and fits; em 15 would give 14 + 3 = 17, so
    // 14 stays. The two loops correct the estimate for rounding in either direction.
    if (h < 0) {
        em = static_cast<int>(-h);
    } else {
        // The largest em whose cell (rounded ascent + descent) fits the height.
        em = std::max(1, static_cast<int>(h * v.upem / (v.asc + v.desc)));
        while (em > 1 && scaled(v.asc, em, v.upem) + scaled(v.desc, em, v.upem) > h) --em;
        while (scaled(v.asc, em + 1, v.upem) + scaled(v.desc, em + 1, v.upem) <= h) ++em;
    }
    if (system) {
        // The system font: the largest em, at most the one that fits the cell,
        // whose lower-case letters and space average at most 7.5 pixels.
        auto lower_avg = [&](int e) {
            // Measuring changes the pixel size of the face itself, so the final size has to be set
            // again after the search.
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(e));
            long sum = 0;
            for (const char* p = "abcdefghijklmnopqrstuvwxyz "; *p; ++p)
                if (FT_Load_Char(face, static_cast<FT_ULong>(*p), FT_LOAD_TARGET_MONO) == 0)
                    sum += (face->glyph->advance.x + 32) >> 6;
            return sum / 27.0;
        };
        while (em > 6 && lower_avg(em) > 7.5) --em;
    }
    int asc = scaled(v.asc, em, v.upem), desc = scaled(v.desc, em, v.upem);
    // Shrinking the em for its width also shrinks the cell, and the ascent takes up the
    // difference. With the units above, em 13 gives 12 + 3 = 15, so the ascent becomes 13 in a
    // cell of 16.
    if (system && asc + desc < h) asc = static_cast<int>(h) - desc;  // the cell stays 16 high
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Half an em stands in for the average width when the OS/2 table is absent or gives none.
    int avg_units = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : v.upem / 2;
    int xem = em;
    // A requested average width stretches only the horizontal size: at em 16 with a natural
    // average of 8, a request for 12 gives 16 * 12 / 8 = 24 across and 16 down.
    if (wreq > 0) {
        int natural = std::max(1, scaled(avg_units, em, v.upem));
        xem = std::max(1, static_cast<int>(std::lround(static_cast<double>(em) * wreq / natural)));
    }
    // From here on the size must stay as it is: glyph() renders later, on demand, and keeps what
    // it renders.
    FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(xem), static_cast<FT_UInt>(em));
    tm.tmAscent = asc;
    tm.tmDescent = desc;
    tm.tmHeight = asc + desc;
    // The part of the cell beyond the em: a cell of 16 with em 13 gives 3.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
    tm.tmExternalLeading = 0;
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA)))
        tm.tmExternalLeading = std::max(0, scaled(hhea->Line_Gap, em, v.upem));
    tm.tmAveCharWidth = std::max(1, scaled(avg_units, xem, v.upem));
    tm.tmMaxCharWidth = std::max(1, scaled(static_cast<int>(face->bbox.xMax - face->bbox.xMin), xem, v.upem));
    // Weight and slant are reported from the face that was found, which may differ from the ones
    // requested.
    tm.tmWeight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    tm.tmItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) ? 1 : 0;
    tm.tmUnderlined = ff->underline;
    tm.tmStruckOut = ff->strike;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = 31;
    tm.tmBreakChar = 32;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmCharSet = ANSI_CHARSET;
    // Pitch bit set means variable pitch; TrueType and vector bits set.
    tm.tmPitchAndFamily = static_cast<BYTE>((FT_IS_FIXED_WIDTH(face) ? 0 : 1) | 0x02 | 0x04 |
                                            (lf.lfPitchAndFamily & 0xf0));
    if (system) {
        // The system font's average width is the weighted width of the lower
        // case letters and the space, as drawn.
        int sum = 0;
        // This goes through glyph(), so it must come after the final size is set. An advance total
        // of 189 over the 27 characters gives an average of 7.
        const char* s = "abcdefghijklmnopqrstuvwxyz ";
        for (const char* p = s; *p; ++p) sum += ff->glyph(static_cast<unsigned char>(*p)).advance;
        tm.tmAveCharWidth = std::max(1, static_cast<int>(std::lround(sum / 27.0)));
    }
    return ff;
}

// Decoding -----------------------------------------------------------------------

bool utf8_decode(const unsigned char* s, size_t n, std::vector<uint32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp;
        int len;
        // The lead byte fixes the length. C0 and C1 could only start overlong forms, and bytes
        // above F4 lead past U+10FFFF, so they are refused along with stray continuation bytes.
        if (c < 0x80) { cp = c; len = 1; }
        else if (c >= 0xC2 && c <= 0xDF) { cp = c & 0x1f; len = 2; }
        else if (c >= 0xE0 && c <= 0xEF) { cp = c & 0x0f; len = 3; }
        else if (c >= 0xF0 && c <= 0xF4) { cp = c & 0x07; len = 4; }
        else return false;
        // Tested before the continuation bytes are read, so a sequence cut off at the end never
        // reads past n.
        if (i + static_cast<size_t>(len) > n) return false;
        // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then 0x20AC.
        for (int k = 1; k < len; ++k) {
            unsigned char d = s[i + static_cast<size_t>(k)];
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Refuses values written longer than needed, such as E0 80 80 for 0, as well as surrogates
        // and values past the Unicode range.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return true;
}

void cp1252_decode(const unsigned char* s, size_t n, std::vector<uint32_t>& out) {
    static const uint16_t hi[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                    0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    out.clear();
    // Only 0x80 to 0x9F go through the table; the other bytes are their own code point, so 0xE9
    // becomes U+00E9.
    for (size_t i = 0; i < n; ++i) out.push_back(s[i] >= 0x80 && s[i] < 0xA0 ? hi[s[i] - 0x80] : s[i]);
}

// The choice holds for the whole string: a single invalid sequence makes every byte count as
// Windows-1252. With n at 0 the pointer is not read, so callers can pass null for empty text.
void decode(const char* s, size_t n, std::vector<uint32_t>& out) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s);
    if (!utf8_decode(u, n, out)) cp1252_decode(u, n, out);
}

// Opens the face at first use and keeps it in the Font. A null font means the system font, and the
// result is never null, so callers use it without a test.
FontFace* face_of(Font* f) {
    if (!f) f = system_font();
    if (!f->face) f->face = open_face(f->lf);
    return f->face.get();
}

// Summed in 64 bits and capped at a quarter of the int range, so that very long text can't
// overflow the int result.
int advance_of(FontFace* ff, const std::vector<uint32_t>& cps) {
    int64_t w = 0;
    for (uint32_t cp : cps) w += ff->glyph(cp).advance;
    return static_cast<int>(std::min<int64_t>(w, INT32_MAX / 4));
}

// Draws decoded text with the top-left corner of its cell at (x, y): the
// background box first when `bk` is given, then the glyphs.
void draw_text(Surface& s, const Region& clip, int64_t x, int64_t y, FontFace* ff, const std::vector<uint32_t>& cps,
               uint32_t fg, const uint32_t* bk) {
    raster::Canvas cv{s.px.data(), s.w, s.h};
    raster::Clip cl = raster::make_clip(clip);
    // With nothing visible, the function leaves before any glyph is rendered.
    if (cl.empty()) return;
    const int width = advance_of(ff, cps);
    const int64_t top = y, height = ff->tm.tmHeight;
    if (bk) {
        // Positions stay in 64 bits until they are cut to the clip's bounding box; only then do
        // they surely fit the int that clip_span takes. Without this, text placed near the end of
        // the int range would overflow.
        int64_t y0 = std::max<int64_t>(top, cl.bounds.top), y1 = std::min<int64_t>(top + height, cl.bounds.bottom);
        int64_t x0 = std::max<int64_t>(x, cl.bounds.left), x1 = std::min<int64_t>(x + width, cl.bounds.right);
        for (int64_t r = y0; r < y1 && x0 < x1; ++r)
            raster::clip_span(cv, cl, static_cast<int>(r), static_cast<int>(x0), static_cast<int>(x1), R2_COPYPEN, *bk);
    }
    const int64_t base = top + ff->tm.tmAscent;
    int64_t pen = x;
    for (uint32_t cp : cps) {
        const Glyph& g = ff->glyph(cp);
        int64_t gx = pen + g.left, gy = base - g.top;
        // The pen moves on before the visibility test, so a skipped glyph still takes up its width
        // and the ones after it stay in place.
        pen += g.advance;
        if (gx >= cl.bounds.right || gx + g.w <= cl.bounds.left || gy >= cl.bounds.bottom || gy + g.h <= cl.bounds.top)
            continue;
        for (int r = 0; r < g.h; ++r) {
            int64_t py = gy + r;
            if (py < cl.bounds.top || py >= cl.bounds.bottom) continue;
            const uint8_t* bits = g.bits.data() + static_cast<size_t>(r) * static_cast<size_t>(g.w);
            // Splits the row into runs of inked pixels and draws each as one span: 0 1 1 0 1 gives
            // columns 1 to 3 and 4 to 5, the end excluded.
            int c = 0;
            while (c < g.w) {
                while (c < g.w && !bits[c]) ++c;
                int c0 = c;
                while (c < g.w && bits[c]) ++c;
                if (c > c0) {
                    int64_t a = std::max<int64_t>(gx + c0, cl.bounds.left), b = std::min<int64_t>(gx + c, cl.bounds.right);
                    if (a < b)
                        raster::clip_span(cv, cl, static_cast<int>(py), static_cast<int>(a), static_cast<int>(b), R2_COPYPEN, fg);
                }
            }
        }
    }
    auto line = [&](int64_t row) {
        if (row < cl.bounds.top || row >= cl.bounds.bottom) return;
        int64_t a = std::max<int64_t>(x, cl.bounds.left), b = std::min<int64_t>(x + width, cl.bounds.right);
        if (a < b) raster::clip_span(cv, cl, static_cast<int>(row), static_cast<int>(a), static_cast<int>(b), R2_COPYPEN, fg);
    };
    // Underline and strikeout run across the full advance width, spaces included. The underline
    // lies one row below the baseline row; with an ascent of 13 the strikeout lies 13 / 3 = 4 rows
    // above it.
    if (ff->underline) line(base + 1);
    if (ff->strike) line(base - ff->tm.tmAscent / 3);
    s.touch();
}

}  // namespace

// Renders a character at its first use and returns the kept copy afterwards. The reference stays
// valid while others are added, because unordered_map does not move its elements.
const Glyph& FontFace::glyph(uint32_t cp) {
    auto it = glyphs.find(cp);
    if (it != glyphs.end()) return it->second;
    // Added before rendering, so a character that can't be rendered is also kept, as a blank of
    // average width.
    Glyph& g = glyphs[cp];
    if (!face) {
        g.advance = tm.tmAveCharWidth;
        return g;
    }
    // A character the font lacks gives index 0, the font's own missing-glyph shape, and is not
    // treated as a failure.
    FT_UInt idx = FT_Get_Char_Index(face, cp);
    if (FT_Load_Glyph(face, idx, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
        g.advance = tm.tmAveCharWidth;
        return g;
    }
    // The slot belongs to the face and is overwritten by the next load, so bitmap and measures are
    // copied out.
    FT_GlyphSlot slot = face->glyph;
    // The advance comes in 64ths of a pixel and is rounded to the nearest: 456 (7.125) gives 7,
    // 480 (7.5) gives 8.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    g.w = static_cast<int>(bm.width);
    g.h = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.bits.assign(static_cast<size_t>(g.w) * static_cast<size_t>(g.h), 0);
    for (int r = 0; r < g.h; ++r) {
        const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(r) * bm.pitch;
        for (int c = 0; c < g.w; ++c) {
            // Monochrome rows hold eight pixels to a byte, leftmost in the highest bit: column 10
            // is in byte 1, shifted right by 5. Other bitmaps have a byte per pixel and count as
            // inked from 128.
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c >> 3] >> (7 - (c & 7))) & 1) : row[c] >= 128;
            g.bits[static_cast<size_t>(r) * static_cast<size_t>(g.w) + static_cast<size_t>(c)] = on;
        }
    }
    return g;
}

}  // namespace gdi

// Draws without a DC, so the clip is built here by cutting the given rectangle to the surface.
// `color` is used as a pixel value without conversion, and no background is filled. A font handle
// that is not live falls back to the system font.
void draw_text_utf8(Surface* s, const RECT& clip, int x, int y, HFONT font, const char* text, uint32_t color) {
    if (!s || !text) return;
    gdi::FontFace* ff = gdi::face_of(font ? gdi::font(font) : nullptr);
    std::vector<uint32_t> cps;
    gdi::decode(text, std::strlen(text), cps);
    Region r(RECT{0, 0, s->w, s->h});
    r.intersect(Region(clip));
    gdi::draw_text(*s, r, x, y, ff, cps, color, nullptr);
}

// Null text has width 0 but still the height of a full cell.
SIZE text_extent_utf8(HFONT font, const char* text) {
    gdi::FontFace* ff = gdi::face_of(font ? gdi::font(font) : nullptr);
    std::vector<uint32_t> cps;
    if (text) gdi::decode(text, std::strlen(text), cps);
    return SIZE{gdi::advance_of(ff, cps), ff->tm.tmHeight};
}

TEXTMETRICA font_metrics(HFONT font) { return gdi::face_of(font ? gdi::font(font) : nullptr)->tm; }

}  // namespace layer

using namespace layer;
using namespace layer::gdi;

extern "C" {

// Only the description is stored; the font file is looked up when face_of() first needs it.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lplf) {
    if (!lplf) return nullptr;
    Font* f = new Font;
    f->lf = *lplf;
    return static_cast<HFONT>(add_object(f));
}

HFONT WINAPI CreateFontA(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                         DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                         DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName) {
    LOGFONTA lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    // The flags are reduced to 0 or 1 before narrowing; a plain cast to BYTE would turn 256 into
    // 0.
    lf.lfItalic = static_cast<BYTE>(bItalic != 0);
    lf.lfUnderline = static_cast<BYTE>(bUnderline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed field, so a longer name is cut
    // and still terminated.
    if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    Dc* d = dc(hdc);
    if (!d || !lptm) return FALSE;
    *lptm = face_of(d->st.font)->tm;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    Dc* d = dc(hdc);
    if (!d || !psizl || c < 0 || (c > 0 && !lpString)) return FALSE;
    FontFace* ff = face_of(d->st.font);
    std::vector<uint32_t> cps;
    decode(lpString, static_cast<size_t>(c), cps);
    psizl->cx = advance_of(ff, cps);
    psizl->cy = ff->tm.tmHeight;
    return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    Dc* d = dc(hdc);
    if (!d || c < 0 || (c > 0 && !lpString)) return FALSE;
    // The count bounds the %s, since the caller's string need not be terminated.
    journal("text x=%d y=%d fg=%06x bg=%06x mode=%s \"%.*s\"", x, y, pixel_from_colorref(d->st.text),
            pixel_from_colorref(d->st.bk), d->st.bk_mode == OPAQUE ? "opaque" : "transparent", c,
            c > 0 ? lpString : "");
    FontFace* ff = face_of(d->st.font);
    std::vector<uint32_t> cps;
    decode(lpString, static_cast<size_t>(c), cps);
    const int width = advance_of(ff, cps);
    const UINT align = d->st.align;
    int64_t px = x, py = y;
    // With TA_UPDATECP the DC's current position replaces the x and y arguments.
    if (align & TA_UPDATECP) {
        px = d->st.pos.x;
        py = d->st.pos.y;
    }
    int64_t left = px, top = py;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the masked value is compared as a whole.
    // With px 100 and a width of 35, right alignment starts at 65 and centring at 100 - 17 = 83.
    switch (align & (TA_CENTER | TA_RIGHT)) {
    case TA_RIGHT: left = px - width; break;
    case TA_CENTER: left = px - width / 2; break;
    default: break;
    }
    // TA_BASELINE (24) likewise contains TA_BOTTOM (8). Top alignment leaves py as the top of the
    // cell.
    switch (align & TA_BASELINE) {
    case TA_BOTTOM: top = py - ff->tm.tmHeight; break;
    case TA_BASELINE: top = py - ff->tm.tmAscent; break;
    default: break;
    }
    if (align & TA_UPDATECP) {
        // Left-aligned text moves the position right by its width, right-aligned text moves it
        // left, and centred text leaves it. The vertical position doesn't change.
        int64_t nx = px;
        if ((align & (TA_CENTER | TA_RIGHT)) == TA_RIGHT) nx = px - width;
        else if ((align & (TA_CENTER | TA_RIGHT)) == 0) nx = px + width;
        d->st.pos.x = static_cast<LONG>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, nx)));
    }
    // Checked after the position update, so a DC with no surface still moves its position and
    // reports success.
    Surface* s = target(d);
    if (!s) return TRUE;
    const uint32_t fg = pixel_from_colorref(d->st.text), bk = pixel_from_colorref(d->st.bk);
    // clip(d) rebuilds the clip if it is out of date. A null background pointer, used in
    // transparent mode, leaves the pixels between the strokes alone.
    draw_text(*s, clip(d), left, top, ff, cps, fg, d->st.bk_mode == OPAQUE ? &bk : nullptr);
    return TRUE;
}

}  // extern "C"
