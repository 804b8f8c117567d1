// bmpfixture.h - small 16-colour BMP files made by the tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace dostest {

struct BmpSpec {
    int width = 4, height = 2;                 // height < 0: rows stored top row first
    uint8_t colours[16][3] = {};               // red, green, blue of each index
    std::function<int(int x, int y)> pixel;    // index at (x, y), y = 0 the top row
    long long bfSize = -1;                     // -1: the true file size
    long long bfOffBits = -1;                  // -1: 118 (right after the colour table)
};

inline void put16(std::vector<uint8_t>& o, unsigned v) { o.push_back(v & 0xff); o.push_back((v >> 8) & 0xff); }
inline void put32(std::vector<uint8_t>& o, unsigned long long v) {
    for (int i = 0; i < 4; i++) o.push_back((v >> (8 * i)) & 0xff);
}

// The file: 14-byte file header, 40-byte information header, 16 colours, rows
// of ceil(w / 2) bytes padded to 4, the bottom row first (for height > 0).
inline std::vector<uint8_t> MakeBmp(const BmpSpec& s) {
    int h = s.height < 0 ? -s.height : s.height;
    int rowBytes = ((s.width + 1) / 2 + 3) / 4 * 4;
    std::vector<uint8_t> px;
    for (int r = 0; r < h; r++) {
        int y = s.height > 0 ? h - 1 - r : r;
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < s.width; x++) {
            int v = s.pixel ? s.pixel(x, y) & 15 : 0;
            row[x / 2] |= (x & 1) ? v : v << 4;
        }
        px.insert(px.end(), row.begin(), row.end());
    }
    std::vector<uint8_t> o;
    unsigned long long off = s.bfOffBits >= 0 ? s.bfOffBits : 118;
    unsigned long long size = s.bfSize >= 0 ? s.bfSize : 118 + px.size();
    put16(o, 0x4D42);
    put32(o, size);
    put16(o, 0);
    put16(o, 0);
    put32(o, off);
    put32(o, 40);
    put32(o, (unsigned)s.width);
    put32(o, (unsigned)s.height);
    put16(o, 1);
    put16(o, 4);
    put32(o, 0);
    put32(o, px.size());
    put32(o, 2835);
    put32(o, 2835);
    put32(o, 16);
    put32(o, 16);
    for (int m = 0; m < 16; m++) {
        o.push_back(s.colours[m][2]);
        o.push_back(s.colours[m][1]);
        o.push_back(s.colours[m][0]);
        o.push_back(0);
    }
    o.insert(o.end(), px.begin(), px.end());
    return o;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

// 8-bit value shown for a 6-bit register value.
inline int Shown(int v6) { return ((v6 << 2) | (v6 >> 4)) & 0xff; }

}  // namespace dostest
