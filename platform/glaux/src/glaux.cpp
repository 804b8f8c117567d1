// glaux.cpp - the OpenGL auxiliary library on the Win32 API and its OpenGL
// binding: the toolkit window (class "tkLibWClass") with its rendering
// context, which stays current for the whole run, the size handling, the key,
// mouse and idle callbacks and the message loop.
//
// Only Win32 and WGL calls are used, so the library runs on every back-end of
// the layer and compiles for Windows as well.  Under the layer the setting
// LAYER_AUX_FAIL=1 makes auxInitWindow fail (so the programs' way out when the
// window cannot be opened can be tried), and every idle call pauses for a
// millisecond (headless: one tick of `ticks N`, and the virtual clock moves).
#include <GL/glaux.h>

#include <stdlib.h>
#include <string.h>

#ifndef _WIN32
#include "settings.h"
#endif

namespace {

const char kClassName[] = "tkLibWClass";
const DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

int posX = 0, posY = 0, posW = 300, posH = 300;
GLenum displayMode = AUX_RGB | AUX_SINGLE;

HWND window = NULL;
HDC windowDC = NULL;
HGLRC context = NULL;

AUXMAINPROC displayFunc = NULL;
AUXIDLEPROC idleFunc = NULL;
AUXRESHAPEPROC reshapeFunc = NULL;

struct KeyBinding {
    int key;
    AUXKEYPROC proc;
};
KeyBinding keys[64];
int keyCount = 0;

// mouse callbacks by button (left, right, middle) and event (down, up, move)
AUXMOUSEPROC mouseProcs[3][3];
int buttonsHeld = 0;   // AUX_*BUTTON bits

int button_index(int button) {
    switch (button) {
    case AUX_LEFTBUTTON: return 0;
    case AUX_RIGHTBUTTON: return 1;
    case AUX_MIDDLEBUTTON: return 2;
    }
    return -1;
}

int event_index(int event) {
    switch (event) {
    case AUX_MOUSEDOWN: return 0;
    case AUX_MOUSEUP: return 1;
    case AUX_MOUSELOC: return 2;
    }
    return -1;
}

bool window_fails() {
#ifdef _WIN32
    return false;
#else
    return layer::setting_is("LAYER_AUX_FAIL", "1");
#endif
}

// The viewport covers the client area, the projection is orthographic over it
// and the modelview matrix is the identity.
void size_handling(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, (GLdouble)w, 0.0, (GLdouble)h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (reshapeFunc) reshapeFunc(w, h);
}

// Paints the window now (WM_PAINT runs the display callback).
void repaint() {
    if (!window) return;
    InvalidateRect(window, NULL, FALSE);
    UpdateWindow(window);
}

void mouse_event(int button, int event, LPARAM lParam) {
    int b = button_index(button), e = event_index(event);
    if (b < 0 || e < 0 || !mouseProcs[b][e]) return;
    AUX_EVENTREC rec;
    rec.event = event;
    // signed: while the mouse is captured it may be outside the window
    rec.data[AUX_MOUSEX] = (short)LOWORD(lParam);
    rec.data[AUX_MOUSEY] = (short)HIWORD(lParam);
    rec.data[2] = 0;
    rec.data[AUX_MOUSESTATUS] = button;
    mouseProcs[b][e](&rec);
    repaint();
}

void button_down(HWND hwnd, int button, LPARAM lParam) {
    if (buttonsHeld == 0) SetCapture(hwnd);
    buttonsHeld |= button;
    mouse_event(button, AUX_MOUSEDOWN, lParam);
}

void button_up(int button, LPARAM lParam) {
    buttonsHeld &= ~button;
    if (buttonsHeld == 0) ReleaseCapture();
    mouse_event(button, AUX_MOUSEUP, lParam);
}

void release_context() {
    if (context) {
        wglMakeCurrent(NULL, NULL);
        wglDeleteContext(context);
        context = NULL;
    }
    if (windowDC) {
        if (window) ReleaseDC(window, windowDC);
        windowDC = NULL;
    }
}

LRESULT CALLBACK ToolkitWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (context) {
            size_handling(LOWORD(lParam), HIWORD(lParam));
            InvalidateRect(hwnd, NULL, FALSE);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;   // the display callback paints the whole client area
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        if (context && displayFunc) displayFunc();
        return 0;
    }
    case WM_KEYDOWN: {
        if (wParam == VK_ESCAPE) auxQuit();
        bool called = false;
        for (int i = 0; i < keyCount; i++) {
            if (keys[i].key == (int)wParam) {
                keys[i].proc();
                called = true;
            }
        }
        if (called) repaint();
        return 0;
    }
    case WM_LBUTTONDOWN: button_down(hwnd, AUX_LEFTBUTTON, lParam); return 0;
    case WM_RBUTTONDOWN: button_down(hwnd, AUX_RIGHTBUTTON, lParam); return 0;
    case WM_MBUTTONDOWN: button_down(hwnd, AUX_MIDDLEBUTTON, lParam); return 0;
    case WM_LBUTTONUP: button_up(AUX_LEFTBUTTON, lParam); return 0;
    case WM_RBUTTONUP: button_up(AUX_RIGHTBUTTON, lParam); return 0;
    case WM_MBUTTONUP: button_up(AUX_MIDDLEBUTTON, lParam); return 0;
    case WM_MOUSEMOVE: {
        const int order[] = {AUX_LEFTBUTTON, AUX_RIGHTBUTTON, AUX_MIDDLEBUTTON};
        for (int button : order)
            if (buttonsHeld & button) mouse_event(button, AUX_MOUSELOC, lParam);
        return 0;
    }
    case WM_DESTROY:
        release_context();   // the context and the window's DC end with the window
        window = NULL;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

extern "C" {

void APIENTRY auxInitPosition(int x, int y, int width, int height) {
    posX = x;
    posY = y;
    posW = width;
    posH = height;
}

void APIENTRY auxInitDisplayMode(GLenum mode) { displayMode = mode; }

GLenum APIENTRY auxInitWindowA(LPCSTR title) {
    if (window || window_fails()) return GL_FALSE;
    HINSTANCE instance = GetModuleHandleA(NULL);
    WNDCLASSA wc;
    memset(&wc, 0, sizeof wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    wc.lpfnWndProc = ToolkitWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(NULL, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = NULL;
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);   // already registered after an earlier window: fine

    // the window's outer rectangle for a client area of posW x posH at (posX, posY)
    RECT r = {posX, posY, posX + posW, posY + posH};
    AdjustWindowRect(&r, kStyle, FALSE);
    window = CreateWindowExA(0, kClassName, title, kStyle, posX, posY, r.right - r.left,
                             r.bottom - r.top, NULL, NULL, instance, NULL);
    if (!window) return GL_FALSE;
    windowDC = GetDC(window);

    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    if (displayMode & AUX_DOUBLE) pfd.dwFlags |= PFD_DOUBLEBUFFER;
    pfd.iPixelType = (displayMode & AUX_INDEX) ? PFD_TYPE_COLORINDEX : PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    if (displayMode & AUX_ALPHA) pfd.cAlphaBits = 8;
    if (displayMode & AUX_ACCUM) pfd.cAccumBits = 32;
    if (displayMode & AUX_DEPTH24) pfd.cDepthBits = 24;
    else if (displayMode & AUX_DEPTH16) pfd.cDepthBits = 16;
    if (displayMode & AUX_STENCIL) pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;

    int format = ChoosePixelFormat(windowDC, &pfd);
    if (format) SetPixelFormat(windowDC, format, &pfd);
    if (format) context = wglCreateContext(windowDC);
    if (!context || !wglMakeCurrent(windowDC, context)) {
        release_context();
        DestroyWindow(window);
        window = NULL;
        // the quit message of that window must not end a later loop
        MSG msg;
        while (PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        return GL_FALSE;
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return GL_TRUE;
}

void APIENTRY auxCloseWindow(void) {
    release_context();
    if (window) DestroyWindow(window);
    window = NULL;
}

void APIENTRY auxQuit(void) {
    auxCloseWindow();
    exit(0);
}

void APIENTRY auxSwapBuffers(void) {
    if (windowDC) SwapBuffers(windowDC);
}

HWND APIENTRY auxGetHWND(void) { return window; }
HDC APIENTRY auxGetHDC(void) { return windowDC; }
HGLRC APIENTRY auxGetHGLRC(void) { return context; }

void APIENTRY auxReshapeFunc(AUXRESHAPEPROC reshape) { reshapeFunc = reshape; }
void APIENTRY auxIdleFunc(AUXIDLEPROC idle) { idleFunc = idle; }

void APIENTRY auxKeyFunc(int key, AUXKEYPROC callback) {
    for (int i = 0; i < keyCount; i++) {
        if (keys[i].key == key) {
            keys[i].proc = callback;
            if (!callback) keys[i] = keys[--keyCount];
            return;
        }
    }
    if (callback && keyCount < (int)(sizeof keys / sizeof keys[0])) keys[keyCount++] = {key, callback};
}

void APIENTRY auxMouseFunc(int button, int event, AUXMOUSEPROC callback) {
    int b = button_index(button), e = event_index(event);
    if (b >= 0 && e >= 0) mouseProcs[b][e] = callback;
}

void APIENTRY auxMainLoop(AUXMAINPROC display) {
    displayFunc = display;
    if (window && context) {
        RECT rc;
        GetClientRect(window, &rc);
        size_handling(rc.right - rc.left, rc.bottom - rc.top);
        repaint();
    }
    MSG msg;
    for (;;) {
        if (idleFunc) {
            if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) break;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            } else {
                idleFunc();
#ifndef _WIN32
                Sleep(1);
#endif
            }
        } else {
            if (!GetMessageA(&msg, NULL, 0, 0)) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    release_context();
}

}  // extern "C"
