// gdi_resource.cpp - bitmaps linked into the program (LoadBitmapA).  Kept apart
// from the bitmap code so that a program without resources needs no registry.
#include "gdi_internal.h"

extern "C" HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
    const layer::ResourceEntry* e = layer::find_resource(hInstance, 2, lpBitmapName);
    if (!e) return nullptr;
    return layer::create_bitmap_from_bmp(e->data, e->size);
}
