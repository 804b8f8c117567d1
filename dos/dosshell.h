// dosshell.h - what every DOS program shares: the graphics start-up, the
// pseudo-window, the keyboard test of the frame loop and the page flip.
//
// All integers of the DOS programs are 16-bit (`int16`, graphics.h), so
// every sum and product wraps as on the 16-bit machine.
#pragma once
#include <graphics.h>

// The driver folder handed to initgraph.
extern const char* BgiPath;

// Enters graphics mode with the driver and mode given (DETECT: the library's
// choice); when it fails, prints "\nGraphics error: %s\n" with the library's
// message and ends the program with exit code 1.
void GraphStart(int16 driver, int16 mode);

// What a program's pseudo-window looks like: colours of the panel, the credit
// and the title, the title's x offset and text, the colour of the inner area.
struct WindowLook {
    int16 panel, credit, title, titleX;
    const char* text;
    int16 inner;
};

// Draws the pseudo-window (L, T)-(R, B) in absolute screen pixels: the panel,
// the credit "Drumlin", the title, the white frame in the line style in force,
// the inner area; then makes the inner area the clipping viewport.
void PseudoWindow(int16 L, int16 T, int16 R, int16 B, const WindowLook& look);

// Looks at the keyboard once: no key, return; Esc, leave graphics mode and end
// with exit code 0; another key, pause until the next key (Esc there ends too).
void StopRunQuit();

// The two-page loop's start of a frame: back to the whole screen, which is
// cleared in the background colour.
void ClearPage();

// Shows the page of frame f, just drawn, and draws the next frame on the other
// one.  The counter is kept as its parity (1 or 2), so it never overflows.
void FlipPages(int16& f);
