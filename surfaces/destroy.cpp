// destroy.cpp - the end of a viewer: the window is gone, the loop ends.
#include "view3d.h"

void OnDestroy() {
    PostQuitMessage(0);
}
