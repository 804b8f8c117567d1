// journal.h - a plain-text record of drawing calls, one line per call, written to
// the file that LAYER_JOURNAL names.  Tests read it to check what was drawn
// where exact pixels would be fragile.  Lines look like
//   text x=225 y=100 fg=e6e6dc bg=000000 mode=opaque " P r e s s   a n y   k e y "
//   objects gdi=0 dc=1
#pragma once

namespace layer {
bool journal_on();
// The journal's file descriptor (-1: none), to tell it from other files.
int journal_fd();
void journal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
}  // namespace layer
