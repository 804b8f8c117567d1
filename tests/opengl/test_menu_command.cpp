// The menu frame of the OpenGL programs in process, with lumen01's picture:
// WM_COMMAND is compared on the whole wParam, and the aspect of a client area
// without height is 1.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <string>

#include <GL/gl.h>

#include "frame.h"
#include "glframe.h"
#include "layer.h"
#include "main_window.h"

namespace {

HWND MenuWindow() { return HeadlessMainWindow(); }

void SetClientSize(HWND hwnd, int w, int h) {
    RECT r = {0, 0, w, h};
    AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, GetMenu(hwnd) != NULL);
    MoveWindow(hwnd, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
}

// In an 800 x 600 client area the 2D window has one unit per pixel: pixel
// (400, 350) shows (0.5, -50.5), inside lumen01's green triangle and below
// both rectangles.
COLORREF Centre(HWND hwnd) {
    HDC hdc = GetDC(hwnd);
    COLORREF c = GetPixel(hdc, 400, 350);
    ReleaseDC(hwnd, hdc);
    return c;
}

void Erase(HWND hwnd) {
    SendMessageA(hwnd, WM_COMMAND, IDM_CLEAR, 0);
    UpdateWindow(hwnd);
}

TEST(GLMenu, WindowValues) {
    EXPECT_EQ(std::string(mainFrame.title), "Drumlin  Graphics by OpenGL");
    EXPECT_STREQ(mainFrame.className, "OpenGL");
    EXPECT_EQ(mainFrame.classStyle, (UINT)(CS_HREDRAW | CS_VREDRAW));
    EXPECT_FALSE(mainFrame.ownIcon);   // the system's application icon
    EXPECT_EQ(mainFrame.backgroundBrush, LTGRAY_BRUSH);
    EXPECT_STREQ(mainFrame.menuName, "GLMENU");
    EXPECT_EQ(mainFrame.windowStyle, (DWORD)(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    EXPECT_EQ(mainFrame.x, CW_USEDEFAULT);
    EXPECT_EQ(mainFrame.height, CW_USEDEFAULT);
    EXPECT_TRUE(mainFrame.quitCode);   // WinMain returns the quit message's code
}

TEST(GLMenu, CommandsAreComparedOnTheWholeWParam) {
    HWND hwnd = MenuWindow();
    ASSERT_NE(hwnd, nullptr);
    SetClientSize(hwnd, 800, 600);
    Erase(hwnd);
    ASSERT_EQ(Centre(hwnd), RGB(192, 192, 192));
    // 202 in the low word with a notification code in the high word: nothing
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_GRAPHICS, 1), 0);
    EXPECT_EQ(Centre(hwnd), RGB(192, 192, 192));
    SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDM_FINISH, 1), 0);
    EXPECT_TRUE(IsWindow(hwnd));
    SendMessageA(hwnd, WM_COMMAND, IDM_GRAPHICS, 0);
    EXPECT_EQ(Centre(hwnd), RGB(0, 255, 0)) << std::hex << Centre(hwnd);
    EXPECT_EQ(layer::live_gl_contexts(), 0);
    Erase(hwnd);
    EXPECT_EQ(Centre(hwnd), RGB(192, 192, 192));
}

TEST(GLMenu, AspectOfTheClientArea) {
    HWND hwnd = MenuWindow();
    ASSERT_NE(hwnd, nullptr);
    struct { int w, h; double aspect; } cases[] = {
        {600, 400, 1.5},   // width / height
        {400, 400, 1.0},
        {300, 0, 1.0},     // no height: 1 instead of a division by zero
    };
    for (const auto& c : cases) {
        SetClientSize(hwnd, c.w, c.h);
        RECT client;
        GetClientRect(hwnd, &client);
        if (client.right != c.w || client.bottom != c.h) {
            ADD_FAILURE() << "client area " << client.right << " x " << client.bottom << " for " << c.w << " x " << c.h;
            continue;
        }
        EXPECT_DOUBLE_EQ(ClientAspect(hwnd), c.aspect);
        // drawing at that size harms nothing
        SendMessageA(hwnd, WM_COMMAND, IDM_GRAPHICS, 0);
        EXPECT_EQ(layer::live_gl_contexts(), 0);
    }
}

TEST(GLWindow, DoubleBufferedDrawingShowsAtSwapBuffers) {
    HWND menu = MenuWindow();   // registers the class
    ASSERT_NE(menu, nullptr);
    HWND hwnd = CreateWindowExA(0, "OpenGL", "double", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, NULL, NULL,
                                GetModuleHandleA(NULL), NULL);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    HDC hdc = GetDC(hwnd);
    ASSERT_EQ(GetPixel(hdc, 10, 10), RGB(192, 192, 192));
    PIXELFORMATDESCRIPTOR pfd;
    PixelFormatRequest(&pfd, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32);
    ASSERT_TRUE(SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd));
    HGLRC rc = wglCreateContext(hdc);
    ASSERT_TRUE(wglMakeCurrent(hdc, rc));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(GetPixel(hdc, 10, 10), RGB(192, 192, 192)) << "the back buffer is not shown yet";
    EXPECT_TRUE(SwapBuffers(hdc));
    EXPECT_EQ(GetPixel(hdc, 10, 10), RGB(0, 0, 255));
    wglMakeCurrent(NULL, NULL);
    wglDeleteContext(rc);
    // a later request for another format leaves the window with its first
    PixelFormatRequest(&pfd, PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 0);
    int first = GetPixelFormat(hdc);
    SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd);
    EXPECT_EQ(GetPixelFormat(hdc), first);
    ReleaseDC(hwnd, hdc);
    DestroyWindow(hwnd);
    EXPECT_EQ(layer::live_gl_contexts(), 0);
}

}  // namespace
