// dosshell.cpp - the DOS programs' shell.
#include "dosshell.h"

#include <bios.h>
#include <conio.h>
#include <stdio.h>
#include <stdlib.h>

const char* BgiPath = "c:\\borlandc\\bgi";

void GraphStart(int16 driver, int16 mode) {
    int16 res;
    initgraph(&driver, &mode, BgiPath);
    res = graphresult();
    if (res != 0) {
        printf("\nGraphics error: %s\n", grapherrormsg(res));
        exit(1);
    }
}

void PseudoWindow(int16 L, int16 T, int16 R, int16 B, const WindowLook& look) {
    setfillstyle(1, look.panel);
    bar(L, T, R, B);                                   // the panel
    setcolor(look.credit);
    outtextxy(L + 5, T + 7, "Drumlin");
    setcolor(look.title);
    outtextxy(L + look.titleX, T + 7, look.text);
    setcolor(15);
    rectangle(L + 3, T + 17, R - 3, B - 3);            // the white frame
    setfillstyle(1, look.inner);
    bar(L + 5, T + 19, R - 5, B - 5);                  // the inner area
    setviewport(L + 5, T + 19, R - 5, B - 5, 1);       // all later drawing inside it
}

// A key as the keyboard read gives it: byte 0 the character, byte 1 the scan
// code (the DOS machine, like this one, keeps the low byte first).
union inkey {
    unsigned char ch[2];
    int16 i;
};

static bool IsEsc(const inkey& c) { return c.ch[0] == 27 && c.ch[1] == 1; }

void StopRunQuit() {
    inkey c;
    if (kbhit() == 0) return;
    c.i = bioskey(0);
    if (IsEsc(c)) {
        closegraph();
        exit(0);
    }
    while (kbhit() == 0) {
    }                                                  // paused until the next key
    c.i = bioskey(0);
    if (IsEsc(c)) {
        closegraph();
        exit(0);
    }
}

void ClearPage() {
    setviewport(0, 0, getmaxx(), getmaxy(), 1);
    clearviewport();
}

void FlipPages(int16& f) {
    setvisualpage(f % 2);
    setactivepage(1 - f % 2);
    f = f % 2 + 1;
}
