// harness.h - runs a course program headless on an input script and reads what
// it left behind: exit code, snapshots (PNG) and the drawing journal.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace harness {

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;   // 0x00RRGGBB, rows top-down
    bool ok() const { return w > 0 && h > 0; }
    uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

struct RunResult {
    int exit_code = -1;        // the process's exit code; -1 if it did not exit normally
    bool timed_out = false;
    long max_rss_kb = 0;       // the largest resident set the process reached
    std::string out_dir;       // LAYER_OUT: snapshots named in the script land here
    std::string journal;       // the whole journal text
    std::string stdout_text, stderr_text;
    Image snap(const std::string& name) const;                     // load out_dir/name
    std::vector<std::string> journal_lines(const std::string& prefix) const;
    // The layer told that script line `line` never ran: the program had
    // ended before it (the run then ends with status 120).
    bool never_ran(int line) const;
};

using Env = std::vector<std::pair<std::string, std::string>>;

// Runs build/bin/<program> with LAYER_BACKEND=headless and the script text,
// in `workdir` (default: a fresh folder).  Extra environment entries override.
RunResult run_program(const std::string& program, const std::string& script,
                      const Env& env = {}, const std::string& workdir = "",
                      int timeout_seconds = 300);

Image load_png(const std::string& path);
std::string program_path(const std::string& program);
std::string source_dir();      // the project's top folder
std::string temp_dir(const std::string& tag);   // a fresh folder under the build tree

inline int R(uint32_t p) { return (p >> 16) & 0xff; }
inline int G(uint32_t p) { return (p >> 8) & 0xff; }
inline int B(uint32_t p) { return p & 0xff; }
inline uint32_t rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Even-odd test of the point (x, y) against a closed polygon of pixel points.
inline bool inside_polygon(const std::vector<std::pair<double, double>>& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        double xi = p[i].first, yi = p[i].second, xj = p[j].first, yj = p[j].second;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

}  // namespace harness
