// bmp_make.h - small BMP files made by the tests: coordinate-coded 24-bit
// pictures and one-colour 16-colour pictures, as bytes or written to a file.
#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bmpmake {

inline void put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(x & 0xff);
    v.push_back((x >> 8) & 0xff);
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}

// File and information headers of a bottom-up, uncompressed picture.
inline std::vector<uint8_t> headers(int w, int h, int bits, uint32_t colours) {
    uint32_t stride = ((uint32_t)w * bits + 31) / 32 * 4;
    uint32_t off = 14 + 40 + 4 * colours;
    std::vector<uint8_t> v;
    v.push_back('B');
    v.push_back('M');
    put32(v, off + stride * (uint32_t)h);
    put32(v, 0);
    put32(v, off);
    put32(v, 40);
    put32(v, (uint32_t)w);
    put32(v, (uint32_t)h);
    put16(v, 1);
    put16(v, (uint32_t)bits);
    put32(v, 0);
    put32(v, stride * (uint32_t)h);
    put32(v, 2835);
    put32(v, 2835);
    put32(v, colours);
    put32(v, 0);
    return v;
}

// 24 bits; colour(x, y) gives 0x00RRGGBB for the picture's pixel (x, y), y down.
inline std::vector<uint8_t> bmp24(int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint8_t> v = headers(w, h, 24, 0);
    for (int y = h - 1; y >= 0; --y) {
        size_t start = v.size();
        for (int x = 0; x < w; ++x) {
            uint32_t c = colour(x, y);
            v.push_back(c & 0xff);
            v.push_back((c >> 8) & 0xff);
            v.push_back((c >> 16) & 0xff);
        }
        while ((v.size() - start) % 4) v.push_back(0);
    }
    return v;
}

// 4 bits, 16 colours: every pixel index 0, whose colour is `c` (0x00RRGGBB);
// the other entries are black.
inline std::vector<uint8_t> bmp4(int w, int h, uint32_t c) {
    std::vector<uint8_t> v = headers(w, h, 4, 16);
    for (int i = 0; i < 16; ++i) put32(v, i == 0 ? c : 0);
    uint32_t stride = ((uint32_t)w * 4 + 31) / 32 * 4;
    v.resize(v.size() + stride * (uint32_t)h, 0);
    return v;
}

inline void save(const std::string& path, const std::vector<uint8_t>& v) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), (std::streamsize)v.size());
}

}  // namespace bmpmake
