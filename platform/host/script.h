// script.h - the headless input script: one command a line, '#' starts a
// comment.  The commands and their arguments are listed in platform/README.md.
//
// A script is read a line at a time as it runs (it may be a pipe, and it may
// be long): ScriptLines splits it into lines, parse_line reads one.
#pragma once
#include <cstddef>
#include <cstdint>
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

// The lines of a script, read from a file descriptor (a file, a pipe, a
// terminal) or from a text.  A line ends at LF, CR LF or CR alone; a UTF-8
// byte-order mark before the first line is skipped.  A line longer than
// kMaxLine bytes is refused: reading stops there.
class ScriptLines {
public:
    static constexpr size_t kMaxLine = size_t{1} << 20;
    enum Result { Line, End, TooLong, Failed };

    explicit ScriptLines(int fd);                 // reads fd, which it then owns
    explicit ScriptLines(const std::string& text);
    ~ScriptLines();
    ScriptLines(const ScriptLines&) = delete;
    ScriptLines& operator=(const ScriptLines&) = delete;

    // The next line, without its line end.  After TooLong or Failed (the
    // read failed: error() is its errno) every call gives End.
    Result next(std::string& line);
    // Only when it is there now: a pipe or a terminal whose writer has not
    // written the next line yet gives End instead of being waited for.
    Result next_ready(std::string& line);
    int number() const { return number_; }   // the line last given (1 = the first)
    int error() const { return error_; }
    int fd() const { return fd_; }

private:
    Result take(std::string& line, bool wait);
    bool fill(bool wait);   // false at the end of the input or on an error
    int fd_ = -1;
    bool regular_ = false;  // a regular file: reading never waits for a writer
    std::string buf_;
    size_t pos_ = 0;
    bool eof_ = false;      // the input has ended
    bool failed_ = false;   // a read failed (error_)
    bool stopped_ = false;  // no more lines are given
    bool first_ = true;     // a byte-order mark may still come
    bool afterCR_ = false;  // the line before ended at a CR: an LF now ends nothing
    int number_ = 0, error_ = 0;
};

// Reads one line of a script (line end removed).  Gives Command with `out`
// filled, Nothing for a blank or comment line, or Bad with the reason in
// `why` ("unknown command 'jump'").
enum class LineKind { Command, Nothing, Bad };
LineKind parse_line(const std::string& raw, int lineNo, ScriptCommand& out, std::string& why);

// Every line of a script text: the commands, and in `errors` the lines that
// cannot be read ("line 3: unknown command 'jump'").
std::vector<ScriptCommand> parse_script(const std::string& text, std::vector<std::string>& errors);

// Why a picture name (snap, snapall, record) is refused, or "" when it is a
// relative file name inside LAYER_OUT: not absolute, no ".." part, not a
// folder, no NUL byte, not longer than the system's path limit.
std::string picture_name_problem(const std::string& name);

// A name as a message shows it: bytes below 0x20 escaped ("\0"), and cut
// after 80 bytes ("...").
std::string shown_name(const std::string& name);

// Splits UTF-8 text into code points; malformed bytes become U+FFFD.
std::vector<uint32_t> utf8_decode(const std::string& s);
// The code point at byte i of s, i moved past it (U+FFFD for a malformed byte).
uint32_t utf8_next(const std::string& s, size_t& i);

}  // namespace host
