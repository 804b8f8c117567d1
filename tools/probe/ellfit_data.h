// ellfit_data.h - reads the recorded probe files (format in their header) and
// keeps the ellipse cases as figures: for each row of the box, the pixels the
// figure covers (pen and brush together for a 1-pixel pen, the brush alone
// without a pen).  Shared by the fitters in this directory; not part of the build.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct Case {
    std::string name;
    int pen = 0;
    bool matched = false;  // from wine_probe.txt (matched today)
    int l = 0, t = 0, r = 0, b = 0;
    // Per row y in [t, b): xa..xb inclusive, xa > xb for an empty row;
    // contiguous says the row had a single run.
    std::vector<int> xa, xb;
    bool contiguous = true;
    std::vector<std::string> grid;  // rows of the box: '.', '#', 'o'
};

inline void read_cases(const std::string& fn, bool matched, std::vector<Case>& out) {
    std::ifstream in(fn);
    if (!in) { std::fprintf(stderr, "cannot read %s\n", fn.c_str()); std::exit(1); }
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (size_t i = 0; i < lines.size();) {
        const std::string& L = lines[i];
        if (L.empty() || L[0] == '#' || L[0] == '=') { ++i; continue; }
        std::istringstream ss(L);
        Case c;
        std::string br, op;
        ss >> c.name >> c.pen >> br >> op;
        std::vector<int> a;
        int v;
        while (ss >> v) a.push_back(v);
        std::istringstream hs(lines[i + 1]);
        std::string eq, w0;
        hs >> eq >> w0;
        i += 2;
        int x0 = 0, y0 = 0, w = 0, h = 0;
        std::vector<std::string> rows;
        if (w0 != "empty") {
            x0 = std::atoi(w0.c_str());
            hs >> y0 >> w >> h;
            for (int k = 0; k < h; ++k) {
                std::string row, s = lines[i + k];
                for (size_t p = 0; p < s.size();) {
                    char ch = s[p++];
                    int n = 0;
                    while (p < s.size() && isdigit((unsigned char)s[p])) n = n * 10 + (s[p++] - '0');
                    row.append(n, ch);
                }
                rows.push_back(row);
            }
            i += h;
        }
        if (op != "ellipse" || br != "r" || (c.pen != 1 && c.pen != -1)) continue;
        c.matched = matched;
        c.l = a[0]; c.t = a[1]; c.r = a[2]; c.b = a[3];
        if (c.l > c.r) std::swap(c.l, c.r);
        if (c.t > c.b) std::swap(c.t, c.b);
        int H = c.b - c.t, W = c.r - c.l;
        c.xa.assign(H, 1); c.xb.assign(H, 0);
        c.grid.assign(H, std::string(W, '.'));
        bool outside = false;
        for (int k = 0; k < h; ++k)
            for (int j = 0; j < w; ++j) {
                char ch = rows[k][j];
                if (ch == '.') continue;
                int x = x0 + j, y = y0 + k;
                if (x < c.l || x >= c.r || y < c.t || y >= c.b) { outside = true; continue; }
                c.grid[y - c.t][x - c.l] = ch;
            }
        if (outside) std::fprintf(stderr, "%s: pixels outside the box\n", c.name.c_str());
        for (int y = 0; y < H; ++y) {
            int first = -1, last = -1, runs = 0;
            for (int x = 0; x < W; ++x)
                if (c.grid[y][x] != '.') {
                    if (first < 0 || c.grid[y][x - 1] == '.') ++runs;
                    if (first < 0) first = x;
                    last = x;
                }
            if (first >= 0) { c.xa[y] = c.l + first; c.xb[y] = c.l + last; }
            if (runs > 1) c.contiguous = false;
        }
        out.push_back(c);
    }
}
