// main.cpp - the process entry of a window program: WinMain with the
// program's module, no previous instance, an empty command line and
// SW_SHOWDEFAULT; its result is the exit code.
#include <windows.h>

int main() {
    static char commandLine[] = "";
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, SW_SHOWDEFAULT);
}
