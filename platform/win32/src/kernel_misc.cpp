// kernel_misc.cpp - the small kernel and run-time calls: module handle, time,
// sleeping, the last error, leaving the process, itoa, and rand with the
// platform's own generator.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "host.h"
#include "layer.h"

namespace {

DWORD g_lastError = 0;

// The platform's generator: s = 214013 * s + 2531011 (mod 2^32), starting at
// s = 1; each value is bits 16 to 30 of the new s, 0 .. 32767.
uint32_t g_randState = 1;

}  // namespace

extern "C" {

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    return lpModuleName ? nullptr : layer::program_module();
}

void WINAPI Sleep(DWORD dwMilliseconds) {
    layer::present_windows();
    host::sleep_ms(static_cast<int>(std::min<DWORD>(dwMilliseconds, 0x7FFFFFFF)));
}

DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(host::now_ms()); }

DWORD WINAPI GetLastError(void) { return g_lastError; }
void WINAPI SetLastError(DWORD dwErrCode) { g_lastError = dwErrCode; }

void WINAPI ExitProcess(UINT uExitCode) {
    std::fflush(nullptr);
    std::exit(static_cast<int>(uExitCode));
}

// Digits of `value` in `radix` (2 to 36); negative values have a minus sign
// in radix 10 and are taken as unsigned 32-bit numbers in the others.
char* itoa(int value, char* buffer, int radix) {
    if (!buffer) return nullptr;
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    char tmp[40];
    int n = 0;
    bool negative = radix == 10 && value < 0;
    uint32_t v = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        uint32_t d = v % static_cast<uint32_t>(radix);
        tmp[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        v /= static_cast<uint32_t>(radix);
    } while (v);
    char* p = buffer;
    if (negative) *p++ = '-';
    while (n) *p++ = tmp[--n];
    *p = '\0';
    return buffer;
}

char* _itoa(int value, char* buffer, int radix) { return itoa(value, buffer, radix); }

int rand(void) noexcept {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

void srand(unsigned int seed) noexcept { g_randState = seed; }

}  // extern "C"
