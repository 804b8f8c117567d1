// Objects and DCs: stock objects, selection, deletion and the live counts.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

namespace {

// Every canvas starts as RGB(1, 2, 3), a colour none of the five stock brushes has, so a fill that
// did nothing cannot pass. The second half pairs stock pens and brushes in Rectangle to tell the
// outline from the interior.
TEST(Stock, ColoursAndStyles) {
    struct Case {
        int id;
        uint32_t colour;
    };
    const Case brushes[] = {{WHITE_BRUSH, 0xffffff}, {LTGRAY_BRUSH, 0xc0c0c0}, {GRAY_BRUSH, 0x808080},
                            {DKGRAY_BRUSH, 0x404040}, {BLACK_BRUSH, 0x000000}};
    for (const Case& c : brushes) {
        Canvas cv(4, 4, RGB(1, 2, 3));
        RECT r{0, 0, 4, 4};
        FillRect(cv.dc, &r, static_cast<HBRUSH>(GetStockObject(c.id)));
        EXPECT_EQ(cv.at(2, 2), c.colour) << c.id;
    }
    Canvas cv(8, 8, RGB(1, 2, 3));
    RECT r{0, 0, 8, 8};
    FillRect(cv.dc, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    // RGB() keeps red in its low byte, while at() gives red in the high byte, so RGB(1, 2, 3)
    // reads back as 0x010203. The null brush leaves it as it was.
    EXPECT_EQ(cv.at(2, 2), 0x010203u);
    SelectObject(cv.dc, GetStockObject(WHITE_PEN));
    SelectObject(cv.dc, GetStockObject(NULL_BRUSH));
    Rectangle(cv.dc, 0, 0, 8, 8);
    EXPECT_EQ(cv.at(0, 0), 0xffffffu);
    EXPECT_EQ(cv.at(3, 3), 0x010203u);
    // The corner is still white from the previous outline. With no pen to cover it, the black
    // brush must reach (0, 0) itself.
    SelectObject(cv.dc, GetStockObject(NULL_PEN));
    SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
    Rectangle(cv.dc, 0, 0, 8, 8);
    EXPECT_EQ(cv.at(0, 0), 0u);
    EXPECT_NE(GetStockObject(SYSTEM_FONT), nullptr);
    EXPECT_NE(GetStockObject(DEFAULT_GUI_FONT), nullptr);
    EXPECT_EQ(GetStockObject(9), nullptr);  // no such stock object
}

// The right and bottom edges of Rectangle are exclusive: 1, 1, 9, 9 covers pixels 1 to 8, so (9,
// 9) keeps the background.
TEST(Defaults, NewDcBlackPenWhiteBrush) {
    Canvas cv(10, 10, RGB(9, 9, 9));
    Rectangle(cv.dc, 1, 1, 9, 9);
    EXPECT_EQ(cv.at(1, 1), 0u);           // black 1-pixel pen
    EXPECT_EQ(cv.at(2, 2), 0xffffffu);    // white brush
    EXPECT_EQ(cv.at(9, 9), 0x090909u);
    EXPECT_EQ(GetBkMode(cv.dc), OPAQUE);
    EXPECT_EQ(GetROP2(cv.dc), R2_COPYPEN);
}

TEST(Select, ReturnsWhatItReplaces) {
    Canvas cv(4, 4);
    HPEN p = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    HGDIOBJ old = SelectObject(cv.dc, p);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Putting the old pen back hands p out again and leaves it unselected before it is deleted.
    // After that p is used just as a stale handle value, which both calls must refuse.
    EXPECT_EQ(SelectObject(cv.dc, old), p);
    EXPECT_TRUE(DeleteObject(p));
    EXPECT_FALSE(DeleteObject(p));  // already gone
    EXPECT_EQ(SelectObject(cv.dc, p), nullptr);
}

TEST(Counts, BackToZeroAfterManyFrames) {
    // Counts are compared with a baseline, not with zero, so objects that already exist do not
    // matter. One object leaked per frame would leave the total 200 too high.
    const int objects = layer::live_gdi_objects(), dcs = layer::live_dcs();
    for (int frame = 0; frame < 200; ++frame) {
        // One off-screen frame as the motion programs make it.
        HDC screen = CreateCompatibleDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, 64, 48);
        HGDIOBJ ob = SelectObject(mem, bmp);
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
        HBRUSH br = CreateSolidBrush(RGB(0, 200, 0));
        HRGN rg = CreateRectRgn(0, 0, 10, 10);
        LOGFONTA lf{};
        lf.lfHeight = 35;
        HFONT f = CreateFontIndirectA(&lf);
        HGDIOBJ op = SelectObject(mem, pen), obr = SelectObject(mem, br), of = SelectObject(mem, f);
        // The five are the bitmap, pen, brush, region and font; the two DCs have a count of their
        // own.
        EXPECT_EQ(layer::live_gdi_objects(), objects + 5);
        EXPECT_EQ(layer::live_dcs(), dcs + 2);
        Ellipse(mem, 5, 5, 40, 40);
        SelectClipRgn(mem, rg);
        TextOutA(mem, 0, 0, "x", 1);
        BitBlt(screen, 0, 0, 64, 48, mem, 0, 0, SRCCOPY);
        // The previous objects go back in first, so that nothing created here is still selected
        // when it is deleted.
        SelectObject(mem, op);
        SelectObject(mem, obr);
        SelectObject(mem, of);
        SelectObject(mem, ob);
        DeleteObject(pen);
        DeleteObject(br);
        DeleteObject(f);
        DeleteObject(rg);
        DeleteObject(bmp);
        DeleteDC(mem);
        DeleteDC(screen);
    }
    EXPECT_EQ(layer::live_gdi_objects(), objects);
    EXPECT_EQ(layer::live_dcs(), dcs);
}

TEST(Counts, StockAndNullDeletionsFailHarmlessly) {
    const int objects = layer::live_gdi_objects();
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    EXPECT_FALSE(DeleteObject(nullptr));
    int junk = 0;
    // A valid address that is not a GDI object must be refused and leave the count alone.
    EXPECT_FALSE(DeleteObject(&junk));
    EXPECT_FALSE(DeleteDC(nullptr));
    EXPECT_EQ(layer::live_gdi_objects(), objects);
    // The stock brush still works.
    Canvas cv(2, 2);
    RECT r{0, 0, 2, 2};
    FillRect(cv.dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(cv.at(0, 0), 0xffffffu);
}

TEST(Counts, DeleteDcWithBitmapStillSelected) {
    const int objects = layer::live_gdi_objects(), dcs = layer::live_dcs();
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(mem, 16, 16);
    SelectObject(mem, bmp);
    // Deleting the DC releases its hold on the bitmap but does not delete it; the caller still
    // owns bmp.
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_EQ(layer::live_dcs(), dcs);
    // The bitmap lives on and can go into another DC, then be deleted.
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
    HDC other = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(other, bmp);
    // A bitmap can be selected into one DC at a time, so a non-null result shows that the deleted
    // DC no longer holds it.
    EXPECT_NE(old, nullptr);
    SelectObject(other, old);
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(layer::live_gdi_objects(), objects);
}

TEST(Counts, ObjectDeletedWhileSelectedIsFreedLater) {
    const int objects = layer::live_gdi_objects();
    Canvas cv(8, 8);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(cv.dc, b);
    EXPECT_TRUE(DeleteObject(b));
    // The baseline predates the canvas: its bitmap and the brush add 2, and the deletion takes 1
    // off at once, although the DC can still paint with the brush.
    EXPECT_EQ(layer::live_gdi_objects(), objects + 2 - 1);  // the canvas bitmap stays
    Rectangle(cv.dc, 0, 0, 8, 8);  // still draws with it
    EXPECT_EQ(cv.at(3, 3), 0xff0000u);
    SelectObject(cv.dc, old);
}

TEST(SaveRestore, StateComesBack) {
    Canvas cv(8, 8);
    HPEN p = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    int level = SaveDC(cv.dc);
    EXPECT_EQ(level, 1);
    HGDIOBJ old = SelectObject(cv.dc, p);
    SetROP2(cv.dc, R2_XORPEN);
    SetTextColor(cv.dc, RGB(1, 1, 1));
    // -1 means the most recent save. It undoes the pen, raster mode and text colour together and
    // uses up level 1, which is why restoring level 1 fails below.
    EXPECT_TRUE(RestoreDC(cv.dc, -1));
    EXPECT_EQ(GetROP2(cv.dc), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(cv.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetCurrentObject(cv.dc, OBJ_PEN), old);
    EXPECT_FALSE(RestoreDC(cv.dc, 1));
    EXPECT_TRUE(DeleteObject(p));
}

TEST(DeviceCaps, Basics) {
    Canvas cv(30, 20);
    EXPECT_EQ(GetDeviceCaps(cv.dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(cv.dc, PLANES), 1);
    // The resolution follows the 30 x 20 canvas; unequal sides would expose a swapped width and
    // height.
    EXPECT_EQ(GetDeviceCaps(cv.dc, HORZRES), 30);
    EXPECT_EQ(GetDeviceCaps(cv.dc, VERTRES), 20);
    EXPECT_EQ(GetDeviceCaps(cv.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetObjectType(cv.dc), static_cast<DWORD>(OBJ_MEMDC));
}

}  // namespace

namespace {

TEST(Pixels, SetAndGetThroughTheClip) {
    Canvas cv(10, 10);
    EXPECT_EQ(SetPixel(cv.dc, 3, 4, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(cv.dc, 3, 4), RGB(10, 20, 30));
    EXPECT_EQ(cv.at(3, 4), 0x0a141eu);
    EXPECT_EQ(SetPixel(cv.dc, 10, 4, RGB(1, 1, 1)), CLR_INVALID);  // outside
    EXPECT_EQ(GetPixel(cv.dc, -1, 0), CLR_INVALID);
    HRGN r = CreateRectRgn(0, 0, 2, 2);
    SelectClipRgn(cv.dc, r);
    // The DC clips with its own copy of the region, so the handle can be deleted while the clip
    // stays in force. Pixel (3, 4) lies outside the 2 x 2 clip and keeps its earlier colour.
    DeleteObject(r);
    EXPECT_EQ(SetPixel(cv.dc, 3, 4, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(cv.at(3, 4), 0x0a141eu);
    // SetPixel ignores the raster operation.
    SetROP2(cv.dc, R2_XORPEN);
    SetPixel(cv.dc, 1, 1, RGB(255, 0, 0));
    EXPECT_EQ(cv.at(1, 1), 0xff0000u);
}

TEST(Pens, NullPenDrawsNoLine) {
    Canvas cv(10, 10);
    SelectObject(cv.dc, GetStockObject(NULL_PEN));
    MoveToEx(cv.dc, 0, 0, nullptr);
    LineTo(cv.dc, 9, 9);
    EXPECT_TRUE(cv.lit().empty());
    POINT p;
    // MoveToEx returns the position it replaces, which makes it a way to read where LineTo ended.
    MoveToEx(cv.dc, 0, 0, &p);
    EXPECT_EQ(p.x, 9);  // the position still moves
    SelectObject(cv.dc, GetStockObject(BLACK_PEN));
}

}  // namespace
