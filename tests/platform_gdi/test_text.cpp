// Text: the journal line of every TextOutA, metrics that agree with what is
// drawn, alignment, background modes and font mapping.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gdi_test_util.h"

namespace {

// The journal file is opened at the first journal line, so its setting is
// made before any test runs.
const std::string kJournal = [] {
    // The process id keeps test processes that run side by side from sharing one journal.
    std::string p = "/tmp/gdi_text_journal_" + std::to_string(getpid()) + ".txt";
    // This runs while the namespace-scope variables are initialised, before main. The 1 replaces
    // any value inherited from the environment.
    setenv("LAYER_JOURNAL", p.c_str(), 1);
    return p;
}();

// Reads the whole journal afresh on each call, while the process may still be adding to it, so a
// line is seen only once it has been written out to the file. A file that cannot be opened gives
// an empty list.
std::vector<std::string> journal_lines() {
    std::ifstream f(kJournal);
    std::vector<std::string> v;
    for (std::string l; std::getline(f, l);) v.push_back(l);
    return v;
}

TEST(TextJournal, OneLinePerTextOut) {
    Canvas cv(300, 60);
    SetTextColor(cv.dc, RGB(230, 230, 220));
    SetBkColor(cv.dc, RGB(0, 0, 0));
    // Row 100 is below the 60-row canvas: the journal line is expected even when no pixel of the
    // text can show.
    TextOutA(cv.dc, 225, 100, " P r e s s   a n y   k e y ", 27);
    SetBkMode(cv.dc, TRANSPARENT);
    SetTextColor(cv.dc, RGB(0, 0, 128));
    // Only the first 9 bytes, "fi =   30", may reach the journal.
    TextOutA(cv.dc, 245, 50, "fi =   30 and more", 9);  // length honoured
    auto lines = journal_lines();
    ASSERT_GE(lines.size(), 2u);
    // Searched for rather than indexed, since other tests in the same process also draw text.
    // Colours are written red first, so (230, 230, 220) reads e6e6dc.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "text x=225 y=100 fg=e6e6dc bg=000000 mode=opaque \" P r e s s   a n y   k e y \""),
              lines.end());
    // The background colour set earlier is still reported, though transparent mode does not paint
    // it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "text x=245 y=50 fg=000080 bg=000000 mode=transparent \"fi =   30\""),
              lines.end());
}

// Each call checks the value left by the one before it, so the order of these lines matters. The
// first call of each setter checks the default of a new DC.
TEST(TextColours, SettersReturnThePreviousValue) {
    Canvas cv(4, 4);
    EXPECT_EQ(SetTextColor(cv.dc, RGB(1, 2, 3)), RGB(0, 0, 0));      // default black text
    EXPECT_EQ(SetTextColor(cv.dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(cv.dc, RGB(7, 8, 9)), RGB(255, 255, 255));  // default white background
    EXPECT_EQ(SetBkMode(cv.dc, TRANSPARENT), OPAQUE);                // default opaque
    EXPECT_EQ(SetBkMode(cv.dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextAlign(cv.dc, TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
}

// No font is selected here, so these are the metrics of the DC's default font.
TEST(SystemFont, CellSixteenAverageSeven) {
    Canvas cv(4, 4);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(cv.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_GE(tm.tmAveCharWidth, 6);
    EXPECT_LE(tm.tmAveCharWidth, 8);
    EXPECT_GE(tm.tmWeight, FW_BOLD);
}

TEST(Extent, AddsUpAndMatchesTheDrawing) {
    Canvas cv(400, 40, RGB(0, 0, 0));
    SIZE a, b, ab;
    GetTextExtentPoint32A(cv.dc, "Press", 5, &a);
    GetTextExtentPoint32A(cv.dc, " key", 4, &b);
    GetTextExtentPoint32A(cv.dc, "Press key", 9, &ab);
    // The width of a string is the sum of its parts, so nothing may be added or taken away where
    // "Press" meets " key".
    EXPECT_EQ(ab.cx, a.cx + b.cx);
    EXPECT_EQ(ab.cy, 16);
    SIZE i3, w3;
    GetTextExtentPoint32A(cv.dc, "iii", 3, &i3);
    GetTextExtentPoint32A(cv.dc, "WWW", 3, &w3);
    // The default font is proportional, so narrow letters have to measure less than wide ones.
    EXPECT_LT(i3.cx, w3.cx);
    // Opaque text fills exactly its cell: extent wide, cell high.
    SetBkColor(cv.dc, RGB(0, 0, 255));
    SetTextColor(cv.dc, RGB(255, 255, 255));
    TextOutA(cv.dc, 10, 5, "Press key", 9);
    size_t bg = cv.count(0x0000ff), fg = cv.count(0xffffff);
    // Each pixel of the cell has to be exactly one of the two colours. Smoothed glyph edges would
    // give blended colours and make the sum fall short.
    EXPECT_EQ(bg + fg, static_cast<size_t>(ab.cx) * 16u);
    EXPECT_GT(fg, 20u);
    // Both colours differ from the black canvas, so the lit pixels are the whole cell: rows 5 to 5
    // + 16 - 1 = 20.
    for (auto [x, y] : cv.lit()) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 10 + ab.cx);
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 21);
    }
}

TEST(Background, TransparentLeavesTheBackground) {
    Canvas cv(200, 40, RGB(10, 20, 30));
    SetBkMode(cv.dc, TRANSPARENT);
    SetTextColor(cv.dc, RGB(255, 255, 0));
    TextOutA(cv.dc, 5, 5, "Hello", 5);
    // The text colour and the untouched canvas colour, 0x0a141e for (10, 20, 30), have to account
    // for all 8000 pixels; a painted background or a blended edge would lower the sum.
    EXPECT_EQ(cv.count(0xffff00) + cv.count(0x0a141e), 200u * 40u);
    EXPECT_GT(cv.count(0xffff00), 10u);
}

// The cell box of a text under each alignment, found from its opaque
// background: horizontal TA_LEFT/CENTER/RIGHT against the extent, vertical
// TA_TOP/BOTTOM/BASELINE against the cell height and ascent.
struct AlignCase {
    const char* name;
    UINT align;
};
const AlignCase kAlign[] = {
    {"left_top", TA_LEFT | TA_TOP},        {"right_top", TA_RIGHT | TA_TOP},
    {"center_top", TA_CENTER | TA_TOP},    {"left_bottom", TA_LEFT | TA_BOTTOM},
    {"left_baseline", TA_LEFT | TA_BASELINE}, {"right_baseline", TA_RIGHT | TA_BASELINE},
};

class Align : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Align, CellPlacedAroundThePoint) {
    const AlignCase& c = GetParam();
    Canvas cv(300, 100, RGB(0, 0, 0));
    SetBkColor(cv.dc, RGB(0, 0, 255));
    SetTextColor(cv.dc, RGB(0, 0, 255));  // the whole cell in one colour
    // Alignment is DC state read when the text is drawn, so it is set before TextOutA.
    SetTextAlign(cv.dc, c.align);
    SIZE ext;
    GetTextExtentPoint32A(cv.dc, "Align me", 8, &ext);
    TEXTMETRICA tm;
    GetTextMetricsA(cv.dc, &tm);
    TextOutA(cv.dc, 150, 50, "Align me", 8);
    // TA_CENTER contains the TA_RIGHT bit, so the full centre value has to be tested first or
    // centred text would be taken as right-aligned. An odd extent rounds down: a width of 51 would
    // start at 150 - 25 = 125.
    int left = (c.align & TA_CENTER) == TA_CENTER ? 150 - ext.cx / 2 : (c.align & TA_RIGHT) ? 150 - ext.cx : 150;
    // TA_BASELINE likewise contains the TA_BOTTOM bit. With a 16-high cell, bottom alignment puts
    // the top at 50 - 16 = 34, and the cell ends at row 49, just above the point.
    int top = (c.align & TA_BASELINE) == TA_BASELINE ? 50 - tm.tmAscent : (c.align & TA_BOTTOM) ? 50 - tm.tmHeight : 50;
    // Two opposite corners are painted and the pixels just past the edges are black, which fixes
    // the cell's place; the count below fixes its area.
    EXPECT_EQ(cv.at(left, top), 0x0000ffu);
    EXPECT_EQ(cv.at(left + ext.cx - 1, top + tm.tmHeight - 1), 0x0000ffu);
    EXPECT_EQ(cv.at(left - 1, top), 0u);
    EXPECT_EQ(cv.at(left, top - 1), 0u);
    EXPECT_EQ(cv.at(left + ext.cx, top), 0u);
    EXPECT_EQ(cv.at(left, top + tm.tmHeight), 0u);
    EXPECT_EQ(cv.count(0x0000ff), static_cast<size_t>(ext.cx * tm.tmHeight));
}

INSTANTIATE_TEST_SUITE_P(Modes, Align, ::testing::ValuesIn(kAlign),
                         [](const auto& info) { return std::string(info.param.name); });

// Makes a font from face, height and weight, leaving the other fields zero for the mapper to
// choose. The caller deletes the result.
HFONT font(const char* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // Copying at most LF_FACESIZE - 1 bytes into the zeroed field keeps the final terminator, even
    // for a name that is too long.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

// Measures s with f selected and then puts the old font back, so the caller can delete f straight
// afterwards. Metrics are read only when tm is given, and that has to happen before the old font
// returns.
SIZE extent(HDC dc, HFONT f, const char* s, TEXTMETRICA* tm = nullptr) {
    HGDIOBJ old = SelectObject(dc, f);
    SIZE sz{};
    GetTextExtentPoint32A(dc, s, static_cast<int>(std::strlen(s)), &sz);
    if (tm) GetTextMetricsA(dc, tm);
    SelectObject(dc, old);
    return sz;
}

TEST(Fonts, HeightsCellOrCharacter) {
    Canvas cv(4, 4);
    // Positive: the cell height; negative: the character height, the cell
    // being that plus the internal leading.
    HFONT cell = font("Courier New", 35, FW_BOLD), chr = font("Arial", -20);
    TEXTMETRICA t1, t2;
    extent(cv.dc, cell, "x", &t1);
    extent(cv.dc, chr, "x", &t2);
    EXPECT_EQ(t1.tmHeight, 35);
    EXPECT_EQ(t2.tmHeight - t2.tmInternalLeading, 20);
    DeleteObject(cell);
    DeleteObject(chr);
}

TEST(Fonts, WindowsFacesAreTheMetricCompatibleOnes) {
    Canvas cv(4, 4);
    const char* s = "N O  S M O K I N G";
    struct Pair {
        const char* windows;
        const char* debian;
    };
    const Pair pairs[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                          {"Courier New", "Liberation Mono"}};
    for (const Pair& p : pairs) {
        // Height and weight are the same in both, so a difference in width can come only from the
        // face.
        HFONT a = font(p.windows, -24, FW_BOLD), b = font(p.debian, -24, FW_BOLD);
        EXPECT_EQ(extent(cv.dc, a, s).cx, extent(cv.dc, b, s).cx) << p.windows;
        DeleteObject(a);
        DeleteObject(b);
    }
    // Courier New is fixed pitch: every character has the same advance.
    HFONT c = font("Courier New", -24);
    EXPECT_EQ(extent(cv.dc, c, "iiii").cx, extent(cv.dc, c, "WWWW").cx);
    DeleteObject(c);
}

TEST(Fonts, UnknownFaceStillDraws) {
    Canvas cv(200, 50);
    // No alias is expected for this spelling; the mapper has to fall back to some usable font.
    HFONT f = font("Ariel", -18);
    EXPECT_GT(extent(cv.dc, f, "Hello").cx, 0);
    HGDIOBJ old = SelectObject(cv.dc, f);
    SetBkMode(cv.dc, TRANSPARENT);
    SetTextColor(cv.dc, RGB(255, 255, 255));
    TextOutA(cv.dc, 5, 5, "Hello", 5);
    EXPECT_GT(cv.count(0xffffff), 10u);
    // The font has to leave the DC before it is deleted.
    SelectObject(cv.dc, old);
    DeleteObject(f);
}

TEST(Encoding, Utf8WhenValidElseWindows1252) {
    Canvas cv(4, 4);
    SIZE utf, cp, e;
    // "é" as UTF-8 (two bytes) and as Windows-1252 (one byte) is one character.
    GetTextExtentPoint32A(cv.dc, "\xc3\xa9", 2, &utf);
    // The lengths are in bytes. A lone 0xe9 starts a UTF-8 sequence that never finishes, so the
    // string is invalid as UTF-8 and is read as Windows-1252.
    GetTextExtentPoint32A(cv.dc, "\xe9", 1, &cp);
    EXPECT_EQ(utf.cx, cp.cx);
    // 0x80 is the euro sign in Windows-1252; "\xe2\x82\xac" the same in UTF-8.
    GetTextExtentPoint32A(cv.dc, "\x80", 1, &e);
    SIZE e8;
    GetTextExtentPoint32A(cv.dc, "\xe2\x82\xac", 3, &e8);
    EXPECT_EQ(e.cx, e8.cx);
    EXPECT_GT(e.cx, 0);
}

TEST(Hooks, Utf8TextOntoASurfaceInsideItsClip) {
    layer::Surface s;
    s.resize(200, 30, false);
    // A null font gives the same 16-pixel height as the default font of a DC.
    SIZE sz = layer::text_extent_utf8(nullptr, "Файл");
    EXPECT_GT(sz.cx, 0);
    EXPECT_EQ(sz.cy, 16);
    // The clip ends at column 20, well before the end of this text, so any pixel counted in out
    // has escaped it.
    layer::draw_text_utf8(&s, RECT{0, 0, 20, 30}, 2, 2, nullptr, "Файл Правка", 0xffffff);
    size_t in = 0, out = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            if (s.row(y)[x]) ++(x < 20 ? in : out);
    // Checked along with out, since a call that drew nothing would also leave out at 0.
    EXPECT_GT(in, 0u);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(layer::font_metrics(nullptr).tmHeight, 16);
}

}  // namespace

namespace {

TEST(TextPosition, UpdateCpAdvancesByTheExtent) {
    Canvas cv(300, 40);
    // From here on TextOutA starts at the current position and moves it on by the width of the
    // text.
    SetTextAlign(cv.dc, TA_UPDATECP);
    MoveToEx(cv.dc, 10, 5, nullptr);
    SIZE a;
    GetTextExtentPoint32A(cv.dc, "abc", 3, &a);
    TextOutA(cv.dc, 200, 30, "abc", 3);  // the given point is not used
    POINT p;
    // MoveToEx hands back the position it replaces, which is how the advance is read; the move to
    // (0, 0) itself does not matter.
    MoveToEx(cv.dc, 0, 0, &p);
    EXPECT_EQ(p.x, 10 + a.cx);
    EXPECT_EQ(p.y, 5);
    // The cell starts at y = 5 and is 16 high, so it ends at row 20. Text drawn at the passed y =
    // 30 would fail here.
    for (auto [x, y] : cv.lit()) EXPECT_LT(y, 21);
}

}  // namespace
