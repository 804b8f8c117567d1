// picture.cpp - the picture copy, the paint opening and the sequence step of
// the bitmap motion programs.
#include "picture.h"

#include "figure.h"

int nPict, dirPict;

void CopyPicture(HDC hdc, HBITMAP hPicture) {
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, hPicture);
    BitBlt(hdc, nLeft, mTop, nRight - nLeft, mBottom - mTop, mem, 0, 0, SRCCOPY);
    if (old) SelectObject(mem, old);
    DeleteDC(mem);
}

void PictureOpening(HDC hdc, HBITMAP hPicture) {
    ViewFrame(hdc, RGB(0, 0, 0));
    CopyPicture(hdc, hPicture);
    Prompt(hdc);
}

void SequenceStep() {
    if (dirPict == 1) {
        nPict = nPict + 1;
        if (nPict > 49) {
            dirPict = 2;
            nPict = nPict - 1;
        }
    }
    if (dirPict == 2) {   // also right after the turn above
        nPict = nPict - 1;
        if (nPict < 0) {
            dirPict = 1;
            nPict = nPict + 1;
        }
    }
}
