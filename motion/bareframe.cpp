// bareframe - the smallest window program: one class, one window, the message
// loop; the window shows its grey background and ends the program when closed.
#include <windows.h>

#include "frame.h"

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Class "Class", style 0, the application icon asked of this module (which holds
// none), no menu; WinMain returns 0 after the loop.
const MainFrame mainFrame = {"Class", 0, true, GRAY_BRUSH, NULL, WndProc,
                             "Hello   API Windows", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, false};
