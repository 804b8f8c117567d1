// The window values of one OpenGL scene viewer (compiled with its source;
// PROGRAM names it): class, style, brush, icon, position, size, WinMain's
// result and the exact title.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "frame.h"

namespace {

struct TitleCase {
    const char* program;
    const char* title;
};

const TitleCase titles[] = {
    {"lumen03", "Drumlin         OpenGL & API-functions     rotation  by  mouse  and  keyboard (arrows) "},
    {"lumen04", "Drumlin         OpenGL Double Buffering     rotation  by  mouse  and  keyboard (arrows) "},
    {"lumen10", "Drumlin        OpenGL Windows Application      Rotation  by  mouse  and  arrows,  Stop - SPACE "},
};

TEST(ViewerFrame, WindowValues) {
    const char* expected = nullptr;
    for (const TitleCase& t : titles)
        if (strcmp(t.program, PROGRAM) == 0) expected = t.title;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(mainFrame.title), expected);
    EXPECT_STREQ(mainFrame.className, "SurfClass");
    EXPECT_EQ(mainFrame.classStyle, 0u);
    EXPECT_TRUE(mainFrame.ownIcon);
    EXPECT_EQ(mainFrame.backgroundBrush, GRAY_BRUSH);
    EXPECT_EQ(mainFrame.menuName, nullptr);
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    EXPECT_EQ(mainFrame.x, 100);
    EXPECT_EQ(mainFrame.y, 50);
    EXPECT_EQ(mainFrame.width, 650);
    EXPECT_EQ(mainFrame.height, 500);
    EXPECT_FALSE(mainFrame.quitCode);   // WinMain returns 0 after the loop
    EXPECT_EQ(mainFrame.instance, nullptr);   // no instance handle kept in a global
}

}  // namespace
