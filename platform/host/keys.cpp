/*
 * Translates between characters, script key names, virtual-key codes and scan codes of a US
 * keyboard by searching fixed tables. key_for_name hands one-character names to key_for_char and
 * looks longer ones up among the named keys; scancode_for_vk and text_for_key start from a
 * virtual-key code instead. Letters are worked out from their place in the alphabet, while the
 * other characters share kCharKeys in both directions, so changing a row alters both what a script
 * key means and what a key types. The tables are constant, so no call depends on an earlier one.
 */
#include "keys.h"

#include <cctype>
#include <cstring>

#include "host.h"

namespace host {

namespace {

// Virtual-key codes of the punctuation keys (US layout).
enum : int {
    // These codes are not the characters' ASCII values, which can name other keys: '.' is 0x2E in
    // ASCII, and 0x2E is Delete in kNamedKeys.
    VkOem1 = 0xBA,       // ; :
    VkOemPlus = 0xBB,    // = +
    VkOemComma = 0xBC,   // , <
    VkOemMinus = 0xBD,   // - _
    VkOemPeriod = 0xBE,  // . >
    VkOem2 = 0xBF,       // / ?
    VkOem3 = 0xC0,       // ` ~
    VkOem4 = 0xDB,       // [ {
    VkOem5 = 0xDC,       // \ |
    VkOem6 = 0xDD,       // ] }
    VkOem7 = 0xDE,       // ' "
};

struct CharKey { char plain, shifted; int vk, scan; };

// The character keys: what each types without and with Shift.
const CharKey kCharKeys[] = {
    {'1', '!', '1', 0x02}, {'2', '@', '2', 0x03}, {'3', '#', '3', 0x04}, {'4', '$', '4', 0x05},
    {'5', '%', '5', 0x06}, {'6', '^', '6', 0x07}, {'7', '&', '7', 0x08}, {'8', '*', '8', 0x09},
    {'9', '(', '9', 0x0A}, {'0', ')', '0', 0x0B}, {'-', '_', VkOemMinus, 0x0C},
    {'=', '+', VkOemPlus, 0x0D}, {'[', '{', VkOem4, 0x1A}, {']', '}', VkOem6, 0x1B},
    {';', ':', VkOem1, 0x27}, {'\'', '"', VkOem7, 0x28}, {'`', '~', VkOem3, 0x29},
    {'\\', '|', VkOem5, 0x2B}, {',', '<', VkOemComma, 0x33}, {'.', '>', VkOemPeriod, 0x34},
    {'/', '?', VkOem2, 0x35}, {' ', ' ', 0x20, 0x39},
};

// Set-1 scan codes of the letters A..Z.
const int kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

struct NamedKey { const char* name; int vk, scan; };

// Names must be in lower case here, since key_for_name lowers the script's word before comparing.
// Aliases such as esc and escape carry the same codes, so a search by code may stop at the first
// match.
const NamedKey kNamedKeys[] = {
    {"space", 0x20, 0x39}, {"enter", 0x0D, 0x1C}, {"return", 0x0D, 0x1C}, {"esc", 0x1B, 0x01},
    {"escape", 0x1B, 0x01}, {"tab", 0x09, 0x0F}, {"backspace", 0x08, 0x0E}, {"delete", 0x2E, 0x53},
    {"del", 0x2E, 0x53}, {"insert", 0x2D, 0x52}, {"home", 0x24, 0x47}, {"end", 0x23, 0x4F},
    {"pgup", 0x21, 0x49}, {"pgdn", 0x22, 0x51}, {"left", 0x25, 0x4B}, {"right", 0x27, 0x4D},
    {"up", 0x26, 0x48}, {"down", 0x28, 0x50}, {"shift", 0x10, 0x2A}, {"ctrl", 0x11, 0x1D},
    {"alt", 0x12, 0x38}, {"f1", 0x70, 0x3B}, {"f2", 0x71, 0x3C}, {"f3", 0x72, 0x3D},
    {"f4", 0x73, 0x3E}, {"f5", 0x74, 0x3F}, {"f6", 0x75, 0x40}, {"f7", 0x76, 0x41},
    {"f8", 0x77, 0x42}, {"f9", 0x78, 0x43}, {"f10", 0x79, 0x44}, {"f11", 0x7A, 0x57},
    {"f12", 0x7B, 0x58},
};

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

bool key_for_char(uint32_t ch, KeyStroke& out) {
    out = KeyStroke();
    if (ch >= 'a' && ch <= 'z') {
        out.vk = static_cast<int>('A' + (ch - 'a'));
        out.scancode = kLetterScan[ch - 'a'];
        out.text = ch;
        return true;
    }
    if (ch >= 'A' && ch <= 'Z') {
        out.vk = static_cast<int>(ch);
        out.scancode = kLetterScan[ch - 'A'];
        out.mods = ModShift;
        out.text = ch;
        return true;
    }
    for (const CharKey& k : kCharKeys) {
        if (static_cast<uint32_t>(static_cast<unsigned char>(k.plain)) == ch ||
            static_cast<uint32_t>(static_cast<unsigned char>(k.shifted)) == ch) {
            out.vk = k.vk;
            out.scancode = k.scan;
            // Space has the same character plain and shifted, and testing plain first leaves it
            // without Shift. '!' matches only as shifted, so it becomes key '1' with ModShift.
            out.mods = (static_cast<unsigned char>(k.plain) == ch) ? 0u : static_cast<unsigned>(ModShift);
            out.text = ch;
            return true;
        }
    }
    return false;
}

bool key_for_name(const std::string& name, KeyStroke& out) {
    out = KeyStroke();
    if (name.empty()) return false;
    // Comes before the lowering so that case survives: "F" needs Shift, "f" does not.
    if (name.size() == 1) return key_for_char(static_cast<unsigned char>(name[0]), out);
    std::string n = lower(name);
    for (const NamedKey& k : kNamedKeys) {
        if (n == k.name) {
            out.vk = k.vk;
            out.scancode = k.scan;
            out.text = (k.vk == 0x20) ? ' ' : 0;
            return true;
        }
    }
    return false;
}

int scancode_for_vk(int vk) {
    if (vk >= 'A' && vk <= 'Z') return kLetterScan[vk - 'A'];
    for (const CharKey& k : kCharKeys)
        if (k.vk == vk) return k.scan;
    for (const NamedKey& k : kNamedKeys)
        if (k.vk == vk) return k.scan;
    // The tables hold only the side-neutral codes 0x10 to 0x12, so the left and right variants are
    // answered here. Ctrl and Alt have the same make code on both sides.
    if (vk == 0xA0) return 0x2A;   // left Shift
    if (vk == 0xA1) return 0x36;   // right Shift
    if (vk == 0xA2 || vk == 0xA3) return 0x1D;
    if (vk == 0xA4 || vk == 0xA5) return 0x38;
    return 0;
}

uint32_t text_for_key(int vk, unsigned mods) {
    if (mods & (ModCtrl | ModAlt)) return 0;
    bool shift = (mods & ModShift) != 0;
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint32_t>(shift ? vk : vk - 'A' + 'a');
    for (const CharKey& k : kCharKeys)
        if (k.vk == vk) return static_cast<unsigned char>(shift ? k.shifted : k.plain);
    // Keys outside the letters and kCharKeys, such as Enter and the arrows, end up here and type
    // nothing.
    return 0;
}

}  // namespace host
