// bgihost.h - the BGI layer's link to the host, shared by screen.cpp and dosrt.cpp.
#pragma once

namespace bgi {
// Presents the visible page through the palette when it changed since last shown.
void show();
}  // namespace bgi
