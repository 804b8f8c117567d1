// The window values of one surface viewer (compiled with its source; PROGRAM
// names it): class, style, brush, icon, position, size, WinMain's result and
// the exact title.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "frame.h"
#include "surfview.h"

namespace {

struct TitleCase {
    const char* program;
    const char* title;
};

// "Drumlin", 9 blanks, the caption, 4 blanks (5 after the elementary
// captions), "rotation  by  mouse  and  keyboard (arrows) " with its trailing blank.
const TitleCase titles[] = {
    {"patch01", "Drumlin         Spherical Surface Element    rotation  by  mouse  and  keyboard (arrows) "},
    {"patch02", "Drumlin         Elementary Surface Bezier     rotation  by  mouse  and  keyboard (arrows) "},
    {"patch03", "Drumlin         Composite Surface Bezier    rotation  by  mouse  and  keyboard (arrows) "},
    {"patch04", "Drumlin         Elementary B-spline Surface     rotation  by  mouse  and  keyboard (arrows) "},
    {"patch05", "Drumlin         Composite B-spline Surface    rotation  by  mouse  and  keyboard (arrows) "},
    {"patch06", "Drumlin         Composite B-spline Surface    rotation  by  mouse  and  keyboard (arrows) "},
};

TEST(SurfaceFrame, WindowValues) {
    EXPECT_STREQ(mainFrame.className, "SurfClass");
    EXPECT_EQ(mainFrame.classStyle, 0u);
    EXPECT_TRUE(mainFrame.ownIcon);
    EXPECT_EQ(mainFrame.backgroundBrush, GRAY_BRUSH);
    EXPECT_EQ(mainFrame.menuName, nullptr);
    EXPECT_EQ(mainFrame.windowProc, &MainWindowProc);
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(mainFrame.x, 100);
    EXPECT_EQ(mainFrame.y, 50);
    EXPECT_EQ(mainFrame.width, 650);
    EXPECT_EQ(mainFrame.height, 500);
    EXPECT_FALSE(mainFrame.quitCode);   // WinMain returns 0 after the loop
    EXPECT_EQ(mainFrame.instance, nullptr);   // no instance handle kept in a global
    EXPECT_NE(surfaceScene.DrawSurface, nullptr);
}

TEST(SurfaceFrame, Title) {
    const char* expected = nullptr;
    for (const TitleCase& t : titles)
        if (strcmp(t.program, PROGRAM) == 0) expected = t.title;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(mainFrame.title), expected);
}

}  // namespace
