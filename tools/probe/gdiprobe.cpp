// gdiprobe.cpp - draws GDI primitives listed in a text file, each on its own
// 32-bit DIB section filled with one colour, and writes the pixels they touch
// as text, so the drawing of a Win32 implementation can be recorded exactly
// (no screenshot).
//
// Not part of the build.  Cross-build and run, for instance:
//   x86_64-w64-mingw32-g++ -O2 -static -o gdiprobe.exe tools/probe/gdiprobe.cpp -lgdi32
//   xvfb-run -a wine gdiprobe.exe cases.txt out.txt
//
// Each line of the case file:  NAME PEN BRUSH OP ARGS...
//   PEN    pen width for CreatePen(PS_SOLID, w, pen colour); 0 = a 0-width pen; -1 = NULL_PEN
//   BRUSH  r (a solid brush of the brush colour) or n (NULL_BRUSH)
//   OP     poly x y x y ...   Polygon (ALTERNATE)
//          wpoly x y ...      Polygon (WINDING)
//          pline x y x y ...  Polyline
//          lines x y x y ...  MoveToEx to the first point, LineTo each next one
//          rect l t r b       Rectangle
//          ellipse l t r b    Ellipse
//          arc l t r b x3 y3 x4 y4
// A line "@ KEY=VALUE..." sets how the cases after it are drawn, until the
// next such line (each key it leaves out back at its default):
//   rop=N     the raster operation (SetROP2; default 13, R2_COPYPEN)
//   pen=RRGGBB, brush=RRGGBB, bg=RRGGBB   pen, brush and canvas colours
//             (default 000000, ff0000, ffffff)
// and is copied to the output as it stands.
// Output per case: "NAME x0 y0 w h" and h rows of w characters, or
// "NAME empty".  With c(x, d) the raster operation of colour x on d, a pixel
// is '.' when it is still the canvas colour bg, '#' when it is c(pen, bg),
// 'o' when c(brush, bg), '*' when c(pen, c(brush, bg)) (the first of these
// that matches), else '?', and each '?' pixel is then given after the rows
// as "? x y RRGGBB".  By default ('.' white, '#' black, 'o' red) no pixel is
// '*'.  The canvas is searched whole for pixels that changed.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sstream>
#include <fstream>

static const int W = 1024, H = 768;

// One of the 16 binary raster operations of pen colour p on destination d,
// as the documentation of SetROP2 gives them, on 0x00RRGGBB values.
static unsigned rop2(int op, unsigned p, unsigned d) {
    unsigned r;
    switch (op) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_WHITE: r = 0xffffff; break;
    default: r = p; break;  // R2_COPYPEN
    }
    return r & 0xffffff;
}

// How the cases are drawn: raster operation and colours (0x00RRGGBB).
struct Style {
    int rop = R2_COPYPEN;
    unsigned pen = 0x000000, brush = 0xff0000, bg = 0xffffff;
};

static COLORREF colorref(unsigned rgb) { return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255); }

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
    Style st;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '@') {
            st = Style();
            std::istringstream ds(line.substr(1));
            std::string kv;
            while (ds >> kv) {
                const size_t eq = kv.find('=');
                if (eq == std::string::npos) continue;
                const std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
                if (k == "rop") st.rop = std::stoi(v);
                else if (k == "pen") st.pen = std::stoul(v, nullptr, 16);
                else if (k == "brush") st.brush = std::stoul(v, nullptr, 16);
                else if (k == "bg") st.bg = std::stoul(v, nullptr, 16);
            }
            std::fprintf(out, "%s\n", line.c_str());
            continue;
        }
        std::istringstream ss(line);
        std::string name, br, op;
        int pw;
        ss >> name >> pw >> br >> op;
        std::vector<int> a;
        int v;
        while (ss >> v) a.push_back(v);
        RECT all = {0, 0, W, H};
        HBRUSH back = CreateSolidBrush(colorref(st.bg));
        FillRect(dc, &all, back);
        DeleteObject(back);
        GdiFlush();
        HPEN pen = pw < 0 ? (HPEN)GetStockObject(NULL_PEN) : CreatePen(PS_SOLID, pw, colorref(st.pen));
        HBRUSH fill = CreateSolidBrush(colorref(st.brush));
        HGDIOBJ op0 = SelectObject(dc, pen);
        HGDIOBJ ob0 = SelectObject(dc, br == "r" ? (HGDIOBJ)fill : GetStockObject(NULL_BRUSH));
        SetROP2(dc, st.rop);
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
        SetROP2(dc, R2_COPYPEN);
        SelectObject(dc, op0);
        SelectObject(dc, ob0);
        if (pw >= 0) DeleteObject(pen);
        DeleteObject(fill);
        const unsigned* px = (const unsigned*)bits;
        const unsigned cpen = rop2(st.rop, st.pen, st.bg), cbrush = rop2(st.rop, st.brush, st.bg);
        const unsigned cboth = rop2(st.rop, st.pen, cbrush);
        int x0 = W, y0 = H, x1 = -1, y1 = -1;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if ((px[y * W + x] & 0xffffff) != st.bg) {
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
        std::string odd;
        for (int y = y0; y <= y1; ++y) {
            std::string r;
            for (int x = x0; x <= x1; ++x) {
                unsigned c = px[y * W + x] & 0xffffff;
                char ch = c == st.bg ? '.' : c == cpen ? '#' : c == cbrush ? 'o' : c == cboth ? '*' : '?';
                if (ch == '?') {
                    char b[40];
                    std::snprintf(b, sizeof b, "? %d %d %06x\n", x, y, c);
                    odd += b;
                }
                r += ch;
            }
            std::fprintf(out, "%s\n", r.c_str());
        }
        std::fputs(odd.c_str(), out);
    }
    std::fclose(out);
    SelectObject(dc, oldbm);
    DeleteObject(bm);
    DeleteDC(dc);
    return 0;
}
