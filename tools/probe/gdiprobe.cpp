// gdiprobe.cpp - draws GDI primitives listed in a text file, each on its own
// white 32-bit DIB section, and writes the pixels they touch as text, so the
// drawing of a Win32 implementation can be recorded exactly (no screenshot).
//
// Not part of the build.  Cross-build and run, for instance:
//   x86_64-w64-mingw32-g++ -O2 -static -o gdiprobe.exe tools/probe/gdiprobe.cpp -lgdi32
//   xvfb-run -a wine gdiprobe.exe cases.txt out.txt
//
// Each line of the case file:  NAME PEN BRUSH OP ARGS...
//   PEN    pen width for CreatePen(PS_SOLID, w, black); 0 = a 0-width pen; -1 = NULL_PEN
//   BRUSH  r (solid red) or n (NULL_BRUSH)
//   OP     poly x y x y ...   Polygon (ALTERNATE)
//          wpoly x y ...      Polygon (WINDING)
//          pline x y x y ...  Polyline
//          lines x y x y ...  MoveToEx to the first point, LineTo each next one
//          rect l t r b       Rectangle
//          ellipse l t r b    Ellipse
//          arc l t r b x3 y3 x4 y4
// Output per case: "NAME x0 y0 w h" and h rows of w characters ('.' white,
// '#' pen black, 'o' brush red, '?' anything else), or "NAME empty".
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sstream>
#include <fstream>

static const int W = 1024, H = 768;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: gdiprobe cases.txt out.txt\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    FILE* out = std::fopen(argv[2], "w");
    if (!in || !out) return 1;
    BITMAPINFO bi;
    std::memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = W;
    bi.bmiHeader.biHeight = -H;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldbm = SelectObject(dc, bm);
    HBRUSH white = (HBRUSH)GetStockObject(WHITE_BRUSH);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ss(line);
        std::string name, br, op;
        int pw;
        ss >> name >> pw >> br >> op;
        std::vector<int> a;
        int v;
        while (ss >> v) a.push_back(v);
        RECT all = {0, 0, W, H};
        FillRect(dc, &all, white);
        GdiFlush();
        HPEN pen = pw < 0 ? (HPEN)GetStockObject(NULL_PEN) : CreatePen(PS_SOLID, pw, RGB(0, 0, 0));
        HGDIOBJ op0 = SelectObject(dc, pen);
        HGDIOBJ ob0 = SelectObject(dc, br == "r" ? (HGDIOBJ)red : GetStockObject(NULL_BRUSH));
        std::vector<POINT> p;
        for (size_t i = 0; i + 1 < a.size(); i += 2) p.push_back(POINT{a[i], a[i + 1]});
        SetPolyFillMode(dc, op == "wpoly" ? WINDING : ALTERNATE);
        if (op == "poly" || op == "wpoly") Polygon(dc, p.data(), (int)p.size());
        else if (op == "pline") Polyline(dc, p.data(), (int)p.size());
        else if (op == "lines") {
            MoveToEx(dc, p[0].x, p[0].y, nullptr);
            for (size_t i = 1; i < p.size(); ++i) LineTo(dc, p[i].x, p[i].y);
        } else if (op == "rect") Rectangle(dc, a[0], a[1], a[2], a[3]);
        else if (op == "ellipse") Ellipse(dc, a[0], a[1], a[2], a[3]);
        else if (op == "arc") Arc(dc, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        GdiFlush();
        SelectObject(dc, op0);
        SelectObject(dc, ob0);
        if (pw >= 0) DeleteObject(pen);
        const unsigned* px = (const unsigned*)bits;
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((px[y * W + x] & 0xffffff) != 0xffffff) {
                    if (x < x0) x0 = x;
                    if (x > x1) x1 = x;
                    if (y < y0) y0 = y;
                    if (y > y1) y1 = y;
                }
        if (x1 < 0) {
            std::fprintf(out, "%s empty\n", name.c_str());
            continue;
        }
        std::fprintf(out, "%s %d %d %d %d\n", name.c_str(), x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        for (int y = y0; y <= y1; ++y) {
            std::string r;
            for (int x = x0; x <= x1; ++x) {
                unsigned c = px[y * W + x] & 0xffffff;
                r += c == 0xffffff ? '.' : c == 0 ? '#' : c == 0xff0000 ? 'o' : '?';
            }
            std::fprintf(out, "%s\n", r.c_str());
        }
    }
    std::fclose(out);
    SelectObject(dc, oldbm);
    DeleteObject(bm);
    DeleteObject(red);
    DeleteDC(dc);
    return 0;
}
