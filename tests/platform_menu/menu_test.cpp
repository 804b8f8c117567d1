// Menus and modal dialogs, worked by scripted clicks and keys on the menu
// probe (menuprobe.cpp, menuprobe.rc), as a person would work them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"

namespace {

using harness::Env;
using harness::Image;
using harness::RunResult;

const uint32_t kHilite = 0x0A246A;   // the selection colour of menus and captions
const uint32_t kWhite = 0xFFFFFF;    // an edit field's background

RunResult run(const std::string& script, const Env& env = {}) {
    RunResult r = harness::run_program("menuprobe", script, env);
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    return r;
}

bool has(const RunResult& r, const std::string& line) {
    return r.stdout_text.find(line + "\n") != std::string::npos;
}

int count_of(const RunResult& r, const std::string& line) {
    int n = 0;
    for (size_t p = 0; (p = r.stdout_text.find(line + "\n", p)) != std::string::npos; p += line.size()) n++;
    return n;
}

struct Span {
    int lo = -1, hi = -1;   // inclusive
    int mid() const { return (lo + hi) / 2; }
};

// The run of pixels of colour c along row y (or column x), first one found.
Span row_span(const Image& im, int y, uint32_t c, int from = 0) {
    Span s;
    for (int x = from; x < im.w; x++) {
        if (im.at(x, y) == c) {
            if (s.lo < 0) s.lo = x;
            s.hi = x;
        } else if (s.lo >= 0) {
            break;
        }
    }
    return s;
}

Span col_span(const Image& im, int x, uint32_t c, int from = 0) {
    Span s;
    for (int y = from; y < im.h; y++) {
        if (im.at(x, y) == c) {
            if (s.lo < 0) s.lo = y;
            s.hi = y;
        } else if (s.lo >= 0) {
            break;
        }
    }
    return s;
}

// Where things are, found once from pictures of keyboard-selected titles and
// items: the bar's height, the first three titles, the first item of "File".
struct Layout {
    int barH = 0;
    Span title[4];
    Span item0;      // rows of "&Open" in the composed picture
};

const Layout& layout() {
    static Layout L = [] {
        Layout l;
        RunResult r = run("key f10\nsnapall t0.png\nsnap c.png\nkey right\nsnapall t1.png\nkey right\nsnapall t2.png\n"
                          "key right\nsnapall t3.png\nkey right\nkey down\nsnapall f.png\nkey esc\nkey esc\n");
        Image all = r.snap("t0.png"), client = r.snap("c.png");
        l.barH = all.h - client.h;
        const char* names[] = {"t0.png", "t1.png", "t2.png", "t3.png"};
        for (int k = 0; k < 4; k++) l.title[k] = row_span(r.snap(names[k]), l.barH / 2, kHilite);
        Image f = r.snap("f.png");
        l.item0 = col_span(f, l.title[0].lo + 10, kHilite, l.barH);
        return l;
    }();
    return L;
}

// A point of the bar over title k, in client coordinates (y negative).
std::string over_title(int k) {
    const Layout& l = layout();
    return std::to_string(l.title[k].mid()) + " " + std::to_string(l.barH / 2 - l.barH);
}

TEST(Menu, BarAboveTheClientArea) {
    const Layout& l = layout();
    EXPECT_GT(l.barH, 10);
    for (int k = 0; k < 4; k++) {
        EXPECT_GE(l.title[k].lo, 0) << k;
        if (k) {
            EXPECT_GT(l.title[k].lo, l.title[k - 1].hi) << k;
        }
    }
    EXPECT_GT(l.item0.lo, l.barH);
    // GetClientRect excludes the bar: the client is what a snapshot shows.
    RunResult r = run("snap c.png\nsnapall a.png\n");
    Image c = r.snap("c.png"), a = r.snap("a.png");
    EXPECT_TRUE(has(r, "client " + std::to_string(c.w) + " " + std::to_string(c.h)));
    EXPECT_EQ(a.h - c.h, l.barH);
}

TEST(Menu, MissingMenuNameGivesNoBarAndNumberedMenuLoads) {
    RunResult none = run("snap c.png\nsnapall a.png\n", {{"PROBE_MENU", "none"}});
    EXPECT_EQ(none.snap("a.png").h, none.snap("c.png").h);
    RunResult id = run("menu Numbered\n", {{"PROBE_MENU", "id"}});
    EXPECT_TRUE(has(id, "command 250 0 0"));
}

TEST(Menu, CommandsByMouseKeyboardAndPath) {
    const Layout& l = layout();
    std::string item0 = std::to_string(l.title[0].lo + 20) + " " + std::to_string(l.item0.mid() - l.barH);
    struct Case {
        const char* name;
        std::string script;
        const char* expect;   // nullptr: no command at all
    };
    const Case cases[] = {
        {"click title, click item", "click " + over_title(0) + "\nclick " + item0 + "\n", "command 201 0 0"},
        {"press title, release on item", "move " + over_title(0) + "\ndown\nmove " + item0 + "\nup\n", "command 201 0 0"},
        {"hover to the next title", "click " + over_title(0) + "\nmove " + over_title(1) + "\nkey down\nkey enter\n",
         "command 211 0 0"},
        {"top-level command", "click " + over_title(2) + "\n", "command 230 0 0"},
        {"F10 down enter", "key f10\nkey down\nkey enter\n", "command 201 0 0"},
        {"Alt alone, right, down, enter", "key alt\nkey right\nkey down\nkey enter\n", "command 211 0 0"},
        {"Alt+F then the mnemonic x", "key alt+f\ntype x\n", "command 202 0 0"},
        {"mnemonic of a title, case folded", "key f10\ntype E\ntype c\n", "command 211 0 0"},
        {"Cyrillic mnemonic typed in lower case", "key f10\ntype г\n", "command 230 0 0"},
        {"left wraps to the last title", "key f10\nkey left\nkey left\nkey enter\n", "command 230 0 0"},
        {"submenu by keyboard", "key alt+e\nkey down\nkey right\nkey enter\n", "command 221 0 0"},
        {"submenu by path", "menu Edit/More/Deep\n", "command 221 0 0"},
        {"path with the marks", "menu &File/E&xit\n", "command 202 0 0"},
        {"a grey item does nothing", "menu Edit/More/Grey\nkey esc\nkey esc\nkey esc\n", nullptr},
        {"a Cyrillic e is not a Latin E", "key f10\ntype е\nkey esc\n", nullptr},
        {"Esc closes", "click " + over_title(0) + "\nkey esc\nkey esc\nkey enter\n", nullptr},
        // Esc closes the pop-up and leaves its title selected: Enter opens it again,
        // and one click on any title opens that title's menu.
        {"Esc, Enter opens the title again", "click " + over_title(0) + "\nkey esc\nkey enter\nkey enter\n",
         "command 201 0 0"},
        {"Esc, a click on another title", "click " + over_title(0) + "\nkey esc\nclick " + over_title(1) +
         "\nkey down\nkey enter\n", "command 211 0 0"},
        {"Esc, a click on the same title", "click " + over_title(0) + "\nkey esc\nclick " + over_title(0) +
         "\nkey down\nkey enter\n", "command 201 0 0"},
        {"Esc by keyboard, a click on another title", "key alt+f\nkey esc\nclick " + over_title(1) +
         "\nkey down\nkey enter\n", "command 211 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run(c.script);
        if (c.expect) {
            EXPECT_TRUE(has(r, c.expect)) << r.stdout_text;
            EXPECT_EQ(r.stdout_text.find("command"), r.stdout_text.rfind("command")) << "one command only";
        } else {
            EXPECT_EQ(r.stdout_text.find("command"), std::string::npos) << r.stdout_text;
        }
    }
}

TEST(Menu, OpenMenuTakesTheMouseUntilClosed) {
    // A click outside an open menu closes it and goes no further; the next reaches the window.
    RunResult r = run("click " + over_title(0) + "\nclick 300 300\nclick 301 302\n");
    EXPECT_FALSE(has(r, "lbutton 300 300"));
    EXPECT_TRUE(has(r, "lbutton 301 302"));
    // After Esc, Esc the menu is gone and a click reaches the window.
    RunResult e = run("click " + over_title(0) + "\nkey esc\nkey esc\nclick 200 210\n");
    EXPECT_TRUE(has(e, "lbutton 200 210"));
}

TEST(Menu, ClosingAPopupLeavesTheClientPixelsAsTheyWere) {
    RunResult r = run("snap before.png\nclick " + over_title(1) + "\nmove " + over_title(1) +
                      "\nkey down\nkey down\nkey right\nsnapall open.png\nsnap opencl.png\nkey esc\nkey esc\nkey esc\n"
                      "snap after.png\n");
    Image before = r.snap("before.png"), open = r.snap("opencl.png"), after = r.snap("after.png");
    ASSERT_TRUE(before.ok());
    EXPECT_NE(open.px, before.px);   // the pop-ups lay over the client area
    EXPECT_EQ(after.px, before.px);
    EXPECT_EQ(count_of(r, "paint"), 1);   // and nothing had to be painted again
}

// Dialogs -----------------------------------------------------------------------
// The tab order is OK, Cancel, field 1000, field 1001.
TEST(Dialog, KeysAndTyping) {
    struct Case {
        const char* name;
        std::string keys;
        Env env;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {"Enter chooses the default button", "key enter\n", {}, {"dlgcommand 1 0", "dialog 1", "field '12345' n=5"}},
        {"Esc chooses Cancel", "key esc\n", {}, {"dlgcommand 2 0", "dialog 0"}},
        {"no focus: typing goes nowhere", "type 999\nkey backspace\nkey enter\n", {}, {"dialog 1", "field '12345' n=5"}},
        {"Tab to Cancel, Enter presses it", "key tab\nkey tab\nkey enter\n", {}, {"dlgcommand 2 0", "dialog 0"}},
        {"Tab into the field selects its text", "key tab\nkey tab\nkey tab\ntype 77\nkey enter\n", {},
         {"dialog 1", "field '77' n=2"}},
        {"Shift+Tab goes back", "key tab\nkey tab\nkey tab\nkey tab\nkey shift+tab\ntype 8\nkey enter\n", {},
         {"field '8' n=1"}},
        {"editing keys",
         "key tab\nkey tab\nkey tab\nkey end\ntype 6\nkey home\nkey delete\nkey right\nkey backspace\n"
         "key shift+right\nkey shift+right\ntype x\nkey left\ntype y\nkey enter\n",
         {}, {"field 'yx56' n=4"}},
        {"typed Cyrillic is read as code page 1251", "key tab\nkey tab\nkey tab\ntype жЁ\nkey left\nkey backspace\nkey enter\n",
         {}, {"field '\xA8' n=1"}},
        {"GetWindowTextA keeps count - 1 characters", "key enter\n", {{"PROBE_COUNT", "3"}}, {"field '12' n=2"}},
        {"focus asked for: the first tab stop, Space presses it", "key space\n", {{"PROBE_FOCUS", "1"}},
         {"dlgcommand 1 0", "dialog 1"}},
        {"closing asks the dialog", "close\n", {}, {"dlgclose", "dialog 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run("menu Dialog\n" + c.keys, c.env);
        for (const std::string& e : c.expect) EXPECT_TRUE(has(r, e)) << e << "\n" << r.stdout_text;
    }
}

// An edit field holds at most 32,767 characters (the platform's default
// limit); further characters are refused, a selection still gives way to one.
TEST(Dialog, FieldLimitIs32767Characters) {
    struct Case {
        const char* name;
        int fill;
        std::string keys;
        std::string expect;
    };
    const std::string tab3 = "key tab\nkey tab\nkey tab\n";
    const Case cases[] = {
        {"two of five fit", 32765, tab3 + "key end\ntype abcde\n", "fieldend 'yyyyyyab' length=32767"},
        {"a full field takes nothing", 32767, tab3 + "key end\ntype Q\n", "fieldend 'yyyyyyyy' length=32767"},
        {"but a selection gives way", 32767, tab3 + "type Q\n", "fieldend 'Q' length=1"},
        {"one selected character gives way to one", 32767, tab3 + "key end\nkey shift+left\ntype Q\n",
         "fieldend 'yyyyyyyQ' length=32767"},
        {"after a deletion one more fits", 32767, tab3 + "key end\nkey backspace\ntype QR\n",
         "fieldend 'yyyyyyyQ' length=32767"},
        {"Cyrillic counts one a character", 32765, tab3 + "key end\ntype \xd0\xb6\xd0\xb6\xd0\xb6\n",
         "fieldend 'yyyyyy\xe6\xe6' length=32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = run("menu Dialog\n" + c.keys + "key enter\n", {{"PROBE_FILL", std::to_string(c.fill)}});
        EXPECT_TRUE(has(r, c.expect)) << c.expect << "\n" << r.stdout_text.substr(0, 400);
    }
}

TEST(Dialog, OwnerIsDisabledAndItsPixelsComeBack) {
    RunResult r = run("snap before.png\nmenu Dialog\nclick 600 400\nsnapall during.png\nkey enter\nsnap after.png\n"
                      "click 601 401\n");
    EXPECT_FALSE(has(r, "lbutton 600 400"));
    EXPECT_TRUE(has(r, "lbutton 601 401"));
    Image before = r.snap("before.png"), during = r.snap("during.png"), after = r.snap("after.png");
    EXPECT_EQ(after.px, before.px);
    EXPECT_EQ(count_of(r, "paint"), 1);
    // The dialog's own font is the layer's, not one of the program's objects.
    for (const std::string& l : r.journal_lines("objects ")) EXPECT_EQ(l, "objects gdi=0 dc=0");
    // The dialog lies at the owner's client origin: its caption is at the top left.
    int barH = layout().barH;
    EXPECT_EQ(during.at(5, barH + 8), kHilite);
}

// Finds the first edit field (white) in a picture of the open dialog.
bool find_field(const Image& im, int& x0, int& x1, int& y) {
    for (int yy = 0; yy < im.h / 2; yy++) {
        // a field is a white run wider than 20 and white for several rows (the
        // light edges of frames are one pixel wide or high)
        for (Span s = row_span(im, yy, kWhite); s.lo >= 0; s = row_span(im, yy, kWhite, s.hi + 1)) {
            bool tall = s.hi - s.lo > 20 && yy + 5 < im.h;
            for (int k = 1; tall && k <= 5; k++) tall = im.at(s.mid(), yy + k) == kWhite;
            if (tall) {
                x0 = s.lo;
                x1 = s.hi;
                y = yy + 3;
                return true;
            }
        }
    }
    return false;
}

TEST(Dialog, ClickIntoTheFieldAndTheCloseBox) {
    RunResult look = run("menu Dialog\nsnapall d.png\nkey esc\n");
    Image d = look.snap("d.png");
    int x0, x1, y;
    ASSERT_TRUE(find_field(d, x0, x1, y));
    int barH = layout().barH;
    // A click at the right end of the short text puts the caret after it.
    RunResult r = run("menu Dialog\nclick " + std::to_string(x1 - 2) + " " + std::to_string(y - barH) +
                      "\ntype 9\nkey enter\n");
    EXPECT_TRUE(has(r, "field '123459' n=6")) << r.stdout_text;
    // The close box sits at the right end of the caption.
    Span cap = row_span(d, barH + 8, kHilite);
    ASSERT_GT(cap.hi, 0);
    RunResult c = run("menu Dialog\nclick " + std::to_string(cap.hi + 10) + " 8\n");
    EXPECT_TRUE(has(c, "dlgclose")) << c.stdout_text;
    EXPECT_TRUE(has(c, "dialog 2"));
}

TEST(Dialog, LongTextScrollsInTheField) {
    const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    RunResult r = run("menu Dialog\nkey tab\nkey tab\nkey tab\ntype " + text +
                      "\nsnapall end.png\nkey home\nsnapall home.png\nkey enter\n");
    EXPECT_TRUE(has(r, "field '" + text + "' n=40"));
    Image e = r.snap("end.png"), h = r.snap("home.png");
    int x0, x1, y;
    ASSERT_TRUE(find_field(h, x0, x1, y));
    // The field shows another part of the text at the end than at the start.
    bool differ = false;
    for (int x = x0; x <= x1; x++)
        for (int yy = y - 2; yy < y + 10; yy++)
            if (e.at(x, yy) != h.at(x, yy)) differ = true;
    EXPECT_TRUE(differ);
}

// Typing keeps the field's layout up to date character by character, and
// it must agree with a layout made afresh: the same text typed (at the end,
// or its first half put in front of the second) or set by the program, then
// a click in the middle of the field and a typed Q, gives the same caret
// (the Q in the same place) and the same picture.
TEST(Dialog, TypedTextIsLaidOutAsTextSetAnew) {
    RunResult look = run("menu Dialog\nsnapall d.png\nkey esc\n");
    int x0, x1, y;
    ASSERT_TRUE(find_field(look.snap("d.png"), x0, x1, y));
    const std::string at = std::to_string((x0 + x1) / 2) + " " + std::to_string(y - layout().barH);
    const std::string first = "iWmi.lWWiil", second = "mWi1i,Wlmmi";
    const std::string tail = "\nkey home\nclick " + at + "\ntype Q\nsnapall p.png\nkey enter\n";
    const std::string sel = "menu Dialog\nkey tab\nkey tab\nkey tab\n";
    RunResult set = run("menu Dialog" + tail, {{"PROBE_TEXT", first + second}});
    RunResult typed = run(sel + "type " + first + second + tail);
    RunResult inserted = run(sel + "type " + second + "\nkey home\ntype " + first + tail);
    auto field = [](const RunResult& r) {
        size_t p = r.stdout_text.find("field '");
        return p == std::string::npos ? std::string() : r.stdout_text.substr(p, r.stdout_text.find('\n', p) - p);
    };
    ASSERT_NE(field(set), "");
    EXPECT_NE(field(set).find('Q'), std::string::npos);
    EXPECT_NE(field(set), "field 'Q" + first + second + "' n=23") << "the click is inside the text";
    EXPECT_EQ(field(typed), field(set));
    EXPECT_EQ(field(inserted), field(set));
    EXPECT_EQ(typed.snap("p.png").px, set.snap("p.png").px);
    EXPECT_EQ(inserted.snap("p.png").px, set.snap("p.png").px);
}

}  // namespace
