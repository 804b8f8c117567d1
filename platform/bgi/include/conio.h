// conio.h - the DOS console keyboard calls of the BGI layer.
#pragma once

// Non-zero while a key is waiting.  Also shows the screen and keeps the window
// responsive; finding no key, it waits 1 ms unless delay was called since the
// last kbhit (so a loop without delay still lets time pass).
int kbhit();
// Waits for a key and removes it; returns its character, or 0 for a key that
// has none (arrows, function keys), whose scan code the next call returns.
int getch();
