// bios.h - the BIOS keyboard call of the BGI layer.
#pragma once

// cmd 0: waits for the next key, removes it and returns its key word, the PC
// scan code in the high byte and the character in the low byte (Esc 0x011B);
// cmd 1: the waiting key's word without removing it, 0 when none waits;
// cmd 2: the shift state (bit 0 right shift, 1 left shift, 2 Ctrl, 3 Alt).
int bioskey(int cmd);
