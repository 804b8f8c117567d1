// bmpframe.h - glide11's reader of BMP frame files.
//
// One memory block, sized once, receives every frame file whole, one after the
// other.  A file is accepted only when it fits the block and is a picture that
// the conversion of device-independent bitmaps can take: the signature "BM",
// an information header of 40 to 124 bytes, a width and a height within the
// frame, one plane, 1, 4, 8, 16, 24 or 32 bits per pixel, no compression (or
// bit fields at 16 and 32 bits), and the colour table and every pixel row
// inside the file.  The last accepted frame is kept, so a bad or missing file
// shows the frame before it.
#pragma once
#include <windows.h>

// The frame's size in pixels, and the largest file of such a frame: 32 bits
// per pixel behind the largest header and a full colour table.
const long FrameWidth = 640, FrameHeight = 480;
const long MaxFrameBytes = 14 + 124 + 256 * 4 + FrameWidth * FrameHeight * 4;

extern HGLOBAL hBuf;    // the block every frame file is read into
extern long bufSize;    // its size in bytes: the first frame file's, or MaxFrameBytes

// Sizes the block from the first frame file; when that cannot be opened, for
// the largest frame, with one message on standard error.
void AllocFrameBuffer(const char* firstName);

// Reads the frame file `name`.  Returns the address of the frame to show (the
// file's first byte): this file's when it is accepted, else the last accepted
// one's, or NULL when no file has been accepted yet.
unsigned char* ReadBMP(const char* name);
unsigned char* BitsBMP(unsigned char* p);   // p + bfOffBits: the pixel rows
BITMAPINFO* InfoBMP(unsigned char* p);      // p + 14: the information header and colours

// 1 when the size bytes at p form a frame the conversion can take (above).
int CheckBMP(const unsigned char* p, long size);
