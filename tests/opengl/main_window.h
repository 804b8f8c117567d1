// main_window.h - the program's main window made once in process on the
// headless back-end, for the tests and benchmarks that drive a frame directly.
#pragma once
#include <stdlib.h>
#include <windows.h>

#include "frame.h"

// The window of the program's mainFrame, registered and created at the first call.
inline HWND HeadlessMainWindow() {
    static HWND hwnd = [] {
        setenv("LAYER_BACKEND", "headless", 1);
        HINSTANCE inst = GetModuleHandleA(NULL);
        RegisterMainClass(inst);
        return CreateMainWindow(inst, SW_SHOWNORMAL);
    }();
    return hwnd;
}
