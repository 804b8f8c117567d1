// dosrt.cpp - the DOS run-time calls of the BGI layer: the BIOS keyboard
// buffer (kbhit, bioskey, getch), delay, rand, and fopen.
//
// Keys come from the host's key events: each key press (and each auto-repeat)
// puts one key word into the buffer, the PC scan code in the high byte and the
// character in the low byte, as the BIOS does.  A request to close the window
// puts Esc (0x011B) into it, so a program ends as on Esc.  Headless, time is
// virtual: delay moves the clock (one timer period for the script's `ticks`),
// a blocking read moves it on to the next key of the input script, and a kbhit
// that finds no key waits 1 ms unless the program called delay since its last
// kbhit.  A file opened for reading only must be a regular file: a folder, a
// FIFO or a device in its place fails the open at once, as a missing file
// does (so a FIFO cannot hold the program in fopen).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <bios.h>
#include <conio.h>
#include <dos.h>

#include "bgi.h"
#include "bgihost.h"
#include "host.h"
#include "journal.h"
#include "regular_file.h"

namespace {

std::deque<uint16_t> keys;
bool lastWasKeyDown = false;   // the previous event put a key word in the buffer
unsigned shiftState = 0;
int pendingScan = -1;          // getch: the scan code of an extended key, still to come
// A program that calls delay between its polls is paced by delay alone; a
// loop that only polls (a frame loop without delay, a pause) waits 1 ms in
// each kbhit that finds no key, so that time moves on and the window stays
// responsive.
bool delayedSinceHit = false;

// Windows virtual-key codes of the keys with a character of their own.
enum { VkBack = 0x08, VkTab = 0x09, VkReturn = 0x0D, VkShift = 0x10, VkControl = 0x11, VkMenu = 0x12,
       VkEscape = 0x1B, VkSpace = 0x20, VkLShift = 0xA0, VkRMenu = 0xA5, VkOem4 = 0xDB, VkOem6 = 0xDD,
       VkOem5 = 0xDC };

// The character of a key press as the BIOS gives it (0 for keys without one).
int key_char(const host::Event& ev) {
    bool shift = ev.mods & host::ModShift, ctrl = ev.mods & host::ModCtrl, alt = ev.mods & host::ModAlt;
    int vk = ev.vk;
    if (alt) return 0;
    if (vk >= 'A' && vk <= 'Z') return ctrl ? vk - 'A' + 1 : shift ? vk : vk + 32;
    if (vk >= '0' && vk <= '9') return ctrl ? 0 : shift ? ")!@#$%^&*("[vk - '0'] : vk;
    switch (vk) {
    case VkEscape: return 27;
    case VkReturn: return ctrl ? 10 : 13;
    case VkBack: return ctrl ? 127 : 8;
    case VkTab: return ctrl ? 0 : 9;
    case VkSpace: return 32;
    case VkOem4: return ctrl ? 27 : shift ? '{' : '[';
    case VkOem5: return ctrl ? 28 : shift ? '|' : '\\';
    case VkOem6: return ctrl ? 29 : shift ? '}' : ']';
    default: return 0;
    }
}

void push_key(uint16_t word) {
    if (keys.size() < 32) keys.push_back(word);
}

void handle(const host::Event& ev) {
    switch (ev.type) {
    case host::EventType::KeyDown: {
        shiftState = ((ev.mods & host::ModShift) ? 2u : 0u) | ((ev.mods & host::ModCtrl) ? 4u : 0u) |
                     ((ev.mods & host::ModAlt) ? 8u : 0u);
        if (ev.vk == VkShift || ev.vk == VkControl || ev.vk == VkMenu || (ev.vk >= VkLShift && ev.vk <= VkRMenu)) {
            lastWasKeyDown = false;
            return;
        }
        push_key(uint16_t(((ev.scancode & 0xff) << 8) | (key_char(ev) & 0xff)));
        lastWasKeyDown = true;
        return;
    }
    case host::EventType::Text:
        // A character the table above does not know (punctuation, other layouts).
        if (lastWasKeyDown && !keys.empty() && (keys.back() & 0xff) == 0 && ev.codepoint > 0 && ev.codepoint < 128)
            keys.back() = uint16_t((keys.back() & 0xff00) | ev.codepoint);
        lastWasKeyDown = false;
        return;
    case host::EventType::KeyUp:
        shiftState = ((ev.mods & host::ModShift) ? 2u : 0u) | ((ev.mods & host::ModCtrl) ? 4u : 0u) |
                     ((ev.mods & host::ModAlt) ? 8u : 0u);
        lastWasKeyDown = false;
        return;
    case host::EventType::Close:
        push_key(0x011B);
        lastWasKeyDown = false;
        return;
    case host::EventType::Expose:
        bgi::g.dirty = true;
        return;
    default:
        return;
    }
}

// Headless, no event is taken while a key waits in the buffer, so the
// script's next line runs only once the program has read its key (as a
// window program handles its key before the next line).
bool key_waiting_headless() { return host::headless() && !keys.empty(); }

// Takes every event that is due (headless: up to the first key); waits up to
// timeoutMs for the first.
void pump(int timeoutMs) {
    if (key_waiting_headless()) return;
    host::Event ev;
    bool got = host::wait_event(ev, timeoutMs);
    while (got) {
        handle(ev);
        if (key_waiting_headless()) return;
        got = host::poll_event(ev);
    }
}

// Waits until a key is in the buffer.  Headless, once the script has run out
// and nothing will ever come, the read gets Esc, as when the window closes.
void wait_key() {
    bgi::show();
    pump(0);
    while (keys.empty()) {
        if (host::headless() && host::script_finished()) {
            push_key(0x011B);
            break;
        }
        pump(host::headless() ? -1 : 50);
        bgi::show();
    }
}

}  // namespace

int kbhit() {
    bgi::show();
    pump(0);
    if (keys.empty() && !delayedSinceHit) pump(1);
    delayedSinceHit = false;
    if (keys.empty() && host::headless() && host::script_finished()) push_key(0x011B);
    return keys.empty() ? 0 : 1;
}

int bioskey(int cmd) {
    switch (cmd & 0xff) {
    case 0: {
        wait_key();
        uint16_t k = keys.front();
        keys.pop_front();
        return k;
    }
    case 1:
        bgi::show();
        pump(0);
        return keys.empty() ? 0 : keys.front();
    default:
        pump(0);
        return int(shiftState);
    }
}

int getch() {
    if (pendingScan >= 0) {
        int s = pendingScan;
        pendingScan = -1;
        return s;
    }
    wait_key();
    uint16_t k = keys.front();
    keys.pop_front();
    if ((k & 0xff) == 0) pendingScan = k >> 8;
    return k & 0xff;
}

void delay(unsigned ms) {
    bgi::show();
    layer::journal("bgi delay %u", ms);
    if (host::headless()) {
        host::sleep_ms(int(ms));
    } else {
        // The window keeps answering while the program waits.
        uint64_t end = host::now_ms() + ms;
        for (uint64_t now = host::now_ms(); now < end; now = host::now_ms()) pump(int(end - now));
    }
    delayedSinceHit = true;
    pump(0);
}

// The DOS run-time's generator, never seeded by the programs, so every start
// gives the same sequence: a 32-bit linear congruential generator,
// s = s * 22695477 + 1 (mod 2^32), starting from s = 1; each call steps it
// once and returns bits 16 to 30 of s, a number from 0 to 32767.
static uint32_t randSeed = 1;

extern "C" int rand(void) noexcept {
    randSeed = randSeed * 22695477u + 1u;
    return int((randSeed >> 16) & 0x7fff);
}

extern "C" void srand(unsigned seed) noexcept { randSeed = seed; }

// The run-time's fopen: a file opened for reading only is opened when it is a
// regular file; every other mode goes to the C library's fopen.
extern "C" FILE* fopen(const char* path, const char* mode) {
    using Fopen = FILE* (*)(const char*, const char*);
    static const Fopen library = reinterpret_cast<Fopen>(dlsym(RTLD_NEXT, "fopen"));
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    if (mode[0] != 'r' || std::strchr(mode, '+')) return library ? library(path, mode) : nullptr;
    int fd = layer::open_regular_file(path, O_RDONLY);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}
