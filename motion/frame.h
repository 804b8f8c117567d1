// frame.h - the window program frame: one window class, one top-level window,
// the message loop, and the timer toggle and clean-up of the motion programs.
//
// What differs from program to program is data.  Each program defines one
// `MainFrame` object named `mainFrame`:
//
//     const MainFrame mainFrame = MoveFrame("Drumlin  Move, dont remove old figure ");
//
// or, for a window of another kind, spells out every field:
//
//     const MainFrame mainFrame = {
//         "SurfClass", CS_HREDRAW | CS_VREDRAW, false, GRAY_BRUSH, NULL,
//         SurfWindowProc, "title", WS_OVERLAPPEDWINDOW,
//         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, true };
//
// The frame comes in two forms:
// - frame.cpp: `WinMain` registers the class (`RegisterMainClass`), creates,
//   shows and updates the window (`CreateMainWindow`, inside which WM_CREATE
//   runs) and runs the GetMessage / TranslateMessage / DispatchMessage loop
//   until WM_QUIT (the motion programs, the curve viewers, the menu-driven
//   OpenGL programs);
// - inlinemain.cpp, compiled into the program: `WinMain` fills the class,
//   registers it, creates, shows and updates the window itself, then runs the
//   same loop (the surface viewers, the spline editors and basis plot, the
//   OpenGL scene viewers).
// Either returns 0 when the class cannot be registered or the window not
// created, and after the loop the quit message's code or 0, as `quitCode` says.
//
// Motion programs (class "Movement") take `MainWindowProc` as their window
// procedure.  It passes WM_CREATE, WM_PAINT, WM_TIMER, WM_KEYDOWN and WM_DESTROY
// to the handlers below and everything else to DefWindowProcA.  A motion
// program defines `Move_OnCreate`, `Move_OnPaint` and `Move_OnTimer`; the frame
// supplies `Move_OnKeyDown` (any key starts or stops timer 1) and
// `Move_OnDestroy` (kills timer 1, posts the quit message).  `Move_OnDestroy`
// sits alone in its own source, so a program that frees more on WM_DESTROY
// defines its own and the frame's is not linked.
#pragma once
#include <windows.h>

struct MainFrame {
    // the window class
    const char* className;
    UINT classStyle;
    bool ownIcon;          // icon IDI_APPLICATION asked of the program's own module
                           // (which holds none) instead of the system's
    int backgroundBrush;   // stock object index, e.g. GRAY_BRUSH
    const char* menuName;  // class menu name, or NULL
    WNDPROC windowProc;
    // the main window
    const char* title;
    DWORD windowStyle;
    int x, y, width, height;
    bool quitCode;         // WinMain returns the quit message's wParam (else 0)
    // Where the program keeps its instance handle, or NULL where it keeps none:
    // CreateMainWindow sets it before the window is created (so WM_CREATE can
    // load resources with it), the inline WinMain right after the class is
    // registered.
    HINSTANCE* instance = nullptr;
};

extern const MainFrame mainFrame;   // each program's own


int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
int RegisterMainClass(HINSTANCE hInstance);
HWND CreateMainWindow(HINSTANCE hInstance, int nCmdShow);

// ---- motion programs ----
extern int timerDelay;     // period of timer 1, milliseconds
extern int timerStopped;   // 1 while timer 1 is not running

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The values every motion program shares; only the title differs.
constexpr MainFrame MoveFrame(const char* title) {
    return MainFrame{"Movement", CS_HREDRAW | CS_VREDRAW, false, GRAY_BRUSH, "APP_MENU",
                     MainWindowProc, title, WS_OVERLAPPEDWINDOW,
                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, true};
}

void Move_OnCreate();          // the program's own: scene, steps, timer period
void Move_OnPaint(HWND hwnd);  // the program's own: scene, restart of the motion
void Move_OnTimer(HWND hwnd);  // the program's own: one step of the motion
void Move_OnKeyDown(HWND hwnd);
void Move_OnDestroy(HWND hwnd);
