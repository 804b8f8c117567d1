// libFuzzer target: ViewBMP on any bytes, read from a file, into a viewport
// clipped on every side of a small screen.  The work of one call is bounded by
// the file and the viewport (once the file has ended, only what can still
// show is drawn), so a small viewport keeps every input as cheap as reading
// its bytes, while every clipping case of the programs' 640 x 350 screen
// still comes up.  Run it on a folder to search, or on files to replay them.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <graphics.h>

#include "VIEW.h"
#include "bgi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bgi::enter_for_test(80, 50, 2);
    setviewport(5, 3, 74, 46, 1);
    FILE* f = tmpfile();
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    rewind(f);
    ViewBMPFile(f);
    fclose(f);
    return 0;
}
