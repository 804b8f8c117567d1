// keys.h - the keyboard as both back-ends describe it: Windows virtual-key
// codes and PC set-1 scan codes (US layout), and the key names of the input
// script.
#pragma once
#include <cstdint>
#include <string>

namespace host {

struct KeyStroke {
    int vk = 0;            // virtual-key code
    int scancode = 0;      // set-1 make code
    unsigned mods = 0;     // Mod bits the key needs (Shift for 'A', '!', ...)
    uint32_t text = 0;     // character it types (0: none)
};

// The virtual-key code and scan code of one US-layout character, with Shift
// when the character needs it.  False for characters with no key of their own.
bool key_for_char(uint32_t ch, KeyStroke& out);

// One script key name: "a", "F", "esc", "left", "f10", "shift", "[", ...
// Upper-case letters need Shift.  False for an unknown name.
bool key_for_name(const std::string& name, KeyStroke& out);

// The scan code of a virtual-key code (0 when unknown).
int scancode_for_vk(int vk);

// The character a key types with the given modifiers (0: none).  Ctrl and Alt
// type nothing.
uint32_t text_for_key(int vk, unsigned mods);

}  // namespace host
