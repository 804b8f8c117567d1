// gen_pictures - paints every picture the bitmap programs use.
//
//   gen_pictures RESDIR BINDIR
//
// RESDIR receives the pictures linked into the programs: ship.bmp (640x480,
// 24 bits, a ship under full sail), field.bmp (640x480, 24 bits, fields under
// a cloudy sky) and ship10.bmp .. ship59.bmp (640x480, 4 bits, each with its
// own 16 colours: the ship turning in fifty steps).  BINDIR, the programs'
// working folder, receives BMP/Ship10.bmp .. BMP/Ship59.bmp (the same fifty
// views as files), ship_16.bmp and field_16.bmp (the ship and the field in 16
// colours for the DOS programs, whose colour indices 3, 8, 12, 14 and 15 keep
// the colours of the pseudo-window, the figures and the wagon).
//
// The output depends on nothing but this source: same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "scenes.h"

using namespace pic;

namespace {

const double kPi = 3.14159265358979323846;
const int W = 640, H = 480, SS = 2;

// The default colours of the DOS display for the indices the DOS programs
// draw with.
V3 dos_palette[16];
void init_dos_palette() {
    dos_palette[3] = rgb(0, 170, 170);
    dos_palette[8] = rgb(85, 85, 85);
    dos_palette[12] = rgb(255, 85, 85);
    dos_palette[14] = rgb(255, 255, 85);
    dos_palette[15] = rgb(255, 255, 255);
}

ShipView sailing_view() {
    ShipView v;
    v.camera = v3(-6, -132, 9);
    v.target = v3(2, 0, 15);
    v.focal = 1010;
    v.heading = -0.55;   // bow to the right, turned towards the viewer
    return v;
}

ShipView periscope_view(int i) {
    ShipView v;
    v.camera = v3(0, -175, 3.5);
    v.target = v3(0, 0, 13.5);
    v.focal = 1000;
    v.heading = -2 * kPi * i / 50;   // a whole turn in fifty views
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_pictures RESDIR BINDIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::string res = argv[1], bin = argv[2];
    std::error_code ec;
    fs::create_directories(res, ec);
    fs::create_directories(fs::path(bin) / "BMP", ec);
    init_dos_palette();
    bool ok = true;

    Image ship = sea_picture(sea_background(W, H, SS, sailing_view()), SS, sailing_view());
    ok = write_bmp24(res + "/ship.bmp", ship) && ok;
    ok = write_bmp4(bin + "/ship_16.bmp", reduce16(ship, dos_palette, 1u << 3 | 1u << 12 | 1u << 14 | 1u << 15, 0)) && ok;

    Image field = field_picture(W, H, SS, 176);
    ok = write_bmp24(res + "/field.bmp", field) && ok;
    // The DOS screen is 350 rows high: the middle of the field, horizon included.
    Image dosfield = crop_rows(field, 40, 350);
    ok = write_bmp4(bin + "/field_16.bmp",
                    reduce16(dosfield, dos_palette, 1u << 3 | 1u << 8 | 1u << 12 | 1u << 14 | 1u << 15, 1u << 0)) &&
         ok;

    Image sea = sea_background(W, H, SS, periscope_view(0));
    for (int i = 0; i < 50; ++i) {
        Indexed view = reduce16(sea_picture(sea, SS, periscope_view(i)), nullptr, 0, 0);
        std::string n = std::to_string(i + 10);
        ok = write_bmp4(res + "/ship" + n + ".bmp", view) && ok;
        ok = write_bmp4(bin + "/BMP/Ship" + n + ".bmp", view) && ok;
    }
    return ok ? 0 : 1;
}
