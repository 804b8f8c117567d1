// regular_file.h - opening the files the programs read their data from.
//
// A data file (a picture, a frame file, the graphics driver) must be a regular
// file: a folder, a FIFO, a device or a socket in its place is refused before
// anything reads from it, as if the file were missing, so that a FIFO cannot
// hold the program at its open and a folder cannot fail the read.
#pragma once

namespace layer {
// Opens `path` with `flags` (O_RDONLY, O_WRONLY or O_RDWR, nothing that
// creates) when it is a regular file.  Returns the descriptor (close-on-exec,
// blocking) or -1 with errno set: EISDIR for a folder, ENXIO for anything
// else that is not a regular file.
int open_regular_file(const char* path, int flags);
}  // namespace layer
