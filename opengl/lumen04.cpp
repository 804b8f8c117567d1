// lumen04 - the lit cylinder on the chequered floor, rendered into the window
// with double buffering; arrow keys and a left-button drag turn the view.
#include "frame.h"
#include "glframe.h"

const MainFrame mainFrame = {
    "SurfClass", 0, true, GRAY_BRUSH, NULL, MainWindowProc,
    "Drumlin         OpenGL Double Buffering     rotation  by  mouse  and  keyboard (arrows) ",
    WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 100, 50, 650, 500, false};

void ViewerFrame(HDC hdc) { DrawGLScene(hdc); }
