// reduce.cpp - reduction to 16 colours (median cut refined by a few rounds of
// k-means, then ordered dithering) and the BMP file writers.
#include <algorithm>
#include <cstdio>

#include "scenes.h"

namespace pic {
namespace {

// Doubles as a k-means accumulator. The mean colour is sum / n, so it may only be taken where n >
// 0.
struct Bin {
    double n = 0;
    V3 sum;
};

// Clamping first keeps the result in 0..255. Adding 0.5 rounds to nearest, so 0.5 gives 128.
int channel(double v) { return static_cast<int>(clamp01(v) * 255 + 0.5); }

// Squared distance weighted 3:4:2, so a green error costs most and a blue one least. It is only
// compared, so no root is taken.
double dist2(V3 a, V3 b) {
    V3 d = a - b;
    return 3 * d.x * d.x + 4 * d.y * d.y + 2 * d.z * d.z;
}

// The bins are indices into the histogram, and n is the number of pixels in them, not the number
// of bins.
struct Box {
    std::vector<int> bins;
    double n = 0;
};

}  // namespace

// Bit i of each mask speaks for palette entry i. Fixed entries are copied from palette_in, which
// may be null only when fixed is 0. Pixels never get the index of an unused entry.
Indexed reduce16(const Image& img, const V3* palette_in, unsigned fixed, unsigned unused) {
    Indexed out;
    out.w = img.w;
    out.h = img.h;
    // histogram, 5 bits a channel
    std::vector<Bin> hist(32768);
    for (const V3& p : img.px) {
        // Red lands in bits 10-14, green in 5-9, blue in 0-4: channels 255, 128, 0 give 31, 16, 0
        // and k = 32256. The sum keeps the unrounded colour, so means are finer than the bins.
        int k = (channel(p.x) >> 3) << 10 | (channel(p.y) >> 3) << 5 | (channel(p.z) >> 3);
        hist[k].n += 1;
        hist[k].sum = hist[k].sum + v3(clamp01(p.x), clamp01(p.y), clamp01(p.z));
    }
    std::vector<int> used;
    for (int k = 0; k < 32768; ++k)
        if (hist[k].n > 0) used.push_back(k);
    int nfree = 0;
    for (int i = 0; i < 16; ++i)
        if (!((fixed | unused) >> i & 1)) ++nfree;
    // median cut
    std::vector<Box> boxes(1);
    boxes[0].bins = used;
    for (int k : used) boxes[0].n += hist[k].n;
    auto comp = [](int k, int c) { return c == 0 ? k >> 10 : c == 1 ? (k >> 5) & 31 : k & 31; };
    while (static_cast<int>(boxes.size()) < nfree) {
        int best = -1, axis = 0;
        double score = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].bins.size() < 2) continue;
            for (int c = 0; c < 3; ++c) {
                int lo = 31, hi = 0;
                for (int k : boxes[b].bins) {
                    lo = std::min(lo, comp(k, c));
                    hi = std::max(hi, comp(k, c));
                }
                // Wide and populous boxes go first, the root damping the count: a range of 10 with
                // 400 pixels ties with a range of 20 with 100.
                double s = (hi - lo) * std::sqrt(boxes[b].n);
                if (s > score) {
                    score = s;
                    best = static_cast<int>(b);
                    axis = c;
                }
            }
        }
        // No box has two bins left, so the image has fewer distinct bins than free slots.
        if (best < 0) break;
        Box& bx = boxes[best];
        // The stable sort keeps equal bins in their earlier order, so the cut does not depend on
        // the library's sort.
        std::stable_sort(bx.bins.begin(), bx.bins.end(), [&](int a, int b) { return comp(a, axis) < comp(b, axis); });
        // The cut stops before the bin that would reach half the pixels: counts 10, 20, 30, 40
        // split into 30 and 70. The loop leaves at least one bin for the upper part.
        double half = 0, total = bx.n;
        size_t cut = 0;
        while (cut + 1 < bx.bins.size() && half + hist[bx.bins[cut]].n < total / 2) half += hist[bx.bins[cut++]].n;
        // The first bin alone holds half or more; it still has to form a box of its own.
        if (cut == 0) cut = 1;
        Box nb;
        nb.bins.assign(bx.bins.begin() + static_cast<long>(cut), bx.bins.end());
        bx.bins.resize(cut);
        bx.n = 0;
        for (int k : bx.bins) bx.n += hist[k].n;
        for (int k : nb.bins) nb.n += hist[k].n;
        // This may move the boxes in memory, so bx must not be used after it.
        boxes.push_back(nb);
    }
    // palette: fixed entries first, then the boxes' means in the free slots
    V3 pal[16];
    bool mov[16] = {}, allowed[16] = {};
    size_t b = 0;
    for (int i = 0; i < 16; ++i) {
        allowed[i] = !(unused >> i & 1);
        if (fixed >> i & 1) pal[i] = palette_in[i];
        else if (!(unused >> i & 1)) {
            // With fewer boxes than free slots, the remaining slots keep their initial colour but
            // still take part in the rounds below.
            if (b < boxes.size()) {
                Bin s;
                for (int k : boxes[b].bins) {
                    s.n += hist[k].n;
                    s.sum = s.sum + hist[k].sum;
                }
                pal[i] = s.sum * (1.0 / s.n);
                ++b;
            }
            mov[i] = true;
        }
    }
    // k-means rounds over the histogram
    for (int round = 0; round < 8; ++round) {
        Bin acc[16];
        for (int k : used) {
            // Each bin moves as a whole, represented by its mean. Fixed entries attract bins too
            // but stay put, and a free entry that attracts none keeps its colour.
            V3 c = hist[k].sum * (1.0 / hist[k].n);
            int bi = 0;
            double bd = 1e9;
            for (int i = 0; i < 16; ++i)
                if (allowed[i] && dist2(c, pal[i]) < bd) bd = dist2(c, pal[i]), bi = i;
            acc[bi].n += hist[k].n;
            acc[bi].sum = acc[bi].sum + hist[k].sum;
        }
        for (int i = 0; i < 16; ++i)
            if (mov[i] && acc[i].n > 0) pal[i] = acc[i].sum * (1.0 / acc[i].n);
    }
    for (int i = 0; i < 16; ++i) {
        // an unused entry repeats the next entry that is used
        if (!allowed[i]) {
            // The search wraps round, so entry 15 would look at entry 0 next.
            for (int j = 1; j < 16; ++j)
                if (allowed[(i + j) % 16]) {
                    pal[i] = pal[(i + j) % 16];
                    break;
                }
        }
        // Rounding to the 8-bit values the file stores makes the dithering below compare against
        // the final colours.
        out.palette[i] = v3(channel(pal[i].x) / 255.0, channel(pal[i].y) / 255.0, channel(pal[i].z) / 255.0);
    }
    // ordered dithering
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    out.idx.resize(img.px.size());
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // The offset runs from about -0.04 to +0.04, and is equal in all channels, so it
            // shifts brightness only.
            double o = ((bayer[y & 3][x & 3] + 0.5) / 16 - 0.5) * 0.085;
            V3 c = img.at(x, y) + v3(o, o, o);
            int bi = 0;
            double bd = 1e9;
            for (int i = 0; i < 16; ++i)
                if (allowed[i] && dist2(c, out.palette[i]) < bd) bd = dist2(c, out.palette[i]), bi = i;
            out.idx[static_cast<size_t>(y) * img.w + x] = static_cast<unsigned char>(bi);
        }
    return out;
}

namespace {

void put16(std::vector<unsigned char>& v, unsigned x) {
    v.push_back(x & 0xff);
    v.push_back((x >> 8) & 0xff);
}
void put32(std::vector<unsigned char>& v, unsigned x) {
    put16(v, x & 0xffff);
    put16(v, x >> 16);
}

std::vector<unsigned char> headers(int w, int h, int bits, unsigned colours, unsigned rowbytes) {
    std::vector<unsigned char> v;
    // Pixel data starts after both headers and the colour table: 118 bytes in for 16 colours, 54
    // for none.
    unsigned off = 14 + 40 + 4 * colours, image = rowbytes * static_cast<unsigned>(h);
    v.push_back('B');
    v.push_back('M');
    put32(v, off + image);
    put32(v, 0);
    put32(v, off);
    put32(v, 40);
    put32(v, static_cast<unsigned>(w));
    // A positive height means the rows are stored bottom up, which both writers follow.
    put32(v, static_cast<unsigned>(h));
    put16(v, 1);
    put16(v, static_cast<unsigned>(bits));
    put32(v, 0);   // no compression
    put32(v, image);
    // The unit in the file is pixels per metre.
    put32(v, 2835);   // 72 dots an inch
    put32(v, 2835);
    put32(v, colours);
    put32(v, colours);
    return v;
}

bool save(const std::string& path, const std::vector<unsigned char>& v) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(v.data(), 1, v.size(), f) == v.size();
    // The close comes first so that it runs even after a short write; its result counts because
    // buffered data may fail only then.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace

bool write_bmp24(const std::string& path, const Image& img) {
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
    unsigned row = (static_cast<unsigned>(img.w) * 3 + 3) & ~3u;
    std::vector<unsigned char> v = headers(img.w, img.h, 24, 0, row);
    for (int y = img.h - 1; y >= 0; --y) {   // bottom row first
        size_t start = v.size();
        for (int x = 0; x < img.w; ++x) {
            const V3& p = img.at(x, y);
            v.push_back(static_cast<unsigned char>(channel(p.z)));
            v.push_back(static_cast<unsigned char>(channel(p.y)));
            v.push_back(static_cast<unsigned char>(channel(p.x)));
        }
        while (v.size() - start < row) v.push_back(0);
    }
    return save(path, v);
}

bool write_bmp4(const std::string& path, const Indexed& img) {
    // Two pixels share a byte, the left one in the high half; an odd width leaves the last low
    // half 0.
    unsigned row = ((static_cast<unsigned>(img.w) + 1) / 2 + 3) & ~3u;
    std::vector<unsigned char> v = headers(img.w, img.h, 4, 16, row);
    // The table is stored blue, green, red, zero, and its 16 entries must match the colour count
    // given to headers.
    for (const V3& c : img.palette) {
        v.push_back(static_cast<unsigned char>(channel(c.z)));
        v.push_back(static_cast<unsigned char>(channel(c.y)));
        v.push_back(static_cast<unsigned char>(channel(c.x)));
        v.push_back(0);
    }
    for (int y = img.h - 1; y >= 0; --y) {
        size_t start = v.size();
        const unsigned char* r = &img.idx[static_cast<size_t>(y) * img.w];
        for (int x = 0; x < img.w; x += 2)
            v.push_back(static_cast<unsigned char>(r[x] << 4 | (x + 1 < img.w ? r[x + 1] : 0)));
        while (v.size() - start < row) v.push_back(0);
    }
    return save(path, v);
}

}  // namespace pic
