// picture.h - what the bitmap motion programs share: the picture copied into
// the viewport, the opening of their paint handler, the filled figures drawn
// over the pictures, and the stepping of a picture sequence that plays
// forwards and backwards.
#pragma once
#include <windows.h>

#include "frame.h"
#include "geometry.h"

// The program's instance handle, kept by CreateMainWindow before the window is
// created: Move_OnCreate loads the pictures with it.
extern HINSTANCE hInst;

// The frame values of the picture programs: the motion programs' (class
// "Movement"), with the instance handle kept in hInst.
constexpr MainFrame PictureFrame(const char* title) {
    MainFrame f = MoveFrame(title);
    f.instance = &hInst;
    return f;
}

// The picture of the programs that show one (each defines it); their
// Move_OnDestroy, picturedestroy.cpp, frees it.
extern HBITMAP hBmp;

// Copies a 640x480 picture into the viewport of hdc: its top-left pixel on
// (nLeft, mTop).  A null picture copies nothing.
void CopyPicture(HDC hdc, HBITMAP hPicture);

// The opening of the paint handlers: the viewport in its 3-pixel white border,
// the picture over its black inside, and the prompt.
void PictureOpening(HDC hdc, HBITMAP hPicture);

// A figure of world points mapped to pixels and filled with `fill` inside a
// 1-pixel outline of `edge`; at most MaxFigurePoints points are drawn.
const int MaxFigurePoints = 12;
void FillFigure(HDC hdc, const Point* Pt, int N, COLORREF fill, COLORREF edge);

// The picture sequence: `nPict` is the picture the next tick shows, `dirPict`
// 1 forwards, 2 backwards.  One step after each tick's picture is chosen:
// 0, 1, ..., 49, 48, ..., 1, 0, 0, 1, ... (99 ticks a cycle).
extern int nPict, dirPict;
void SequenceStep();
