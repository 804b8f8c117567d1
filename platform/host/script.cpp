/*
 * Turns the text of an input script into ScriptCommand records, one for each accepted line, and
 * collects a message for each refused one. parse_script handles type and menu first, because their
 * argument may contain blanks; other lines lose their comment, are split into words and matched by
 * command. Key arguments go through parse_key_combo, which builds on the lookups of keys.h, and
 * picture names must pass picture_name_ok. A refused line is dropped and parsing goes on, so only
 * the errors tell whether the list is complete. utf8_decode is a separate helper that the parser
 * does not call.
 */
#include "script.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "host.h"

namespace host {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A line without its comment: '#' at the start or after a blank begins one.
// The argument of key and hold may itself be '#' ("key #").
std::string strip_comment(const std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    size_t cmdEnd = line.find_first_of(" \t", start);
    std::string cmd = lower(line.substr(start, cmdEnd == std::string::npos ? std::string::npos : cmdEnd - start));
    size_t from = start;
    // Moves the search past the key argument, so "key # # note" keeps the first '#' and is cut at
    // the second.
    if ((cmd == "key" || cmd == "hold") && cmdEnd != std::string::npos) {
        size_t argStart = line.find_first_not_of(" \t", cmdEnd);
        if (argStart != std::string::npos) {
            size_t argEnd = line.find_first_of(" \t", argStart);
            from = (argEnd == std::string::npos) ? line.size() : argEnd;
        }
    }
    for (size_t i = from; i < line.size(); i++) {
        // A '#' inside a word stays, so "snap a#1.png" keeps its whole name. Testing i == start
        // first also keeps line[i - 1] from being read when i is 0.
        if (line[i] == '#' && (i == start || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

bool parse_int(const std::string& s, int& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole word has to be a number: "12px" stops at 'p' and fails. With the limits halved,
    // the sum or difference of two accepted values still fits an int.
    if (*end != '\0' || errno != 0 || v < INT_MIN / 2 || v > INT_MAX / 2) return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_button(const std::string& s, int& out) {
    std::string b = lower(s);
    if (b == "left") out = ButtonLeft;
    else if (b == "right") out = ButtonRight;
    else if (b == "middle") out = ButtonMiddle;
    else return false;
    return true;
}

// "alt+f", "ctrl+[", "shift+a", "+", "ctrl++": modifiers first, the key last.
bool parse_key_combo(const std::string& name, std::vector<KeyStroke>& keys) {
    keys.clear();
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < name.size()) {
        size_t plus = name.find('+', i);
        if (plus == i) {            // a '+' that is itself the key
            parts.push_back("+");
            i = plus + 2;           // skip it and the joining '+' after it, if any
            continue;
        }
        if (plus == std::string::npos) {
            parts.push_back(name.substr(i));
            break;
        }
        parts.push_back(name.substr(i, plus - i));
        i = plus + 1;
        // A '+' at the very end is the key as well: for "ctrl+" the loop would otherwise stop
        // after "ctrl" and take that as the key.
        if (i == name.size()) parts.push_back("+");
    }
    if (parts.empty()) return false;
    unsigned mods = 0;
    // Each modifier becomes a keystroke of its own, whose mods include itself and those before it.
    // "ctrl+shift+a" gives 0x11 with the Ctrl bit, 0x10 with both bits, then 0x41 with both bits
    // and no text. On a false return `keys` may already hold some of these.
    for (size_t k = 0; k + 1 < parts.size(); k++) {
        std::string m = lower(parts[k]);
        KeyStroke ks;
        if (m == "shift") { mods |= ModShift; ks.vk = 0x10; }
        else if (m == "ctrl") { mods |= ModCtrl; ks.vk = 0x11; }
        else if (m == "alt") { mods |= ModAlt; ks.vk = 0x12; }
        else return false;
        ks.scancode = scancode_for_vk(ks.vk);
        ks.mods = mods;
        keys.push_back(ks);
    }
    KeyStroke last;
    std::string keyName = parts.back();
    // With Shift given explicitly, "shift+a" means the A key.
    if ((mods & ModShift) && keyName.size() == 1 && std::isalpha(static_cast<unsigned char>(keyName[0])))
        keyName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(keyName[0])));
    if (!key_for_name(keyName, last)) return false;
    // Adds to the bits rather than replacing them, because the character may need Shift by itself:
    // "ctrl+?" ends with both Ctrl and Shift.
    last.mods |= mods;
    if (mods & (ModCtrl | ModAlt)) last.text = 0;
    else if (mods & ModShift) last.text = text_for_key(last.vk, last.mods);
    keys.push_back(last);
    return true;
}

}  // namespace

std::vector<uint32_t> utf8_decode(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte announces, and 99 marks a byte that
        // cannot start a character. The mask 0x3F >> n then keeps the lead byte's payload: for C3
        // A9, n is 1, C3 leaves 3, and 3 << 6 | 0x29 gives 0xE9.
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
        if (n == 0) { out.push_back(c); i++; continue; }
        bool ok = n != 99;
        uint32_t cp = ok ? (c & (0x3Fu >> n)) : 0;
        for (size_t k = 1; ok && k <= n; k++) {
            if (i + k >= s.size()) { ok = false; break; }
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Skips only the one byte, so decoding resumes at the next byte whatever it is. A
        // three-byte character cut off after E2 82 therefore gives two replacement characters.
        if (!ok) { out.push_back(0xFFFD); i++; continue; }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

// Checks the name folder by folder between slashes. "a/../b" is refused for its middle part and
// "shots/" because nothing follows the last slash, while "a..b" passes, since only a part that is
// exactly ".." counts.
bool picture_name_ok(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    size_t from = 0;
    for (;;) {
        size_t slash = name.find('/', from);
        std::string part = name.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part == "..") return false;
        if (slash == std::string::npos) return !part.empty();   // a name, not a folder
        from = slash + 1;
    }
}

// Messages are appended to `errors`, which is not cleared first. `refusedPictures` may be null;
// otherwise it is incremented for each refused picture name and not reset, so the caller sets its
// starting value.
std::vector<ScriptCommand> parse_script(const std::string& text, std::vector<std::string>& errors,
                                        int* refusedPictures) {
    std::vector<ScriptCommand> cmds;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        lineNo++;
        // getline leaves the carriage return of a CR LF line end in place, and `type` would take
        // it as part of its text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        auto fail = [&](const std::string& why) {
            errors.push_back("line " + std::to_string(lineNo) + ": " + why);
        };
        ScriptCommand c;
        c.line = lineNo;
        // `type` takes the rest of the line verbatim, comment signs included.
        {
            size_t s = raw.find_first_not_of(" \t");
            // Needs a blank or the line's end after the word, so "typed" is not taken for this
            // command. The size test comes first because raw[s + 4] is read only when the line is
            // longer.
            if (s != std::string::npos && lower(raw.substr(s, 4)) == "type" &&
                (raw.size() == s + 4 || raw[s + 4] == ' ' || raw[s + 4] == '\t')) {
                c.kind = ScriptCommand::Type;
                // Drops just the one blank after the command; further blanks belong to the text. A
                // bare "type" gives an empty text.
                c.text = raw.size() > s + 5 ? raw.substr(s + 5) : std::string();
                cmds.push_back(c);
                continue;
            }
        }
        // `menu` takes the item path, blanks included ("Graphics/Open Spline/Cubic B-spline").
        {
            size_t s = raw.find_first_not_of(" \t");
            if (s != std::string::npos && lower(raw.substr(s, 4)) == "menu" && raw.size() > s + 4 &&
                (raw[s + 4] == ' ' || raw[s + 4] == '\t')) {
                // strip_comment cuts only the tail, so positions found in `raw` still hold. Even
                // for "menu #x" the cut leaves s + 5 characters, which keeps substr in range and
                // yields an empty path, reported below.
                std::string path = strip_comment(raw).substr(s + 5);
                size_t a = path.find_first_not_of(" \t"), b = path.find_last_not_of(" \t");
                if (a == std::string::npos) { fail("bad arguments to 'menu'"); continue; }
                c.kind = ScriptCommand::Menu;
                c.text = path.substr(a, b - a + 1);
                cmds.push_back(c);
                continue;
            }
        }
        std::istringstream words(strip_comment(raw));
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        std::string cmd = lower(w[0]);
        size_t nargs = w.size() - 1;
        // Reads `count` words from w[from] into c.a[0] onwards; w[0] is the command, so arguments
        // start at 1. It returns false for a missing word too, and may have filled some of c.a by
        // then.
        auto ints = [&](size_t from, size_t count) {
            for (size_t k = 0; k < count; k++) {
                if (from + k >= w.size() || !parse_int(w[from + k], c.a[k])) return false;
            }
            return true;
        };
        bool ok = true;
        if (cmd == "key" || cmd == "hold") {
            c.kind = cmd == "key" ? ScriptCommand::Key : ScriptCommand::Hold;
            // Parses the key before the argument count is checked, so a wrong key is reported as
            // such even when the rest of the line is wrong too.
            if (nargs < 1 || !parse_key_combo(w[1], c.keys)) { fail("unknown key '" + (nargs ? w[1] : "") + "'"); continue; }
            if (c.kind == ScriptCommand::Hold) ok = nargs == 2 && ints(2, 1) && c.a[0] >= 0;
            else ok = nargs == 1;
        } else if (cmd == "move") {
            c.kind = ScriptCommand::Move;
            ok = nargs == 2 && ints(1, 2);
        } else if (cmd == "down" || cmd == "up") {
            c.kind = cmd == "down" ? ScriptCommand::Down : ScriptCommand::Up;
            ok = nargs == 0 || (nargs == 1 && parse_button(w[1], c.button));
        } else if (cmd == "click") {
            c.kind = ScriptCommand::Click;
            ok = (nargs == 2 || nargs == 3) && ints(1, 2) && (nargs == 2 || parse_button(w[3], c.button));
        } else if (cmd == "drag") {
            c.kind = ScriptCommand::Drag;
            c.a[4] = 10;
            ok = nargs >= 4 && nargs <= 6 && ints(1, 4);
            for (size_t k = 5; ok && k < w.size(); k++) {
                int n = 0;
                // A number is accepted only as the fifth argument and must be positive; the comma
                // expression stores it and yields true. "drag 0 0 50 50 20 right" sets a[4] to 20
                // and then the button, and without the number a[4] keeps 10.
                if (parse_int(w[k], n) && k == 5) ok = n > 0 && (c.a[4] = n, true);
                else ok = parse_button(w[k], c.button);
            }
        } else if (cmd == "resize") {
            c.kind = ScriptCommand::Resize;
            // The limits are tested after ints has succeeded, so they see the parsed values: 1 to
            // 4096 each way.
            ok = nargs == 2 && ints(1, 2) && c.a[0] > 0 && c.a[1] > 0 && c.a[0] <= 4096 && c.a[1] <= 4096;
        } else if (cmd == "minimize" || cmd == "minimise") {
            c.kind = ScriptCommand::Minimize;
            ok = nargs == 0;
        } else if (cmd == "restore") {
            c.kind = ScriptCommand::Restore;
            ok = nargs == 0;
        } else if (cmd == "uncover") {
            c.kind = ScriptCommand::Uncover;
            ok = nargs == 4 && ints(1, 4) && c.a[2] >= 0 && c.a[3] >= 0;
        } else if (cmd == "close") {
            c.kind = ScriptCommand::Close;
            ok = nargs == 0;
        } else if (cmd == "wait") {
            c.kind = ScriptCommand::Wait;
            ok = nargs == 1 && ints(1, 1) && c.a[0] >= 0;
        } else if (cmd == "ticks") {
            c.kind = ScriptCommand::Ticks;
            ok = nargs == 1 && ints(1, 1) && c.a[0] >= 0;
        } else if (cmd == "snap" || cmd == "snapall") {
            c.kind = cmd == "snap" ? ScriptCommand::Snap : ScriptCommand::SnapAll;
            ok = nargs == 1;
            if (ok) c.text = w[1];
        } else if (cmd == "record") {
            c.kind = ScriptCommand::Record;
            // Set before ints runs, which overwrites a[0] when an interval is given. "record
            // a.gif" keeps 100, "record a.gif 40" gets 40, and 0 is refused.
            c.a[0] = 100;
            ok = (nargs == 1 || nargs == 2) && (nargs == 1 || (ints(2, 1) && c.a[0] > 0));
            if (ok) c.text = w[1];
        } else if (cmd == "endrecord") {
            c.kind = ScriptCommand::EndRecord;
            ok = nargs == 0;
        } else {
            fail("unknown command '" + w[0] + "'");
            continue;
        }
        if (!ok) { fail("bad arguments to '" + w[0] + "'"); continue; }
        // Comes after the argument check, because c.text is filled only when that passed. The
        // counter lets a caller tell refused names from other errors.
        if ((c.kind == ScriptCommand::Snap || c.kind == ScriptCommand::SnapAll || c.kind == ScriptCommand::Record) &&
            !picture_name_ok(c.text)) {
            fail("picture name '" + c.text + "' must be a file name inside LAYER_OUT (not absolute, no '..')");
            if (refusedPictures) ++*refusedPictures;
            continue;
        }
        cmds.push_back(c);
    }
    return cmds;
}

}  // namespace host
