/* glaux.h - the OpenGL auxiliary library: one window with its rendering
 * context, the message loop, and callbacks for painting, keys, the mouse and
 * idle time.  Written for this system's layer from the library's documented
 * interface; the library itself is platform/glaux/src/glaux.cpp. */
#ifndef LAYER_GLAUX_H
#define LAYER_GLAUX_H

#include <windows.h>
#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Display mode bits of auxInitDisplayMode */
#define AUX_RGB 0
#define AUX_RGBA AUX_RGB
#define AUX_INDEX 1
#define AUX_CLRINDEX AUX_INDEX
#define AUX_SINGLE 0
#define AUX_DOUBLE 2
#define AUX_DIRECT 0
#define AUX_INDIRECT 4
#define AUX_ACCUM 8
#define AUX_ALPHA 16
#define AUX_DEPTH24 32
#define AUX_STENCIL 64
#define AUX_AUX 128
#define AUX_DEPTH16 256
#define AUX_DEPTH AUX_DEPTH16

/* Mouse buttons and events of auxMouseFunc */
#define AUX_LEFTBUTTON 1
#define AUX_RIGHTBUTTON 2
#define AUX_MIDDLEBUTTON 4
#define AUX_MOUSEDOWN 16
#define AUX_MOUSEUP 32
#define AUX_MOUSELOC 64

/* The event record handed to the mouse callbacks: data holds x, y (client
 * pixels, y downwards), an unused value and the button. */
#define AUX_MOUSEX 0
#define AUX_MOUSEY 1
#define AUX_MOUSESTATUS 3
typedef struct _AUX_EVENTREC {
    GLint event;
    GLint data[4];
} AUX_EVENTREC;

/* Keys of auxKeyFunc: virtual-key codes */
#define AUX_RETURN 0x0D
#define AUX_ESCAPE 0x1B
#define AUX_SPACE 0x20
#define AUX_LEFT 0x25
#define AUX_UP 0x26
#define AUX_RIGHT 0x27
#define AUX_DOWN 0x28

typedef void (CALLBACK* AUXMAINPROC)(void);
typedef void (CALLBACK* AUXIDLEPROC)(void);
typedef void (CALLBACK* AUXKEYPROC)(void);
typedef void (CALLBACK* AUXMOUSEPROC)(AUX_EVENTREC*);
typedef void (CALLBACK* AUXRESHAPEPROC)(GLsizei, GLsizei);

void APIENTRY auxInitPosition(int x, int y, int width, int height);
void APIENTRY auxInitDisplayMode(GLenum mode);
GLenum APIENTRY auxInitWindowA(LPCSTR title);
#define auxInitWindow auxInitWindowA
void APIENTRY auxCloseWindow(void);
void APIENTRY auxQuit(void);
void APIENTRY auxSwapBuffers(void);
HWND APIENTRY auxGetHWND(void);
HDC APIENTRY auxGetHDC(void);
HGLRC APIENTRY auxGetHGLRC(void);

void APIENTRY auxMainLoop(AUXMAINPROC display);
void APIENTRY auxReshapeFunc(AUXRESHAPEPROC reshape);
void APIENTRY auxIdleFunc(AUXIDLEPROC idle);
void APIENTRY auxKeyFunc(int key, AUXKEYPROC callback);
void APIENTRY auxMouseFunc(int button, int event, AUXMOUSEPROC callback);

#ifdef __cplusplus
}
#endif

#endif /* LAYER_GLAUX_H */
