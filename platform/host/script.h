// script.h - the headless input script: one command a line, '#' starts a
// comment.  The commands and their arguments are listed in platform/README.md.
#pragma once
#include <string>
#include <vector>

#include "keys.h"

namespace host {

struct ScriptCommand {
    enum Kind {
        Key, Hold, Type, Move, Down, Up, Click, Drag, Resize, Minimize, Restore,
        Uncover, Close, Wait, Ticks, Snap, SnapAll, Record, EndRecord, Menu,
    };
    Kind kind = Wait;
    int line = 0;                 // line number in the script, for messages
    std::vector<KeyStroke> keys;  // Key, Hold: modifiers first, the key last
    std::string text;             // Type: UTF-8 text; Snap, SnapAll, Record: file name; Menu: item path
    int a[5] = {0, 0, 0, 0, 0};   // numbers: coordinates, sizes, milliseconds, counts
    int button = 1;               // Down, Up, Click, Drag: host::Button
};

// Parses the text of a script.  Lines that cannot be read are reported in
// `errors` ("line 3: unknown command 'jump'") and skipped.  A picture name of
// snap, snapall or record must be a file name inside LAYER_OUT (sub-folders
// allowed): an absolute name or one with a ".." part is refused, and counted
// in `refusedPictures` when given.
std::vector<ScriptCommand> parse_script(const std::string& text, std::vector<std::string>& errors,
                                        int* refusedPictures = nullptr);

// True when `name` is a relative file name without a ".." part.
bool picture_name_ok(const std::string& name);

// Splits UTF-8 text into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> utf8_decode(const std::string& s);

}  // namespace host
