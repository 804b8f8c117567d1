// driver.cpp - DOS paths on the host, and the driver file.
//
// Drive C: is a host folder (LAYER_DOS_C; by default the folder dos_c beside
// the running program).  A DOS path's names are looked up one by one without
// regard to case, backslashes and slashes both separate them, and a path
// without a drive starts in the working folder.
//
// The driver file (EGAVGA.BGI) is this layer's own format, little-endian:
//   0   8 bytes      "LBGIDRV1"
//   8   u16 n        number of modes
//   10  n * 4 u16    each mode: number, width, height, pages
//   ..  u16 count    glyphs in the font (256)
//   ..  u8, u8       glyph width and height (8, 8)
//   ..  count * 8    the glyphs, 8 rows each, bit 7 the leftmost pixel
// tools/bgidriver writes it at build time.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <graphics.h>

#include "bgi.h"
#include "settings.h"

namespace bgi {

std::string dos_c_folder() {
    std::string c = layer::setting("LAYER_DOS_C");
    if (!c.empty()) return c;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "dos_c";
    buf[n] = 0;
    std::string exe(buf);
    size_t slash = exe.rfind('/');
    return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/dos_c";
}

// The entry of `dir` whose name equals `name` without regard to case (an
// exact match first).
static bool find_entry(const std::string& dir, const std::string& name, std::string& found) {
    struct stat st;
    std::string exact = dir + "/" + name;
    if (stat(exact.c_str(), &st) == 0) { found = exact; return true; }
    DIR* d = opendir(dir.c_str());
    if (!d) return false;
    bool ok = false;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = dir + "/" + e->d_name;
            ok = true;
            break;
        }
    }
    closedir(d);
    return ok;
}

std::string host_path(const std::string& dosPath) {
    std::string p = dosPath;
    std::string base = ".";
    if (p.size() >= 2 && p[1] == ':') {
        char drive = char(p[0] | 0x20);
        if (drive != 'c') return std::string();
        base = dos_c_folder();
        p = p.substr(2);
    } else if (!p.empty() && (p[0] == '\\' || p[0] == '/')) {
        base = dos_c_folder();
    }
    std::string cur = base;
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find_first_of("\\/", i);
        if (j == std::string::npos) j = p.size();
        std::string name = p.substr(i, j - i);
        i = j + 1;
        if (name.empty() || name == ".") continue;
        if (name == "..") { cur += "/.."; continue; }
        std::string next;
        if (!find_entry(cur, name, next)) return std::string();
        cur = next;
    }
    return cur;
}

bool load_driver(const std::string& hostFile, Driver& drv, int* error) {
    *error = grFileNotFound;
    if (hostFile.empty()) return false;
    FILE* f = std::fopen(hostFile.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> data;
    uint8_t buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() < (1u << 20)) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    *error = grInvalidDriver;
    size_t pos = 0;
    auto u16 = [&](uint16_t& v) {
        if (pos + 2 > data.size()) return false;
        v = uint16_t(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return true;
    };
    if (data.size() < 8 || std::memcmp(data.data(), kDriverMagic, 8) != 0) return false;
    pos = 8;
    uint16_t nModes;
    if (!u16(nModes) || nModes == 0 || nModes > 16) return false;
    drv.modes.clear();
    for (int k = 0; k < nModes; k++) {
        uint16_t num, w, h, pages;
        if (!u16(num) || !u16(w) || !u16(h) || !u16(pages)) return false;
        if (w == 0 || h == 0 || w > 4096 || h > 4096 || pages == 0 || pages > 4) return false;
        Mode m;
        m.number = num;
        m.width = w;
        m.height = h;
        m.pages = pages;
        drv.modes.push_back(m);
    }
    uint16_t count;
    if (!u16(count) || count == 0 || count > 256) return false;
    if (pos + 2 > data.size() || data[pos] != 8 || data[pos + 1] != 8) return false;
    pos += 2;
    if (pos + size_t(count) * 8 > data.size()) return false;
    std::memset(drv.font, 0, sizeof drv.font);
    std::memcpy(drv.font, data.data() + pos, size_t(count) * 8);
    size_t slash = hostFile.rfind('/');
    drv.name = slash == std::string::npos ? hostFile : hostFile.substr(slash + 1);
    *error = grOk;
    return true;
}

}  // namespace bgi
