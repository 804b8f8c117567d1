// menuprobe.cpp - a window program with menus and a dialog that reports on
// stdout what reaches it, for the tests of menus and dialogs.
//
//   WM_CREATE      "client W H" (GetClientRect)
//   WM_PAINT       "paint", fills the client area with a block pattern
//   WM_COMMAND     "command ID CODE LPARAM"; 240 opens dialog 300 and then
//                  reports "dialog RESULT" and "field 'TEXT' n=N" (field 1000
//                  read with GetWindowTextA and a count of PROBE_COUNT, 64)
//                  and "fieldend 'TAIL' length=L" (its last 8 characters and
//                  GetWindowTextLengthA)
//   WM_LBUTTONDOWN "lbutton X Y"
// In the dialog: "dlgcommand ID CODE" for every WM_COMMAND, "dlgclose" for
// WM_CLOSE (which ends it with 2); WM_INITDIALOG sets field 1000 to "12345"
// (or to PROBE_FILL letters 'y', or to the text PROBE_TEXT, when one of
// them is set) and returns PROBE_FOCUS
// (0 unless set).
// The class menu is "PROBEMENU", or 101 with PROBE_MENU=id, or the missing
// "APP_MENU" with PROBE_MENU=none (settings read by this test program only).
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HINSTANCE inst;
static int initFocus = 0;
static int count = 64;
static char field[256];
static int fieldLen = -1;
static int fill = -1;
static char whole[40000];
static int wholeLen = -1;

static void say(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
static void say(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vprintf(fmt, ap);
    va_end(ap);
    fputc('\n', stdout);
    fflush(stdout);
}

static INT_PTR CALLBACK ProbeDlg(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG:
        if (getenv("PROBE_TEXT")) {
            SetWindowTextA(GetDlgItem(hDlg, 1000), getenv("PROBE_TEXT"));
        } else if (fill >= 0 && fill < (int)sizeof whole) {
            memset(whole, 'y', (size_t)fill);
            whole[fill] = 0;
            SetWindowTextA(GetDlgItem(hDlg, 1000), whole);
        } else {
            SetWindowTextA(GetDlgItem(hDlg, 1000), "12345");
        }
        return initFocus;
    case WM_COMMAND:
        say("dlgcommand %u %u", (unsigned)LOWORD(wParam), (unsigned)HIWORD(wParam));
        if (LOWORD(wParam) == IDOK) {
            fieldLen = GetWindowTextA(GetDlgItem(hDlg, 1000), field, count);
            wholeLen = GetWindowTextLengthA(GetDlgItem(hDlg, 1000));
            GetWindowTextA(GetDlgItem(hDlg, 1000), whole, (int)sizeof whole);
            EndDialog(hDlg, 1);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(hDlg, 0);
        }
        return TRUE;
    case WM_CLOSE:
        say("dlgclose");
        EndDialog(hDlg, 2);
        return TRUE;
    }
    return FALSE;
}

static LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: {
        RECT rc;
        GetClientRect(hwnd, &rc);
        say("client %ld %ld", (long)rc.right, (long)rc.bottom);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        for (int y = 0; y < rc.bottom; y += 16) {
            for (int x = 0; x < rc.right; x += 16) {
                HBRUSH b = CreateSolidBrush(RGB((x / 16 * 7) & 255, (y / 16 * 9) & 255, 77));
                RECT r = {x, y, x + 16, y + 16};
                FillRect(hdc, &r, b);
                DeleteObject(b);
            }
        }
        EndPaint(hwnd, &ps);
        say("paint");
        return 0;
    }
    case WM_COMMAND:
        say("command %u %u %ld", (unsigned)LOWORD(wParam), (unsigned)HIWORD(wParam), (long)lParam);
        if (wParam == 240) {
            INT_PTR r = DialogBoxParamA(inst, MAKEINTRESOURCEA(300), hwnd, ProbeDlg, 0);
            say("dialog %d", (int)r);
            if (fieldLen >= 0) say("field '%s' n=%d", field, fieldLen);
            if (fieldLen >= 0) {
                size_t n = strlen(whole);
                say("fieldend '%s' length=%d", whole + (n > 8 ? n - 8 : 0), wholeLen);
            }
            fieldLen = -1;
        }
        return 0;
    case WM_LBUTTONDOWN:
        say("lbutton %d %d", (int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    inst = hInstance;
    const char* menu = getenv("PROBE_MENU");
    const char* focus = getenv("PROBE_FOCUS");
    const char* n = getenv("PROBE_COUNT");
    if (focus) initFocus = atoi(focus);
    if (n) count = atoi(n);
    const char* f = getenv("PROBE_FILL");
    if (f) fill = atoi(f);
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszMenuName = !menu ? "PROBEMENU" : !strcmp(menu, "id") ? MAKEINTRESOURCEA(101) : "APP_MENU";
    wc.lpszClassName = "MenuProbe";
    if (!RegisterClassA(&wc)) return 0;
    HWND hwnd = CreateWindowExA(0, "MenuProbe", "menu probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, NULL, NULL, hInstance, NULL);
    if (!hwnd) return 0;
    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);
    MSG m;
    while (GetMessageA(&m, NULL, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
