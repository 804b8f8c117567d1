// expect_view.h - what the viewer tests work out on their own: the parallel
// projection of a space point to a pixel, written here from its formulas
// (not the programs' code), and the journal's text lines.
#pragma once
#include <math.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "harness.h"

namespace expect {

// A view: the sines of the angles (pi taken as 3.14159), the world window and
// the pixel viewport.
struct View {
    double sf, cf, st, ct;
    double half;   // the world window is -half..half on both axes
    int nLeft, nRight, mTop, mBottom;

    // column: trunc((vx + half) / (2 half) * (nRight - nLeft)) + nLeft with
    // vx = -sin(fi) x + cos(fi) y
    int col(double x, double y, double) const {
        double vx = -sf * x + cf * y;
        return (int)((vx - -half) / (half - -half) * (double)(nRight - nLeft)) + nLeft;
    }
    // row: trunc((vy + half) / (2 half) * (mTop - mBottom)) + mBottom with
    // vy = -cos(teta) cos(fi) x - cos(teta) sin(fi) y + sin(teta) z
    int row(double x, double y, double z) const {
        double vy = -ct * cf * x - ct * sf * y + st * z;
        return (int)((vy - -half) / (half - -half) * (double)(mTop - mBottom)) + mBottom;
    }
};

inline View MakeView(double fi, double teta, double half) {
    View v;
    v.sf = sin(fi * 3.14159 / 180);
    v.cf = cos(fi * 3.14159 / 180);
    v.st = sin(teta * 3.14159 / 180);
    v.ct = cos(teta * 3.14159 / 180);
    v.half = half;
    v.nLeft = 175;
    v.nRight = 475;
    v.mTop = 75;
    v.mBottom = 375;
    return v;
}

inline View SurfaceView(double fi, double teta) { return MakeView(fi, teta, 4.5); }
inline View CurveView(double fi, double teta) { return MakeView(fi, teta, 3.0); }

// One journal line `text x=.. y=.. fg=rrggbb bg=rrggbb mode=.. "..."`.
struct Text {
    int x = 0, y = 0;
    unsigned fg = 0, bg = 0;
    std::string s;
};

inline std::vector<Text> Texts(const harness::RunResult& r) {
    std::vector<Text> out;
    for (const std::string& line : r.journal_lines("text ")) {
        Text t;
        char mode[32];
        int n = 0;
        if (sscanf(line.c_str(), "text x=%d y=%d fg=%x bg=%x mode=%31s %n", &t.x, &t.y, &t.fg, &t.bg, mode, &n) < 5)
            continue;
        std::string rest = line.substr(n);
        if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') t.s = rest.substr(1, rest.size() - 2);
        out.push_back(t);
    }
    return out;
}

// The texts whose string is s.
inline std::vector<Text> Find(const std::vector<Text>& all, const std::string& s) {
    std::vector<Text> out;
    for (const Text& t : all)
        if (t.s == s) out.push_back(t);
    return out;
}

// Every `objects gdi=N dc=M` line of the run, as (N, M).
inline std::vector<std::pair<int, int>> Objects(const harness::RunResult& r) {
    std::vector<std::pair<int, int>> out;
    for (const std::string& line : r.journal_lines("objects ")) {
        int g = -1, d = -1;
        if (sscanf(line.c_str(), "objects gdi=%d dc=%d", &g, &d) == 2) out.push_back({g, d});
    }
    return out;
}

// A script line per mouse move from (x0, y0) by (dx, dy) n times, each
// followed by a pause so that every move reaches the program.
inline std::string Moves(int x0, int y0, int dx, int dy, int n) {
    std::string s;
    for (int k = 1; k <= n; k++)
        s += "move " + std::to_string(x0 + k * dx) + " " + std::to_string(y0 + k * dy) + "\nwait 20\n";
    return s;
}

inline std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int k = 0; k < n; k++) s += line + "\n";
    return s;
}

// A drag of 20 pixels left and 30 down, and the two Left and three Down
// presses that turn the view the same way (fi 50, teta 30); each snaps v.png.
inline const char kDragTurn[] = "drag 300 200 280 230 10\nwait 50\nsnap v.png\n";
inline const char kKeysTurn[] = "key left\nkey left\nkey down\nkey down\nkey down\nwait 50\nsnap v.png\n";

}  // namespace expect
