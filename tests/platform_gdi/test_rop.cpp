// Raster operations: the 16 binary operations, one operation per pixel and
// primitive, and drawing twice in XOR or NOT-XOR mode giving back the picture.
#include <gtest/gtest.h>

#include <functional>

#include "gdi_test_util.h"

namespace {

// The operations by their names: P pen, D destination, 24-bit.
uint32_t by_name(int op, uint32_t P, uint32_t D) {
    const uint32_t M = 0xffffff;
    switch (op) {
    case R2_BLACK: return 0;
    case R2_NOTMERGEPEN: return ~(P | D) & M;
    case R2_MASKNOTPEN: return ~P & D & M;
    case R2_NOTCOPYPEN: return ~P & M;
    case R2_MASKPENNOT: return P & ~D & M;
    case R2_NOT: return ~D & M;
    case R2_XORPEN: return P ^ D;
    case R2_NOTMASKPEN: return ~(P & D) & M;
    case R2_MASKPEN: return P & D;
    case R2_NOTXORPEN: return ~(P ^ D) & M;
    case R2_NOP: return D;
    case R2_MERGENOTPEN: return (~P | D) & M;
    case R2_COPYPEN: return P;
    case R2_MERGEPENNOT: return (P | ~D) & M;
    case R2_MERGEPEN: return P | D;
    default: return M;  // R2_WHITE
    }
}

class Rop2 : public ::testing::TestWithParam<int> {};

TEST_P(Rop2, LinePixelFollowsTheOperation) {
    const int op = GetParam();
    const uint32_t P = 0x3c5aa5, D = 0x96f00f;
    Canvas cv(8, 4, layer::colorref_from_pixel(D));
    Tools t(cv.dc, CreatePen(PS_SOLID, 1, layer::colorref_from_pixel(P)), nullptr);
    EXPECT_EQ(SetROP2(cv.dc, op), R2_COPYPEN);
    MoveToEx(cv.dc, 1, 1, nullptr);
    LineTo(cv.dc, 5, 1);
    EXPECT_EQ(cv.at(2, 1), by_name(op, P, D));
    EXPECT_EQ(cv.at(5, 1), D);  // the last point is not drawn
    EXPECT_EQ(GetROP2(cv.dc), op);
}

// The same on whole spans: the inside of a brush-filled rectangle and the
// middle row of a 5-pixel pen's horizontal line, rows long enough to be
// written several pixels at a time and a remainder; each pixel once.
TEST_P(Rop2, FigurePixelsFollowTheOperation) {
    const int op = GetParam();
    const uint32_t P = 0x3c5aa5, B = 0xc3a51e, D = 0x96f00f;
    Canvas fill(40, 16, layer::colorref_from_pixel(D)), stroke(40, 16, layer::colorref_from_pixel(D));
    {
        Tools t(fill.dc, nullptr, CreateSolidBrush(layer::colorref_from_pixel(B)));
        SetROP2(fill.dc, op);
        Rectangle(fill.dc, 2, 2, 35, 13);
    }
    {
        Tools t(stroke.dc, CreatePen(PS_SOLID, 5, layer::colorref_from_pixel(P)), nullptr);
        SetROP2(stroke.dc, op);
        MoveToEx(stroke.dc, 3, 8, nullptr);
        LineTo(stroke.dc, 37, 8);
    }
    for (int y = 4; y <= 10; ++y)
        for (int x = 4; x <= 31; ++x) ASSERT_EQ(fill.at(x, y), by_name(op, B, D)) << x << "," << y;
    for (int x = 6; x <= 33; ++x) ASSERT_EQ(stroke.at(x, 8), by_name(op, P, D)) << x;
    EXPECT_EQ(fill.at(1, 1), D);
    EXPECT_EQ(stroke.at(20, 1), D);
}

INSTANTIATE_TEST_SUITE_P(All, Rop2, ::testing::Range(R2_BLACK, R2_WHITE + 1));

// Figures drawn twice in an involutive mode leave the picture as it was.
struct Figure {
    const char* name;
    int pen_width;  // 0: no pen
    bool brush;
    std::function<void(HDC)> draw;
};

const POINT kArrow[7] = {{90, 50}, {110, 50}, {70, 10}, {30, 50}, {50, 50}, {50, 90}, {90, 90}};
const POINT kZigzag[5] = {{3, 3}, {120, 40}, {10, 90}, {110, 95}, {60, 2}};

const Figure kFigures[] = {
    {"line", 1, false, [](HDC d) { MoveToEx(d, 3, 7, nullptr); LineTo(d, 117, 83); }},
    {"wide_line", 3, false, [](HDC d) { MoveToEx(d, 3, 7, nullptr); LineTo(d, 117, 83); }},
    {"rectangle", 1, true, [](HDC d) { Rectangle(d, 10, 10, 100, 80); }},
    {"rectangle_wide", 4, true, [](HDC d) { Rectangle(d, 10, 10, 100, 80); }},
    {"ellipse", 1, true, [](HDC d) { Ellipse(d, 7, 12, 113, 91); }},
    {"ellipse_wide", 2, true, [](HDC d) { Ellipse(d, 7, 12, 113, 91); }},
    {"polygon", 2, true, [](HDC d) { Polygon(d, kArrow, 7); }},
    {"polygon_thin", 1, true, [](HDC d) { Polygon(d, kArrow, 7); }},
    {"self_crossing", 3, true, [](HDC d) { Polygon(d, kZigzag, 5); }},
    {"polyline", 5, false, [](HDC d) { Polyline(d, kZigzag, 5); }},
    {"arc", 4, false, [](HDC d) { Arc(d, 20, 20, 100, 90, 100, 55, 20, 20); }},
    {"brush_only", 0, true, [](HDC d) { Ellipse(d, 7, 12, 113, 91); }},
};

class Involution : public ::testing::TestWithParam<std::tuple<Figure, int>> {};

TEST_P(Involution, DrawingTwiceRestores) {
    const Figure& f = std::get<0>(GetParam());
    const int mode = std::get<1>(GetParam());
    Canvas cv(128, 100);
    // A background with every kind of pixel: stripes of changing colours.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 128; ++x) cv.surf().row(y)[x] = (x * 2654435761u + y * 40503u) & 0xffffff;
    auto before = cv.surf().px;
    Tools t(cv.dc, f.pen_width ? CreatePen(PS_SOLID, f.pen_width, RGB(0, 0, 255)) : nullptr,
            f.brush ? CreateSolidBrush(RGB(255, 0, 0)) : nullptr);
    SetROP2(cv.dc, mode);
    f.draw(cv.dc);
    EXPECT_NE(cv.surf().px, before);
    f.draw(cv.dc);
    EXPECT_EQ(cv.surf().px, before);
}

INSTANTIATE_TEST_SUITE_P(Figures, Involution,
                         ::testing::Combine(::testing::ValuesIn(kFigures), ::testing::Values(R2_XORPEN, R2_NOTXORPEN)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == R2_XORPEN ? "_xor" : "_notxor");
                         });

TEST(OneOperation, PenOrBrushNeverBoth) {
    // XOR on black: a pixel is the pen (blue), the brush (red) or untouched;
    // both at once would show magenta.
    Canvas cv(128, 100);
    Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    SetROP2(cv.dc, R2_XORPEN);
    Polygon(cv.dc, kArrow, 7);
    Ellipse(cv.dc, 200, 200, 300, 300);  // off the surface
    EXPECT_EQ(cv.count(0xff00ff), 0u);
    EXPECT_GT(cv.count(0x0000ff), 0u);
    EXPECT_GT(cv.count(0xff0000), 0u);
}

TEST(OneOperation, IdentityRedrawOfGlide03Arrow) {
    // The arrow drawn normally on black, then XOR-drawn on the same pixels,
    // leaves black; this is how the motion erases its figure.
    Canvas cv(128, 100);
    Tools t(cv.dc, CreatePen(PS_SOLID, 2, RGB(0, 0, 255)), CreateSolidBrush(RGB(255, 0, 0)));
    Polygon(cv.dc, kArrow, 7);
    SetROP2(cv.dc, R2_XORPEN);
    Polygon(cv.dc, kArrow, 7);
    EXPECT_TRUE(cv.lit().empty());
}

}  // namespace
