// bgidriver - writes the BGI layer's driver file (EGAVGA.BGI).
//
//   bgidriver FONT.psf[.gz] OUT.BGI
//
// The file holds the VGA mode table and an 8x8 font taken from a Linux
// console font (PSF version 1 or 2, plain or gzip-compressed): each character
// code 0..255 gets the glyph that the font's Unicode table gives for the same
// code point of code page 437, or, for a font without a table, the glyph of
// the same number.  The format is described in platform/bgi/src/driver.cpp.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Code page 437 as Unicode, the upper half (the lower half is ASCII, with the
// control codes shown as their usual pictures).
const uint16_t kCp437Low[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
                                0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
                                0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
const uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

uint32_t cp437(int code) {
    if (code < 32) return kCp437Low[code];
    if (code < 127) return uint32_t(code);
    if (code == 127) return 0x2302;
    return kCp437High[code - 128];
}

bool read_all(const char* path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path, "rb");
    if (!f) return false;
    uint8_t buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
    gzclose(f);
    return n == 0 && !out.empty();
}

struct Font {
    int count = 0, height = 0, width = 0, bytesPerGlyph = 0;
    const uint8_t* glyphs = nullptr;
    std::map<uint32_t, int> unicode;   // code point -> glyph
};

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Decodes UTF-8 from p up to end; returns the code point and moves p.
uint32_t utf8(const uint8_t*& p, const uint8_t* end) {
    uint32_t c = *p++;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    while (more-- > 0 && p < end) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

bool parse(const std::vector<uint8_t>& d, Font& f) {
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {   // PSF 1
        int mode = d[2];
        f.height = d[3];
        f.width = 8;
        f.bytesPerGlyph = f.height;
        f.count = (mode & 1) ? 512 : 256;
        size_t table = 4 + size_t(f.count) * f.height;
        if (d.size() < table) return false;
        f.glyphs = d.data() + 4;
        if (mode & 2) {
            size_t p = table;
            for (int gl = 0; gl < f.count && p + 1 < d.size(); gl++) {
                bool seq = false;
                for (; p + 1 < d.size(); p += 2) {
                    uint16_t u = uint16_t(d[p] | d[p + 1] << 8);
                    if (u == 0xFFFF) { p += 2; break; }
                    if (u == 0xFFFE) seq = true;
                    if (!seq && !f.unicode.count(u)) f.unicode[u] = gl;
                }
            }
        }
        return true;
    }
    if (d.size() >= 32 && le32(d.data()) == 0x864AB572u) {   // PSF 2
        uint32_t headerSize = le32(&d[8]), flags = le32(&d[12]);
        f.count = int(le32(&d[16]));
        f.bytesPerGlyph = int(le32(&d[20]));
        f.height = int(le32(&d[24]));
        f.width = int(le32(&d[28]));
        size_t table = headerSize + size_t(f.count) * f.bytesPerGlyph;
        if (d.size() < table || f.count <= 0) return false;
        f.glyphs = d.data() + headerSize;
        if (flags & 1) {
            const uint8_t* p = d.data() + table;
            const uint8_t* end = d.data() + d.size();
            for (int gl = 0; gl < f.count && p < end; gl++) {
                bool seq = false;
                while (p < end) {
                    if (*p == 0xFF) { p++; break; }
                    if (*p == 0xFE) { seq = true; p++; continue; }
                    uint32_t u = utf8(p, end);
                    if (!seq && !f.unicode.count(u)) f.unicode[u] = gl;
                }
            }
        }
        return true;
    }
    return false;
}

void put16(std::vector<uint8_t>& o, int v) {
    o.push_back(uint8_t(v & 0xff));
    o.push_back(uint8_t((v >> 8) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bgidriver FONT.psf[.gz] OUT.BGI\n");
        return 2;
    }
    std::vector<uint8_t> data;
    Font font;
    if (!read_all(argv[1], data) || !parse(data, font)) {
        std::fprintf(stderr, "bgidriver: %s is not a readable console font\n", argv[1]);
        return 1;
    }
    if (font.height != 8 || font.width != 8) {
        std::fprintf(stderr, "bgidriver: %s is %dx%d, an 8x8 font is needed\n", argv[1], font.width, font.height);
        return 1;
    }
    std::vector<uint8_t> out = {'L', 'B', 'G', 'I', 'D', 'R', 'V', '1'};
    // The VGA modes: VGALO 640x200 with four pages, VGAMED 640x350 with two,
    // VGAHI 640x480 with one.
    const int modes[3][4] = {{0, 640, 200, 4}, {1, 640, 350, 2}, {2, 640, 480, 1}};
    put16(out, 3);
    for (auto& m : modes)
        for (int v : m) put16(out, v);
    put16(out, 256);
    out.push_back(8);
    out.push_back(8);
    for (int code = 0; code < 256; code++) {
        int gl = -1;
        if (font.unicode.empty()) gl = code < font.count ? code : -1;
        else {
            auto it = font.unicode.find(cp437(code));
            if (it != font.unicode.end()) gl = it->second;
        }
        for (int row = 0; row < 8; row++)
            out.push_back(gl >= 0 && code != 0 && code != 32 ? font.glyphs[size_t(gl) * font.bytesPerGlyph + row] : 0);
    }
    FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "bgidriver: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
