// frame.cpp - WinMain, the class registration and the main window, driven by
// the program's `mainFrame` data.
#include "frame.h"

int RegisterMainClass(HINSTANCE hInstance) {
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
    wc.lpszClassName = mainFrame.className;
    return (unsigned short)RegisterClassA(&wc);
}

HWND CreateMainWindow(HINSTANCE hInstance, int nCmdShow) {
    if (mainFrame.instance) *mainFrame.instance = hInstance;
    // WM_CREATE runs inside this call, before the window is shown.
    HWND hwnd = CreateWindowExA(0, mainFrame.className, mainFrame.title, mainFrame.windowStyle,
                                mainFrame.x, mainFrame.y, mainFrame.width, mainFrame.height,
                                NULL, NULL, hInstance, NULL);
    if (!hwnd) return NULL;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);   // the first WM_PAINT, before we return
    return hwnd;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    if (!RegisterMainClass(hInstance)) return 0;
    if (!CreateMainWindow(hInstance, nCmdShow)) return 0;
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return mainFrame.quitCode ? (int)msg.wParam : 0;
}
