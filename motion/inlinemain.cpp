// inlinemain.cpp - the entry point of the programs that register their class
// and create their window inside WinMain itself, from the program's
// `mainFrame` data.  Compiled into each such program, so that it takes the
// place of frame.cpp's WinMain.
#include "frame.h"

#include <stdio.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    // The class name and the title, kept in local character arrays.
    char szClassName[64], szTitle[128];
    snprintf(szClassName, sizeof szClassName, "%s", mainFrame.className);
    snprintf(szTitle, sizeof szTitle, "%s", mainFrame.title);

    // The class of the program's values.
    WNDCLASSA wc;
    wc.style = mainFrame.classStyle;
    wc.lpfnWndProc = mainFrame.windowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(mainFrame.ownIcon ? hInstance : NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(mainFrame.backgroundBrush);
    wc.lpszMenuName = mainFrame.menuName;
    wc.lpszClassName = szClassName;
    if (!RegisterClassA(&wc)) return 0;
    if (mainFrame.instance) *mainFrame.instance = hInstance;

    // The window; WM_CREATE runs inside this call, before it is shown.
    HWND hwnd = CreateWindowExA(0, szClassName, szTitle, mainFrame.windowStyle,
                                mainFrame.x, mainFrame.y, mainFrame.width, mainFrame.height,
                                NULL, NULL, hInstance, NULL);
    if (!hwnd) return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);   // the first WM_PAINT

    // The message loop, until WM_QUIT.
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return mainFrame.quitCode ? (int)msg.wParam : 0;
}
