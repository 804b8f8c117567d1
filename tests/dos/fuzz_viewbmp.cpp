// libFuzzer target: ViewBMP on any bytes, into a clipped viewport of a
// 640x350 screen.  Run it on a folder to search, or on files to replay them.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <graphics.h>

#include "VIEW.h"
#include "bgi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bgi::enter_for_test(640, 350, 2);
    setviewport(5, 19, 634, 344, 1);
    FILE* f = tmpfile();
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    rewind(f);
    ViewBMPFile(f);
    fclose(f);
    return 0;
}
