/*
 * Turns script text into ScriptCommand values in two steps: ScriptLines cuts the input into
 * numbered lines, and parse_line reads each line without knowing its neighbours. Input bytes
 * gather in one buffer that fill extends and take consumes, so a line may arrive in pieces over
 * several reads. The end, failure and stop flags decide what take may still give. parse_script
 * joins both steps for text already in memory and collects errors instead of stopping at the first
 * bad line. Names for pictures are checked while parsing, so a refused one never becomes a
 * command.
 */
#include "script.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "host.h"

namespace host {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which bytes from 0x80 up would be where char is signed.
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
    // The scan for '#' starts after the argument of these two commands. In "key # # note" the
    // argument ends at index 5, so the '#' at 6 is the first one tested and "key # " is left.
    if ((cmd == "key" || cmd == "hold") && cmdEnd != std::string::npos) {
        size_t argStart = line.find_first_not_of(" \t", cmdEnd);
        if (argStart != std::string::npos) {
            size_t argEnd = line.find_first_of(" \t", argStart);
            from = (argEnd == std::string::npos) ? line.size() : argEnd;
        }
    }
    for (size_t i = from; i < line.size(); i++) {
        // A '#' inside a word is kept, so "snap a#b" stays whole. Testing i == start first also
        // keeps line[i - 1] from being read at index 0.
        if (line[i] == '#' && (i == start || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

bool parse_int(const std::string& s, int& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole word must be a number, so "12px" is refused. Halving the int range means that two
    // accepted values can be added or subtracted without overflow. `out` is untouched on failure.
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
        // An empty part means the '+' is the key: for "ctrl++" the first pass takes "ctrl" and
        // leaves i at 5, where the next '+' is found at once. i may then pass the end of the name,
        // which the loop condition allows for.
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
        // A joining '+' with nothing after it counts as the key too, so "ctrl+" gives the same
        // parts as "ctrl++".
        if (i == name.size()) parts.push_back("+");
    }
    if (parts.empty()) return false;
    unsigned mods = 0;
    // Every part but the last must be a modifier. Writing k + 1 < size avoids an unsigned wrap.
    for (size_t k = 0; k + 1 < parts.size(); k++) {
        std::string m = lower(parts[k]);
        KeyStroke ks;
        if (m == "shift") { mods |= ModShift; ks.vk = 0x10; }
        else if (m == "ctrl") { mods |= ModCtrl; ks.vk = 0x11; }
        else if (m == "alt") { mods |= ModAlt; ks.vk = 0x12; }
        else return false;
        ks.scancode = scancode_for_vk(ks.vk);
        // The modifiers add up in the order written: in "ctrl+alt+f" the Ctrl stroke carries
        // ModCtrl and the Alt stroke carries both.
        ks.mods = mods;
        keys.push_back(ks);
    }
    KeyStroke last;
    std::string keyName = parts.back();
    // With Shift given explicitly, "shift+a" means the A key.
    if ((mods & ModShift) && keyName.size() == 1 && std::isalpha(static_cast<unsigned char>(keyName[0])))
        keyName[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(keyName[0])));
    // On this failure `keys` already holds the modifier strokes, so the list means something only
    // when the result is true.
    if (!key_for_name(keyName, last)) return false;
    last.mods |= mods;
    // A key held with Ctrl or Alt carries no text. With Shift alone the text is looked up again,
    // because the name was looked up in lower case and without the explicit Shift.
    if (mods & (ModCtrl | ModAlt)) last.text = 0;
    else if (mods & ModShift) last.text = text_for_key(last.vk, last.mods);
    keys.push_back(last);
    return true;
}

}  // namespace

uint32_t utf8_next(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes told by the top bits of the lead byte; 99 marks a byte
    // that cannot lead a sequence.
    size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
    if (n == 0) {
        i++;
        return c;
    }
    bool ok = n != 99;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for n = 1, 2 or 3. For
    // E2 82 AC, cp goes 0x2, 0x82, 0x20AC.
    uint32_t cp = ok ? (c & (0x3Fu >> n)) : 0;
    for (size_t k = 1; ok && k <= n; k++) {
        if (i + k >= s.size()) { ok = false; break; }
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) { ok = false; break; }
        cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok) {
        // Only one byte is passed over, so decoding resumes at the very next byte and a good
        // character after a broken sequence is not lost. i moves on in every case, which is what
        // ends the loop in utf8_decode.
        i++;
        return 0xFFFD;
    }
    i += n + 1;
    return cp;
}

std::vector<uint32_t> utf8_decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(utf8_next(s, i));
    return out;
}

std::string picture_name_problem(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name.find('\0') != std::string::npos) return "holds a NUL byte";
    // PATH_MAX counts the terminating NUL
    if (name.size() >= PATH_MAX) return "is longer than the system's path limit (" + std::to_string(PATH_MAX - 1) + " bytes)";
    if (name[0] == '/') return "is absolute";
    // Walks the parts between slashes. Only a part that is exactly ".." is refused: "a/../b" fails
    // at its second part while "a..b" passes. An empty last part, as in "a/", means the name ends
    // in a slash.
    for (size_t from = 0;;) {
        size_t slash = name.find('/', from);
        size_t len = (slash == std::string::npos ? name.size() : slash) - from;
        if (name.compare(from, len, "..") == 0) return "has a '..' part";
        if (slash == std::string::npos) return len ? std::string() : "names a folder";
        from = slash + 1;
    }
}

std::string shown_name(const std::string& name) {
    static const size_t kShown = 80;
    std::string out;
    // The limit counts bytes of the name, not of the result: an escaped byte such as 0x1B takes
    // four characters, "\x1b".
    for (size_t i = 0; i < name.size() && i < kShown; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > kShown) out += "...";
    return out;
}

static const char kBom[] = "\xEF\xBB\xBF";

ScriptLines::ScriptLines(int fd) : fd_(fd) {
    struct stat st;
    regular_ = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A negative descriptor acts as empty input, so the first call gives End without a read.
    if (fd < 0) eof_ = true;
}

// With the whole text buffered and eof_ set from the start, fill returns before it can touch fd_,
// which stays -1.
ScriptLines::ScriptLines(const std::string& text) : regular_(true), buf_(text), eof_(true) {}

ScriptLines::~ScriptLines() {
    if (fd_ >= 0) close(fd_);
}

// Reads more of the input after what is buffered.  Without `wait`, a pipe
// or terminal is read only when it has something to give.
bool ScriptLines::fill(bool wait) {
    if (eof_ || failed_) return false;
    if (!wait && !regular_) {
        pollfd p{fd_, POLLIN, 0};
        // The zero timeout makes this a pure test. A writer that has closed its end also counts as
        // ready, and the read below then finds the end of the input.
        if (poll(&p, 1, 0) <= 0) return false;
    }
    if (pos_ > 0) {   // what was given away goes
        // Dropping used bytes only here spares a move of the buffer for each line. take keeps its
        // scan offset relative to pos_, so it stays valid across this shift.
        buf_.erase(0, pos_);
        pos_ = 0;
    }
    static const size_t kChunk = 64 * 1024;
    size_t had = buf_.size();
    buf_.resize(had + kChunk);
    ssize_t n;
    do n = read(fd_, &buf_[had], kChunk);
    while (n < 0 && errno == EINTR);
    // Cuts the buffer back to the bytes really read; on an error or at the end nothing is added.
    buf_.resize(had + static_cast<size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) {
        error_ = errno;
        failed_ = true;
        return false;
    }
    if (n == 0) eof_ = true;
    return n > 0;
}

ScriptLines::Result ScriptLines::next(std::string& line) { return take(line, true); }
ScriptLines::Result ScriptLines::next_ready(std::string& line) { return take(line, false); }

ScriptLines::Result ScriptLines::take(std::string& line, bool wait) {
    line.clear();
    for (size_t scanned = 0;;) {   // bytes of the line looked at already
        if (stopped_) return End;
        size_t have = buf_.size() - pos_;
        // The byte-order mark, and the LF of a CR LF whose CR ended the line
        // before, are told apart once enough bytes are there.
        bool undecided = !eof_ && !failed_ &&
                         ((first_ && have < 3 && buf_.compare(pos_, have, kBom, have) == 0) || (afterCR_ && have == 0));
        // Until the doubt is settled nothing is consumed. After "a\r" the line is given at once,
        // and an LF arriving later is dropped by the next call; otherwise it would count as an
        // empty line and shift the numbers after it.
        if (!undecided) {
            if (first_ && have >= 3 && buf_.compare(pos_, 3, kBom) == 0) pos_ += 3;
            if (afterCR_ && pos_ < buf_.size() && buf_[pos_] == '\n') pos_++;
            first_ = afterCR_ = false;
            size_t end = buf_.find_first_of("\r\n", pos_ + scanned);
            size_t len = (end == std::string::npos ? buf_.size() : end) - pos_;
            // Tested before a line end is required, so an endless line cannot grow the buffer
            // without limit. Exactly 1048576 bytes still pass. The number is raised first so that
            // messages name the refused line.
            if (len > kMaxLine) {
                number_++;
                stopped_ = true;
                return TooLong;
            }
            // Requiring len > 0 at the end of the input keeps "a\n" from yielding a second, empty
            // line.
            if (end != std::string::npos || (eof_ && len > 0)) {   // the last line may have no line end
                line.assign(buf_, pos_, len);
                afterCR_ = end != std::string::npos && buf_[end] == '\r';
                pos_ = end != std::string::npos ? end + 1 : buf_.size();
                number_++;
                return Line;
            }
            scanned = len;
            // Reached only when no complete line is left, so lines buffered before the error are
            // still given first.
            if (failed_) {   // a line cut short by the error is not given
                stopped_ = true;
                return Failed;
            }
            if (eof_) return End;
        }
        // A false result with neither flag set means a pipe had nothing ready; the partial line
        // stays at pos_ for a later call. With a flag set, the loop runs once more to give the
        // last line or the final result.
        if (!fill(wait) && !eof_ && !failed_) return End;   // nothing there yet
    }
}

namespace {

// `type TEXT` and `menu PATH` take the rest of their line; the other
// commands are words.
bool starts_command(const std::string& raw, size_t s, const char* word) {
    size_t n = std::strlen(word);
    // The word must end there, so "typewriter" is not taken for "type".
    return lower(raw.substr(s, n)) == word && (raw.size() == s + n || raw[s + n] == ' ' || raw[s + n] == '\t');
}

}  // namespace

LineKind parse_line(const std::string& raw, int lineNo, ScriptCommand& c, std::string& why) {
    c = ScriptCommand();
    c.line = lineNo;
    auto bad = [&](const std::string& reason) {
        why = reason;
        return LineKind::Bad;
    };
    size_t s = raw.find_first_not_of(" \t");
    // `type` takes the rest of the line verbatim, comment signs included.
    if (s != std::string::npos && starts_command(raw, s, "type")) {
        c.kind = ScriptCommand::Type;
        // Skips the word and exactly one blank: "type  hi" types " hi", with one leading blank.
        c.text = raw.size() > s + 5 ? raw.substr(s + 5) : std::string();
        return LineKind::Command;
    }
    // `menu` takes the item path, blanks included ("Graphics/Open Spline/Cubic B-spline").
    if (s != std::string::npos && starts_command(raw, s, "menu") && raw.size() > s + 4) {
        // The blank at s + 4 is never cut off, since a comment can start at s + 5 at the earliest;
        // the stripped line is therefore long enough for this substr.
        std::string path = strip_comment(raw).substr(s + 5);
        size_t a = path.find_first_not_of(" \t"), b = path.find_last_not_of(" \t");
        if (a == std::string::npos) return bad("bad arguments to 'menu'");
        c.kind = ScriptCommand::Menu;
        c.text = path.substr(a, b - a + 1);
        return LineKind::Command;
    }
    std::istringstream words(strip_comment(raw));
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) return LineKind::Nothing;
    std::string cmd = lower(w[0]);
    size_t nargs = w.size() - 1;
    // `from` indexes the words, with the command at 0, while the values fill c.a from 0: "click 10
    // 20" puts 10 in a[0] and 20 in a[1].
    auto ints = [&](size_t from, size_t count) {
        for (size_t k = 0; k < count; k++) {
            if (from + k >= w.size() || !parse_int(w[from + k], c.a[k])) return false;
        }
        return true;
    };
    bool ok = true;
    if (cmd == "key" || cmd == "hold") {
        c.kind = cmd == "key" ? ScriptCommand::Key : ScriptCommand::Hold;
        if (nargs < 1 || !parse_key_combo(w[1], c.keys)) return bad("unknown key '" + (nargs ? shown_name(w[1]) : "") + "'");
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
        // The number is optional but must come before the button: "drag 0 0 50 50 5 left" is read,
        // while in "left 5" the 5 is tried as a button and refused. Without it a[4] stays 10.
        for (size_t k = 5; ok && k < w.size(); k++) {
            int n = 0;
            if (parse_int(w[k], n) && k == 5) ok = n > 0 && (c.a[4] = n, true);
            else ok = parse_button(w[k], c.button);
        }
    } else if (cmd == "resize") {
        c.kind = ScriptCommand::Resize;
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
        // w[1] exists only when the argument count was right.
        if (ok) c.text = w[1];
    } else if (cmd == "record") {
        c.kind = ScriptCommand::Record;
        c.a[0] = 100;
        ok = (nargs == 1 || nargs == 2) && (nargs == 1 || (ints(2, 1) && c.a[0] > 0));
        if (ok) c.text = w[1];
    } else if (cmd == "endrecord") {
        c.kind = ScriptCommand::EndRecord;
        ok = nargs == 0;
    } else {
        return bad("unknown command '" + shown_name(w[0]) + "'");
    }
    if (!ok) return bad("bad arguments to '" + w[0] + "'");
    // Runs after the argument check, so c.text is known to be set.
    if (c.kind == ScriptCommand::Snap || c.kind == ScriptCommand::SnapAll || c.kind == ScriptCommand::Record) {
        std::string problem = picture_name_problem(c.text);
        if (!problem.empty())
            return bad("picture name '" + shown_name(c.text) + "' " + problem +
                       ": it must be a file name inside LAYER_OUT (not absolute, no '..')");
    }
    return LineKind::Command;
}

std::vector<ScriptCommand> parse_script(const std::string& text, std::vector<std::string>& errors) {
    std::vector<ScriptCommand> cmds;
    ScriptLines lines(text);
    std::string raw, why;
    for (;;) {
        ScriptLines::Result r = lines.next(raw);
        if (r == ScriptLines::TooLong)
            errors.push_back("line " + std::to_string(lines.number()) + " is longer than " +
                             std::to_string(ScriptLines::kMaxLine) + " bytes");
        // TooLong leaves here as well, after its message; the commands read so far are still
        // returned.
        if (r != ScriptLines::Line) break;
        ScriptCommand c;
        LineKind k = parse_line(raw, lines.number(), c, why);
        if (k == LineKind::Command) cmds.push_back(std::move(c));
        else if (k == LineKind::Bad) errors.push_back("line " + std::to_string(lines.number()) + ": " + why);
    }
    return cmds;
}

}  // namespace host
