// dos.h - the DOS run-time timing call of the BGI layer.
#pragma once

// Pauses ms milliseconds after showing the screen.  Headless it moves the
// virtual clock; each call is one timer period for the input script's `ticks`.
void delay(unsigned ms);
