// probe.cpp - a small window program that reports on stdout what reaches its
// window procedure, for the tests of the window layer run on input scripts.
//
//   any key        "key VK"; 'T' also starts or stops timer 1 (50 ms)
//   WM_TIMER       "timer N t=MS" and a 4-pixel red column at x = 4 * (N - 1)
//   WM_PAINT       "paint L T R B", fills the update rectangle blue
//   WM_SIZE        "size TYPE W H"
//   mouse          "mouse MSG X Y FLAGS" (X, Y as signed 16-bit values)
//   'C'            toggles SetCapture / ReleaseCapture
//   WM_CLOSE       ignored with PROBE_IGNORE_CLOSE=1, else the default
//   WM_DESTROY     PostQuitMessage(3): the exit code is 3; with PROBE_NO_QUIT=1
//                  only the timer is killed, and the program goes on waiting
// The class style is 0, or CS_HREDRAW | CS_VREDRAW with PROBE_REDRAW=1 in the
// environment (read by this test program only); its brush is white.
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int ticks = 0;
static int timerOn = 0;
static int captured = 0;
static int ignoreClose = 0;
static int noQuit = 0;

static void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
#include <stdarg.h>
static void say(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
    fputc('\n', stdout);
    fflush(stdout);
}

static LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        say("%s %d rep=%d", msg == WM_KEYDOWN ? "key" : "syskey", (int)wParam, (int)((lParam >> 30) & 1));
        if (msg == WM_KEYDOWN && wParam == 'T') {
            if (timerOn) KillTimer(hwnd, 1);
            else SetTimer(hwnd, 1, 50, NULL);
            timerOn = !timerOn;
        }
        if (msg == WM_KEYDOWN && wParam == 'C') {
            if (captured) ReleaseCapture();
            else SetCapture(hwnd);
            captured = !captured;
        }
        if (msg == WM_SYSKEYDOWN) break;
        return 0;
    case WM_CHAR:
        say("char %d", (int)wParam);
        return 0;
    case WM_TIMER: {
        ticks++;
        say("timer %d t=%lu", ticks, (unsigned long)GetTickCount());
        HDC hdc = GetDC(hwnd);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        RECT r = {4 * (ticks - 1), 0, 4 * ticks, 20};
        FillRect(hdc, &r, red);
        DeleteObject(red);
        ReleaseDC(hwnd, hdc);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        say("paint %ld %ld %ld %ld", (long)ps.rcPaint.left, (long)ps.rcPaint.top, (long)ps.rcPaint.right,
            (long)ps.rcPaint.bottom);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        RECT r = {0, 0, 2000, 2000};
        FillRect(hdc, &r, blue);   // clipped to the update region
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SIZE:
        say("size %d %d %d", (int)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam));
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        say("mouse %u %d %d %u", msg, (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam), (unsigned)wParam);
        return 0;
    case WM_CLOSE:
        say("close");
        if (ignoreClose) return 0;
        break;
    case WM_DESTROY:
        KillTimer(hwnd, 1);
        say("destroy");
        if (!noQuit) PostQuitMessage(3);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    const char* redraw = getenv("PROBE_REDRAW");
    const char* ignore = getenv("PROBE_IGNORE_CLOSE");
    ignoreClose = ignore && strcmp(ignore, "1") == 0;
    const char* noquit = getenv("PROBE_NO_QUIT");
    noQuit = noquit && strcmp(noquit, "1") == 0;
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = (redraw && strcmp(redraw, "1") == 0) ? (CS_HREDRAW | CS_VREDRAW) : 0;
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "Probe";
    if (!RegisterClassA(&wc)) return 0;
    HWND hwnd = CreateWindowExA(0, "Probe", "Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd) return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    say("quit %d", (int)msg.wParam);
    return (int)msg.wParam;
}
