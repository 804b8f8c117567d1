// The frame's order of calls on the layer: registration, creation (WM_CREATE
// inside CreateWindowExA, the first WM_PAINT inside UpdateWindow), the loop
// ending on the quit message, and WinMain's results.  Built twice: with
// frame.cpp's WinMain, and with the WinMain that registers and creates inline
// (INLINE_MAIN, motion/inlinemain.cpp compiled in).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "frame.h"

namespace {

std::vector<UINT> seen;
int quitWith = 7;
bool closeOnPaint = false;   // the window asks to be closed after its first paint
HINSTANCE kept;              // where the frame keeps the instance handle
HINSTANCE keptAtCreate;      // what it held when WM_CREATE came

LRESULT CALLBACK TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        seen.push_back(message);
        keptAtCreate = kept;
        return 0;
    case WM_PAINT: {
        seen.push_back(message);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        if (closeOnPaint) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_DESTROY:
        seen.push_back(message);
        PostQuitMessage(quitWith);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

const MainFrame mainFrame = {"FrameTest", CS_HREDRAW | CS_VREDRAW, false, GRAY_BRUSH, "APP_MENU",
                             TestProc, "frame test", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, true, &kept};

namespace {

#ifdef INLINE_MAIN
TEST(InlineFrame, OrderOfCallsAndResults) {
    setenv("LAYER_BACKEND", "headless", 1);
    unsetenv("LAYER_SCRIPT");
    HINSTANCE inst = GetModuleHandleA(NULL);

    // the loop runs until the window closes; the instance handle is kept once
    // the class is registered, before the window is created
    quitWith = 3;
    closeOnPaint = true;
    EXPECT_EQ(WinMain(inst, NULL, (LPSTR) "", SW_SHOWNORMAL), 3);
    EXPECT_EQ(kept, inst);
    EXPECT_EQ(keptAtCreate, inst);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (UINT)WM_CREATE);
    EXPECT_EQ(seen[1], (UINT)WM_PAINT);
    EXPECT_EQ(seen.back(), (UINT)WM_DESTROY);

    // the class is still registered: WinMain gives up at once with 0, and
    // keeps no instance handle
    seen.clear();
    kept = NULL;
    EXPECT_EQ(WinMain(inst, NULL, (LPSTR) "", SW_SHOWNORMAL), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(kept, (HINSTANCE)NULL);
}
#else
TEST(Frame, OrderOfCallsAndResults) {
    setenv("LAYER_BACKEND", "headless", 1);
    unsetenv("LAYER_SCRIPT");
    HINSTANCE inst = GetModuleHandleA(NULL);

    ASSERT_NE(RegisterMainClass(inst), 0);
    EXPECT_EQ(RegisterMainClass(inst), 0) << "a class registered twice";

    HWND hwnd = CreateMainWindow(inst, SW_SHOWNORMAL);
    ASSERT_NE(hwnd, (HWND)NULL);
    EXPECT_EQ(kept, inst);
    EXPECT_EQ(keptAtCreate, inst);   // kept before the window was created
    // WM_CREATE ran inside the creation, the first WM_PAINT inside UpdateWindow
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (UINT)WM_CREATE);
    EXPECT_EQ(seen[1], (UINT)WM_PAINT);
    EXPECT_TRUE(IsWindowVisible(hwnd));

    DestroyWindow(hwnd);
    EXPECT_EQ(seen.back(), (UINT)WM_DESTROY);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) DispatchMessageA(&msg);
    EXPECT_EQ(msg.wParam, 7u);

    // the class is still registered: WinMain gives up at once with 0
    seen.clear();
    EXPECT_EQ(WinMain(inst, NULL, (LPSTR) "", SW_SHOWNORMAL), 0);
    EXPECT_TRUE(seen.empty());

    // a fresh class: the loop runs until the window closes and WinMain returns
    // the quit code
    ASSERT_TRUE(UnregisterClassA("FrameTest", inst));
    quitWith = 3;
    closeOnPaint = true;
    EXPECT_EQ(WinMain(inst, NULL, (LPSTR) "", SW_SHOWNORMAL), 3);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), (UINT)WM_CREATE);
    EXPECT_EQ(seen.back(), (UINT)WM_DESTROY);
}
#endif

}  // namespace
