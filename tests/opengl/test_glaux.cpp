// The auxiliary library in process: the window's client size and title, the
// toolkit class, the context current for the run, and a failing window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <GL/glaux.h>

#include <string>

namespace {

TEST(AuxLibrary, WindowHasTheClientSizeAndTitle) {
    setenv("LAYER_BACKEND", "headless", 1);
    auxInitPosition(100, 50, 600, 450);
    auxInitDisplayMode(AUX_DOUBLE | AUX_DEPTH16);
    ASSERT_TRUE(auxInitWindow("Console   Application   "));
    HWND hwnd = auxGetHWND();
    ASSERT_NE(hwnd, nullptr);
    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, 600);
    EXPECT_EQ(rc.bottom, 450);
    char title[100] = {};
    GetWindowTextA(hwnd, title, sizeof title);
    EXPECT_EQ(std::string(title), "Console   Application   ");
    // the context is current, double-buffered with a depth buffer
    EXPECT_EQ(wglGetCurrentContext(), auxGetHGLRC());
    PIXELFORMATDESCRIPTOR pfd;
    DescribePixelFormat(auxGetHDC(), GetPixelFormat(auxGetHDC()), sizeof pfd, &pfd);
    EXPECT_NE(pfd.dwFlags & PFD_DOUBLEBUFFER, 0u);
    EXPECT_EQ(pfd.cDepthBits, 16);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    auxCloseWindow();
    EXPECT_EQ(auxGetHWND(), nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST(AuxLibrary, TheFailSettingKeepsTheWindowShut) {
    setenv("LAYER_BACKEND", "headless", 1);
    setenv("LAYER_AUX_FAIL", "1", 1);
    EXPECT_FALSE(auxInitWindow("no window"));
    EXPECT_EQ(auxGetHWND(), nullptr);
    unsetenv("LAYER_AUX_FAIL");
}

// A reshape callback hears of each new client size, width first, after the
// library has set the viewport over the whole client area.
GLsizei reshapeW = -1, reshapeH = -1;
void CALLBACK Reshape(GLsizei width, GLsizei height) {
    reshapeW = width;
    reshapeH = height;
}

TEST(AuxLibrary, ReshapeCallbackGetsTheWidthThenTheHeight) {
    setenv("LAYER_BACKEND", "headless", 1);
    auxInitPosition(100, 50, 300, 300);
    auxInitDisplayMode(AUX_SINGLE | AUX_RGB);
    ASSERT_TRUE(auxInitWindow("reshape"));
    auxReshapeFunc(Reshape);
    HWND hwnd = auxGetHWND();
    const SIZE sizes[] = {{500, 250}, {180, 320}};
    for (const SIZE& c : sizes) {
        RECT r = {0, 0, c.cx, c.cy};   // the outer size of that client area
        AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
        MoveWindow(hwnd, 100, 50, r.right - r.left, r.bottom - r.top, TRUE);
        EXPECT_EQ(reshapeW, c.cx);
        EXPECT_EQ(reshapeH, c.cy);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.cx);
        EXPECT_EQ(viewport[3], c.cy);
    }
    auxReshapeFunc(NULL);
    auxCloseWindow();
}

}  // namespace
