// header.cpp - the texts of the angle header.  The buffer holds the whole
// text however large the angle; the frames cut only what they draw.
#include <stdio.h>

#include "view3d.h"

void FormatFi(char* buffer, double angle) {
    snprintf(buffer, HEADER_BUFFER, "fi = %4.0lf", angle);
}

void FormatTeta(char* buffer, double angle) {
    snprintf(buffer, HEADER_BUFFER, "teta = %4.0lf", angle);
}
