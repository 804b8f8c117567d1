// Reading the headless input script: commands, arguments, key names, comments
// and the lines that are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>

#include "host.h"
#include "keys.h"
#include "script.h"

using host::ScriptCommand;

namespace {

// Hands back the commands and, when asked, the errors. The caller's vector is overwritten, not
// added to. A test that leaves it out doesn't see errors and has to notice a refused line by the
// number of commands.
std::vector<ScriptCommand> parse(const std::string& text, std::vector<std::string>* errs = nullptr) {
    std::vector<std::string> e;
    auto r = host::parse_script(text, e);
    if (errs) *errs = e;
    return r;
}

// Arguments that a command doesn't use are expected to be 0, and the button to be 1 even where the
// command has none, such as wait, so the table also pins the parser's defaults.
struct Case {
    const char* line;
    ScriptCommand::Kind kind;
    int a0, a1, a2, a3, a4;
    int button;
    const char* text;
};

class Commands : public ::testing::TestWithParam<Case> {};

TEST_P(Commands, Parsed) {
    const Case& c = GetParam();
    std::vector<std::string> errs;
    auto cmds = parse(c.line, &errs);
    // The size has to be asserted, not just expected: the lines below read cmds[0], which doesn't
    // exist if the line was refused.
    ASSERT_EQ(cmds.size(), 1u) << c.line;
    EXPECT_TRUE(errs.empty());
    EXPECT_EQ(cmds[0].kind, c.kind);
    const int want[5] = {c.a0, c.a1, c.a2, c.a3, c.a4};
    for (int i = 0; i < 5; i++) EXPECT_EQ(cmds[0].a[i], want[i]) << c.line << " argument " << i;
    EXPECT_EQ(cmds[0].button, c.button);
    EXPECT_EQ(cmds[0].text, c.text);
}

// Rows that differ in one word show the defaults: drag without a step count gets 10 in a[4], and
// record without a second argument gets 100 in a[0]. A '#' starts a comment after ticks, but type
// takes the rest of its line as text, '#' included. The last row shows that leading blanks and
// upper case are accepted.
INSTANTIATE_TEST_SUITE_P(Script, Commands, ::testing::Values(
    Case{"move 10 -20", ScriptCommand::Move, 10, -20, 0, 0, 0, 1, ""},
    Case{"down", ScriptCommand::Down, 0, 0, 0, 0, 0, 1, ""},
    Case{"up right", ScriptCommand::Up, 0, 0, 0, 0, 0, 2, ""},
    Case{"click 5 6 middle", ScriptCommand::Click, 5, 6, 0, 0, 0, 3, ""},
    Case{"drag 1 2 30 40", ScriptCommand::Drag, 1, 2, 30, 40, 10, 1, ""},
    Case{"drag 1 2 30 40 4 right", ScriptCommand::Drag, 1, 2, 30, 40, 4, 2, ""},
    Case{"resize 300 200", ScriptCommand::Resize, 300, 200, 0, 0, 0, 1, ""},
    Case{"minimize", ScriptCommand::Minimize, 0, 0, 0, 0, 0, 1, ""},
    Case{"restore", ScriptCommand::Restore, 0, 0, 0, 0, 0, 1, ""},
    Case{"uncover 1 2 3 4", ScriptCommand::Uncover, 1, 2, 3, 4, 0, 1, ""},
    Case{"close", ScriptCommand::Close, 0, 0, 0, 0, 0, 1, ""},
    Case{"wait 250", ScriptCommand::Wait, 250, 0, 0, 0, 0, 1, ""},
    Case{"ticks 12   # twelve timer periods", ScriptCommand::Ticks, 12, 0, 0, 0, 0, 1, ""},
    Case{"snap a.png", ScriptCommand::Snap, 0, 0, 0, 0, 0, 1, "a.png"},
    Case{"snapall all.png", ScriptCommand::SnapAll, 0, 0, 0, 0, 0, 1, "all.png"},
    Case{"record run.gif", ScriptCommand::Record, 100, 0, 0, 0, 0, 1, "run.gif"},
    Case{"record run.gif 40", ScriptCommand::Record, 40, 0, 0, 0, 0, 1, "run.gif"},
    Case{"endrecord", ScriptCommand::EndRecord, 0, 0, 0, 0, 0, 1, ""},
    Case{"type 12 # not a comment", ScriptCommand::Type, 0, 0, 0, 0, 0, 1, "12 # not a comment"},
    Case{"  WAIT 5", ScriptCommand::Wait, 5, 0, 0, 0, 0, 1, ""}));

// One key command can press several keys. Here vks lists their codes in the order of pressing, and
// the other fields describe the last one. A text of 0 means that the key gives no character.
struct KeyCase {
    const char* name;
    std::vector<int> vks;     // modifiers first, the key last
    unsigned mods;            // of the key
    int scancode;
    uint32_t text;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

// Modifiers in front of the key are checked by code alone; mods, scan code and text are compared
// on keys.back().
TEST_P(KeyNames, Parsed) {
    const KeyCase& c = GetParam();
    auto cmds = parse(std::string("key ") + c.name);
    ASSERT_EQ(cmds.size(), 1u) << c.name;
    const auto& keys = cmds[0].keys;
    ASSERT_EQ(keys.size(), c.vks.size()) << c.name;
    for (size_t i = 0; i < keys.size(); i++) EXPECT_EQ(keys[i].vk, c.vks[i]) << c.name;
    EXPECT_EQ(keys.back().mods, c.mods) << c.name;
    EXPECT_EQ(keys.back().scancode, c.scancode) << c.name;
    EXPECT_EQ(keys.back().text, c.text) << c.name;
}

// "A" and "shift+a" give the same modifier and text, but the first is one key entry and the second
// has Shift as an entry of its own. With Alt or Ctrl the text is 0. The last two rows show that
// "#" after key is no comment and that a lone "+" is a key, not a separator.
INSTANTIATE_TEST_SUITE_P(Script, KeyNames, ::testing::Values(
    KeyCase{"a", {'A'}, 0, 0x1E, 'a'},
    KeyCase{"A", {'A'}, host::ModShift, 0x1E, 'A'},
    KeyCase{"7", {'7'}, 0, 0x08, '7'},
    KeyCase{"space", {0x20}, 0, 0x39, ' '},
    KeyCase{"enter", {0x0D}, 0, 0x1C, 0},
    KeyCase{"esc", {0x1B}, 0, 0x01, 0},
    KeyCase{"left", {0x25}, 0, 0x4B, 0},
    KeyCase{"pgdn", {0x22}, 0, 0x51, 0},
    KeyCase{"f10", {0x79}, 0, 0x44, 0},
    KeyCase{"f12", {0x7B}, 0, 0x58, 0},
    KeyCase{"shift", {0x10}, 0, 0x2A, 0},
    KeyCase{"alt+f", {0x12, 'F'}, host::ModAlt, 0x21, 0},
    KeyCase{"ctrl+[", {0x11, 0xDB}, host::ModCtrl, 0x1A, 0},
    KeyCase{"shift+a", {0x10, 'A'}, host::ModShift, 0x1E, 'A'},
    KeyCase{"!", {'1'}, host::ModShift, 0x02, '!'},
    KeyCase{"#", {'3'}, host::ModShift, 0x04, '#'},
    KeyCase{"+", {0xBB}, host::ModShift, 0x0D, '+'}));

TEST(Script, CommentsAndBlankLines) {
    auto cmds = parse("# a comment\n\n   \nwait 10 # ten\r\nsnap x.png\n");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].line, 4);
    EXPECT_EQ(cmds[1].line, 5);
}

TEST(Script, BadLinesAreReportedAndSkipped) {
    std::vector<std::string> errs;
    auto cmds = parse("jump 3\nwait\nwait -5\nkey nosuchkey\nresize 0 10\nclick 1\ndrag 1 2 3 4 0\nwait 1\n", &errs);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Wait);
    ASSERT_EQ(errs.size(), 7u);
    EXPECT_EQ(errs[0], "line 1: unknown command 'jump'");
    EXPECT_EQ(errs[3], "line 4: unknown key 'nosuchkey'");
}

// Sizes out of range are refused, not clamped. 4096 itself is still accepted in both directions.
TEST(Script, SizesAreBounded) {
    std::vector<std::string> errs;
    EXPECT_TRUE(parse("resize 5000 10\nresize 10 -1\n", &errs).empty());
    EXPECT_EQ(errs.size(), 2u);
    EXPECT_EQ(parse("resize 4096 4096\n").size(), 1u);
}

// Picture names stay inside LAYER_OUT: relative, without a ".." part, no
// folder, no NUL byte (which would cut the name), not longer than the
// system's path limit (PATH_MAX counts the NUL that ends a path).
TEST(Script, PictureNamesInsideTheOutputFolder) {
    // With a PATH_MAX of 4096 the loop stops at 4090 characters: "x.png" then makes 4095, the most
    // that fits beside the NUL, while "a/x.png" makes 4097 and is too long.
    std::string deep;
    while (deep.size() + 2 + 5 <= PATH_MAX - 1) deep += "a/";   // with "x.png", the longest name that fits
    // "sub/.." is refused although it would not leave the folder, because a ".." part is enough.
    // The name with the NUL is built with its length, 13, since a plain literal would end at the
    // NUL and become "snap n".
    const std::string refused[] = {"snap ../x.png", "snap a/../../x.png", "snapall /abs/a/b/x.png",
                                   "record /tmp/r.gif 40", "snap ..", "snap sub/..", "record ../r.gif", "snap dir/",
                                   std::string("snap n\0ul.png", 13), "snap " + deep + "a/x.png",
                                   "record " + std::string(PATH_MAX, 'r')};
    for (const std::string& line : refused) {
        std::vector<std::string> errs;
        // The wait in front shows that a refused name costs just its own line, and it makes the
        // expected line number 2. The failure texts are cut to 40 characters because some names
        // are thousands long.
        auto cmds = host::parse_script("wait 1\n" + line + "\n", errs);
        EXPECT_EQ(cmds.size(), 1u) << line.substr(0, 40);
        ASSERT_EQ(errs.size(), 1u) << line.substr(0, 40);
        // rfind with start position 0 can match at the very beginning or not at all, so this is a
        // test for a prefix.
        EXPECT_EQ(errs[0].rfind("line 2: picture name '", 0), 0u) << errs[0];
    }
    std::vector<std::string> errs;
    // The length 19 is 13 for the first command, 1 for the LF and 5 for "snap ", so the embedded
    // NUL and the final space are both kept.
    host::parse_script(std::string("snap n\0ul.png\nsnap ", 19) + deep + "a/x.png\n", errs);
    ASSERT_EQ(errs.size(), 2u);
    // The message shows the NUL as a backslash and a zero, two printable characters, so the text
    // is not cut there.
    EXPECT_EQ(errs[0], "line 1: picture name 'n\\0ul.png' holds a NUL byte: it must be a file name inside LAYER_OUT "
                       "(not absolute, no '..')");
    EXPECT_NE(errs[1].find("is longer than the system's path limit (" + std::to_string(PATH_MAX - 1) + " bytes)"),
              std::string::npos) << errs[1];
    EXPECT_LT(errs[1].size(), 300u) << "a long name is cut in the message";
    // Two dots are refused just as a whole part of the path, so "x..y.png" and "..r.gif" pass. The
    // last name has exactly the greatest length allowed.
    const std::string taken[] = {"snap a.png", "snap sub/dir/a.png", "snap x..y.png", "snap ./a.png", "record ..r.gif",
                                 "snap " + deep + "x.png"};
    for (const std::string& line : taken) {
        std::vector<std::string> none;
        // These lines have no line end: the end of the text ends the last line too.
        EXPECT_EQ(host::parse_script(line, none).size(), 1u) << line.substr(0, 40);
        EXPECT_TRUE(none.empty()) << line.substr(0, 40);
    }
}

// Lines end at LF, CR LF or CR alone; a UTF-8 byte-order mark is skipped
// before the first line only.
TEST(Script, LineEndsAndByteOrderMark) {
    struct LineCase {
        std::string text;
        std::vector<int> lines;   // the line of each command
        int errors;
    };
    const LineCase cases[] = {
        {"wait 1\nwait 2\n", {1, 2}, 0},
        {"wait 1\r\nwait 2\r\n", {1, 2}, 0},
        {"wait 1\rwait 2\rwait 3", {1, 2, 3}, 0},
        {"wait 1\r\rwait 2\n\nwait 3\r\n\r\nwait 4", {1, 3, 5, 7}, 0},
        {"\xEF\xBB\xBFwait 1\r\nwait 2", {1, 2}, 0},
        {"\xEF\xBB\xBF", {}, 0},
        {"\xEF\xBBwait 1", {}, 1},                    // not a whole mark
        {"wait 1\n\xEF\xBB\xBFwait 2\n", {1}, 1},     // not before the first line
    };
    for (const LineCase& c : cases) {
        std::vector<std::string> errs;
        std::vector<int> got;
        for (const ScriptCommand& cmd : host::parse_script(c.text, errs)) got.push_back(cmd.line);
        EXPECT_EQ(got, c.lines) << c.text;
        EXPECT_EQ(static_cast<int>(errs.size()), c.errors) << c.text;
    }
}

// The mark and a CR LF may come in two reads of a pipe: a line is given as
// soon as it has ended, and the LF after its CR ends no other line.
TEST(Script, LineEndsSplitBetweenReads) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    host::ScriptLines lines(p[0]);
    std::string line;
    // A failed ASSERT leaves just this lambda, not the test, and it needs a function that returns
    // void.
    auto put = [&](const char* s) { ASSERT_EQ(write(p[1], s, std::strlen(s)), static_cast<ssize_t>(std::strlen(s))); };
    put("\xEF\xBB");
    // From next_ready, End can mean that no whole line has come yet. Here two of the mark's three
    // bytes are held back until the third decides.
    EXPECT_EQ(lines.next_ready(line), host::ScriptLines::End) << "nothing to give yet";
    put("\xBFwait 1\r");
    ASSERT_EQ(lines.next_ready(line), host::ScriptLines::Line);
    EXPECT_EQ(line, "wait 1");
    EXPECT_EQ(lines.next_ready(line), host::ScriptLines::End);
    // The LF belongs to the CR read before. If it ended a line of its own, an empty line would
    // come out here and "wait 2" would be number 3.
    put("\nwait 2\r");
    ASSERT_EQ(lines.next_ready(line), host::ScriptLines::Line);
    EXPECT_EQ(line, "wait 2");
    EXPECT_EQ(lines.number(), 2);
    put("wait 3");
    // Closing the write end turns the unfinished "wait 3" into a last line. It also lets next meet
    // the end of the pipe instead of waiting for more input.
    close(p[1]);
    ASSERT_EQ(lines.next(line), host::ScriptLines::Line);
    EXPECT_EQ(line, "wait 3");
    EXPECT_EQ(lines.number(), 3);
    EXPECT_EQ(lines.next(line), host::ScriptLines::End);
}

// A line of up to 1 MiB is read; a longer one is refused with its number,
// and the script ends there.
TEST(Script, LinesAreLimitedToOneMebibyte) {
    const size_t max = host::ScriptLines::kMaxLine;
    EXPECT_EQ(max, 1048576u);
    // "type " takes 5 bytes, so this line is exactly kMaxLine long. Adding "y" further down makes
    // it one byte too long, and the "wait 2" behind it must not be read.
    std::string longest = "type " + std::string(max - 5, 'x');
    std::vector<std::string> errs;
    auto cmds = host::parse_script(longest + "\nwait 1\n" + longest + "y\nwait 2\n", errs);
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text.size(), max - 5);
    EXPECT_EQ(cmds[1].kind, ScriptCommand::Wait);
    EXPECT_EQ(errs, (std::vector<std::string>{"line 3 is longer than 1048576 bytes"}));
    // without a line end, however long the input
    host::ScriptLines endless(std::string(3 * max, 'z'));
    std::string line;
    // TooLong is given once. The rest of the input does not come back as further lines, although
    // it is twice the limit.
    EXPECT_EQ(endless.next(line), host::ScriptLines::TooLong);
    EXPECT_EQ(endless.number(), 1);
    EXPECT_EQ(endless.next(line), host::ScriptLines::End);
}

TEST(Script, Utf8) {
    // 0xD0 gives the upper bits 0x10 and 0x96 the lower six bits 0x16: (0x10 << 6) + 0x16 = 0x416.
    // A byte that cannot start a character, or a sequence that is cut short, gives one U+FFFD.
    EXPECT_EQ(host::utf8_decode("a\xd0\x96z"), (std::vector<uint32_t>{'a', 0x416, 'z'}));
    EXPECT_EQ(host::utf8_decode("\xff"), (std::vector<uint32_t>{0xFFFD}));
    EXPECT_EQ(host::utf8_decode("\xd0"), (std::vector<uint32_t>{0xFFFD}));   // cut short
}

}  // namespace
