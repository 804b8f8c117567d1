// The frame values and the set-up of one program, compiled with the program's
// own sources (PROGRAM names it): class, styles, brush, icon, menu name,
// position and size, WinMain's result, the exact title, and what its
// Move_OnCreate leaves in the globals.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "arrow.h"
#include "frame.h"

namespace {

struct TitleCase {
    const char* program;
    const char* title;
};

// "Drumlin" and two blanks open every motion title; trailing blanks count.
const TitleCase titles[] = {
    {"glide01", "Drumlin  Move, dont remove old figure "},
    {"glide02", "Drumlin  Move, remove old figure by background color drawing"},
    {"glide03", "Drumlin  Move, remove old figure by XOR mode "},
    {"glide04", "Drumlin  Move, drawing in memory "},
    {"glide05", "Drumlin  Move, drawing in memory "},
    {"glide06", "Drumlin  Move, drawing in memory    Sea   and   Ship"},
};

bool Is(const char* name) { return strcmp(PROGRAM, name) == 0; }

TEST(Frame, Title) {
    const char* expected = nullptr;
    for (const TitleCase& t : titles)
        if (Is(t.program)) expected = t.title;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(mainFrame.title), expected);
}

TEST(Frame, WindowValues) {
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(mainFrame.x, CW_USEDEFAULT);
    EXPECT_EQ(mainFrame.y, CW_USEDEFAULT);
    EXPECT_EQ(mainFrame.width, CW_USEDEFAULT);
    EXPECT_EQ(mainFrame.height, CW_USEDEFAULT);
    EXPECT_EQ(mainFrame.backgroundBrush, GRAY_BRUSH);
    EXPECT_STREQ(mainFrame.className, "Movement");
    EXPECT_EQ(mainFrame.classStyle, (UINT)(CS_HREDRAW | CS_VREDRAW));
    EXPECT_FALSE(mainFrame.ownIcon);
    EXPECT_STREQ(mainFrame.menuName, "APP_MENU");
    EXPECT_EQ(mainFrame.windowProc, &MainWindowProc);
    EXPECT_TRUE(mainFrame.quitCode);    // WinMain returns the quit code
    EXPECT_EQ(mainFrame.instance, nullptr);   // no instance handle kept in a global
}

#ifdef MOTION_PROGRAM
TEST(Frame, SetUp) {
    timerStopped = 0;
    Move_OnCreate();
    EXPECT_EQ(timerStopped, 1);   // every motion program starts still
    EXPECT_EQ(xLeft, -10.0);
    EXPECT_EQ(xRight, 10.0);
    EXPECT_EQ(yBottom, -6.0);
    EXPECT_EQ(yTop, 6.0);
    EXPECT_EQ(nLeft, 50);
    EXPECT_EQ(mTop, 50);
    if (Is("glide06")) {
        EXPECT_EQ(timerDelay, 70);
        EXPECT_EQ(nRight, 650);
        EXPECT_EQ(mBottom, 400);
        return;
    }
    EXPECT_EQ(timerDelay, 50);
    EXPECT_EQ(nRight, 550);
    EXPECT_EQ(mBottom, 350);
    EXPECT_EQ(fiA, 3.14 / 70);
    EXPECT_EQ(fiA, 0.04485714285714286);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(PtA0[i].x, ArrowModel[i].x);
        EXPECT_EQ(PtA0[i].y, ArrowModel[i].y);
    }
    bool five = Is("glide05");
    EXPECT_EQ(kxA, five ? 0.997 : 0.995);
    EXPECT_EQ(kyA, five ? 0.997 : 0.995);
    EXPECT_EQ(dtA0, five ? 0.04 : 0.1);
}
#endif

}  // namespace
