// The window values of one curve viewer (compiled with its source; PROGRAM
// names it): class, style, brush, icon, position, size, WinMain's result, the
// exact title and where its axes start.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "frame.h"
#include "lineview.h"

namespace {

struct TitleCase {
    const char* program;
    const char* title;
    double axisBack;   // x and y axes start at -Xa / axisBack
};

// "Drumlin", 11 blanks, the caption, 5 blanks, "rotation  by  mouse  and
// keyboard (arrows)"; the Bezier captions have 10 blanks after "SplineLine,"
// and 2 after "T - tangent vector,".
const TitleCase titles[] = {
    {"strand01", "Drumlin           Interpolation Line     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand02", "Drumlin           Elementary Hermit Curve     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand03", "Drumlin           Compound Hermit Curve     rotation  by  mouse  and  keyboard (arrows)", 1},
    {"strand04", "Drumlin           Elementary Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)", 3},
    {"strand05", "Drumlin           Compound Bezie SplineLine,          T - tangent vector,  K - curvature vector     rotation  by  mouse  and  keyboard (arrows)", 3},
};

TEST(CurveFrame, WindowValues) {
    EXPECT_STREQ(mainFrame.className, "LineClass");
    EXPECT_EQ(mainFrame.classStyle, (UINT)(CS_HREDRAW | CS_VREDRAW));
    EXPECT_FALSE(mainFrame.ownIcon);   // the system's application icon
    EXPECT_EQ(mainFrame.backgroundBrush, LTGRAY_BRUSH);
    EXPECT_EQ(mainFrame.menuName, nullptr);
    EXPECT_EQ(mainFrame.windowProc, &MainWindowProc);
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(mainFrame.x, 100);
    EXPECT_EQ(mainFrame.y, 50);
    EXPECT_EQ(mainFrame.width, 650);
    EXPECT_EQ(mainFrame.height, 500);
    EXPECT_TRUE(mainFrame.quitCode);   // WinMain returns the quit message's code
    EXPECT_EQ(mainFrame.instance, nullptr);   // no instance handle kept in a global
    EXPECT_NE(lineScene.DrawPicture, nullptr);
}

TEST(CurveFrame, TitleAndAxes) {
    const TitleCase* expected = nullptr;
    for (const TitleCase& t : titles)
        if (strcmp(t.program, PROGRAM) == 0) expected = &t;
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(std::string(mainFrame.title), expected->title);
    EXPECT_EQ(lineScene.axisBack, expected->axisBack);
}

}  // namespace
