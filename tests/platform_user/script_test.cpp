// Reading the headless input script: commands, arguments, key names, comments
// and the lines that are refused.
#include <gtest/gtest.h>

#include "host.h"
#include "keys.h"
#include "script.h"

using host::ScriptCommand;

namespace {

std::vector<ScriptCommand> parse(const std::string& text, std::vector<std::string>* errs = nullptr) {
    std::vector<std::string> e;
    auto r = host::parse_script(text, e);
    if (errs) *errs = e;
    return r;
}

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
    ASSERT_EQ(cmds.size(), 1u) << c.line;
    EXPECT_TRUE(errs.empty());
    EXPECT_EQ(cmds[0].kind, c.kind);
    const int want[5] = {c.a0, c.a1, c.a2, c.a3, c.a4};
    for (int i = 0; i < 5; i++) EXPECT_EQ(cmds[0].a[i], want[i]) << c.line << " argument " << i;
    EXPECT_EQ(cmds[0].button, c.button);
    EXPECT_EQ(cmds[0].text, c.text);
}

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

struct KeyCase {
    const char* name;
    std::vector<int> vks;     // modifiers first, the key last
    unsigned mods;            // of the key
    int scancode;
    uint32_t text;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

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

TEST(Script, SizesAreBounded) {
    std::vector<std::string> errs;
    EXPECT_TRUE(parse("resize 5000 10\nresize 10 -1\n", &errs).empty());
    EXPECT_EQ(errs.size(), 2u);
    EXPECT_EQ(parse("resize 4096 4096\n").size(), 1u);
}

// Picture names stay inside LAYER_OUT: relative, without a ".." part.
TEST(Script, PictureNamesInsideTheOutputFolder) {
    const char* refused[] = {"snap ../x.png", "snap a/../../x.png", "snapall /abs/a/b/x.png", "record /tmp/r.gif 40",
                             "snap ..", "snap sub/..", "record ../r.gif", "snap dir/"};
    for (const char* line : refused) {
        std::vector<std::string> errs;
        auto cmds = host::parse_script(std::string("wait 1\n") + line + "\n", errs);
        EXPECT_EQ(cmds.size(), 1u) << line;
        ASSERT_EQ(errs.size(), 1u) << line;
        EXPECT_EQ(errs[0].rfind("line 2: picture name '", 0), 0u) << errs[0];
    }
    const char* taken[] = {"snap a.png", "snap sub/dir/a.png", "snap x..y.png", "snap ./a.png", "record ..r.gif"};
    for (const char* line : taken) {
        std::vector<std::string> errs;
        EXPECT_EQ(host::parse_script(line, errs).size(), 1u) << line;
        EXPECT_TRUE(errs.empty()) << line;
    }
}

TEST(Script, Utf8) {
    EXPECT_EQ(host::utf8_decode("a\xd0\x96z"), (std::vector<uint32_t>{'a', 0x416, 'z'}));
    EXPECT_EQ(host::utf8_decode("\xff"), (std::vector<uint32_t>{0xFFFD}));
    EXPECT_EQ(host::utf8_decode("\xd0"), (std::vector<uint32_t>{0xFFFD}));   // cut short
}

}  // namespace
