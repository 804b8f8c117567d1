// The resource compiler: scripts in, decoded templates and registered entries out.
#include "layer.h"
#include "rc.h"
#include "res_format.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Handed to compile_text as the script's own folder, so an inline script can write #include
// "ids.h" and get the header from here. The expected paths and the override folder below are built
// from it too.
const std::string kData = TEST_RC_DATA;   // tests/rc/data

// Runs the compiler in memory under the file name "test.rc", the name that the error cases look
// for in the messages. A wrong outcome is only recorded with EXPECT, so the caller still gets the
// Result and must check the sizes it relies on.
rc::Result compile(const std::string& text, bool expect_ok = true) {
    rc::Options opt;
    opt.include_dirs.push_back(kData + "/pics");
    rc::Result r;
    bool ok = rc::compile_text(text, "test.rc", kData, opt, r);
    // With expect_ok false, a compile that succeeds may have no error to print, hence the empty
    // check before errors[0].
    EXPECT_EQ(ok, expect_ok) << (r.errors.empty() ? std::string() : r.errors[0]);
    return r;
}

// Type 4 is RT_MENU. The checks are EXPECT because ASSERT returns without a value and so cannot be
// used in a function that returns a Menu; after a failed decode the caller gets whatever was
// filled in.
resfmt::Menu menu_of(const rc::Resource& r) {
    resfmt::Menu m;
    EXPECT_EQ(r.type, 4);
    EXPECT_TRUE(resfmt::decode(r.data.data(), r.data.size(), m));
    return m;
}

// The counterpart of menu_of for type 5, RT_DIALOG. The type of the output argument selects the
// decoder, so the same bytes can be offered to either one.
resfmt::Dialog dialog_of(const rc::Resource& r) {
    resfmt::Dialog d;
    EXPECT_EQ(r.type, 5);
    EXPECT_TRUE(resfmt::decode(r.data.data(), r.data.size(), d));
    return d;
}

TEST(ResourceCompiler, MenuWithNestedPopupsSeparatorsAndTopLevelCommand) {
    // BEGIN/END and braces are mixed on purpose, as both delimit a block. IDM_A reaches the menu
    // parser as 40005 through the preprocessor, and the second pop-up ends in a separator that
    // must not swallow the command following it.
    rc::Result r = compile(R"(
        #define IDM_A 40005
        101 MENU DISCARDABLE
        BEGIN
            POPUP "File"
            BEGIN
                MENUITEM "Exit", 40001
                MENUITEM SEPARATOR
                MENUITEM "Clean", 40004
            END
            POPUP "Graphics"
            {
                POPUP "Uinform Spline"
                BEGIN
                    MENUITEM "Elementary B-spline", IDM_A
                END
                MENUITEM SEPARATOR
            }
            MENUITEM "&Графика", 202, GRAYED
        END)");
    // ASSERT stops the test here, since everything below indexes resources[0].
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources[0].id, 101);
    EXPECT_TRUE(r.resources[0].name.empty());
    resfmt::Menu m = menu_of(r.resources[0]);
    ASSERT_EQ(m.items.size(), 3u);
    EXPECT_EQ(m.items[0].kind, resfmt::ItemPopup);
    EXPECT_EQ(m.items[0].text, "File");
    ASSERT_EQ(m.items[0].items.size(), 3u);
    EXPECT_EQ(m.items[0].items[0].id, 40001);
    EXPECT_EQ(m.items[0].items[1].kind, resfmt::ItemSeparator);
    EXPECT_EQ(m.items[0].items[2].text, "Clean");
    const resfmt::MenuItem& sub = m.items[1].items[0];
    EXPECT_EQ(sub.kind, resfmt::ItemPopup);
    EXPECT_EQ(sub.text, "Uinform Spline");
    ASSERT_EQ(sub.items.size(), 1u);
    EXPECT_EQ(sub.items[0].id, 40005);
    EXPECT_EQ(m.items[2].kind, resfmt::ItemCommand);
    EXPECT_EQ(m.items[2].text, "&Графика");   // UTF-8 as written
    EXPECT_EQ(m.items[2].id, 202);
    EXPECT_EQ(m.items[2].flags, 0x1u);          // MF_GRAYED
}

TEST(ResourceCompiler, DialogLayoutStylesAndDefaults) {
    // Neither the script nor ids.h defines IDOK, IDCANCEL, IDC_STATIC or the style names, so the
    // compiler has to know them itself. They arrive below as ids 1, 2 and -1 and as style bits.
    rc::Result r = compile(R"(
        #include "ids.h"
        IDD_FORM DIALOG DISCARDABLE 0, 0, 149, 114
        STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
        CAPTION "B-spline Data"
        FONT 8, "MS Sans Serif"
        BEGIN
            DEFPUSHBUTTON "OK", IDOK, 27, 89, 37, 15
            PUSHBUTTON "Cancel", IDCANCEL, 83, 89, 36, 14
            EDITTEXT IDC_FIELD, 81, 7, 29, 12, ES_AUTOHSCROLL
            LTEXT "Control Points Number", IDC_STATIC, 7, 7, 71, 8
            EDITTEXT 1001, 1, 2, 3, 4, ES_AUTOHSCROLL | NOT WS_TABSTOP
            CONTROL "x", 5, "Button", BS_AUTOCHECKBOX | WS_TABSTOP, 1, 2, 3, 4
        END)");
    ASSERT_EQ(r.resources.size(), 1u);
    EXPECT_EQ(r.resources[0].id, 102);   // the #define is "(102)"
    resfmt::Dialog d = dialog_of(r.resources[0]);
    EXPECT_EQ(d.caption, "B-spline Data");
    EXPECT_EQ(d.pointsize, 8);
    EXPECT_EQ(d.face, "MS Sans Serif");
    // DS_MODALFRAME 0x80 | WS_POPUP | WS_CAPTION | WS_SYSMENU, and DS_SETFONT 0x40 for FONT
    EXPECT_EQ(d.style, 0x80000000u | 0x00C00000u | 0x00080000u | 0x80u | 0x40u);
    EXPECT_EQ(d.cx, 149);
    EXPECT_EQ(d.cy, 114);
    // The loop below runs to a fixed 6, so the count must be certain before it indexes the
    // controls.
    ASSERT_EQ(d.controls.size(), 6u);
    // One row per control, in script order. Classes are expected in upper case even where CONTROL
    // spells "Button". NOT removes a default bit: 0x50810080 without WS_TABSTOP 0x10000 is
    // 0x50800080. The CONTROL row is WS_CHILD|WS_VISIBLE 0x50000000 plus WS_TABSTOP 0x10000 plus
    // BS_AUTOCHECKBOX 3, which gives 0x50010003.
    struct Want { const char* cls; const char* text; int id, x, y, cx, cy; uint32_t style; };
    // Defaults: WS_CHILD|WS_VISIBLE 0x50000000; buttons add WS_TABSTOP 0x10000
    // (BS_DEFPUSHBUTTON 1); edits WS_BORDER 0x800000|WS_TABSTOP; labels WS_GROUP 0x20000.
    const Want want[] = {
        {"BUTTON", "OK", 1, 27, 89, 37, 15, 0x50010001u},
        {"BUTTON", "Cancel", 2, 83, 89, 36, 14, 0x50010000u},
        {"EDIT", "", 1000, 81, 7, 29, 12, 0x50810080u},
        {"STATIC", "Control Points Number", -1, 7, 7, 71, 8, 0x50020000u},
        {"EDIT", "", 1001, 1, 2, 3, 4, 0x50800080u},
        {"BUTTON", "x", 5, 1, 2, 3, 4, 0x50010003u},
    };
    for (size_t i = 0; i < 6; ++i) {
        const resfmt::DialogControl& c = d.controls[i];
        // Adds the control's index to each failure, as the checks themselves read the same for all
        // six rows.
        SCOPED_TRACE(i);
        EXPECT_EQ(c.cls, want[i].cls);
        EXPECT_EQ(c.text, want[i].text);
        EXPECT_EQ(c.id, want[i].id);
        EXPECT_EQ(c.x, want[i].x);
        EXPECT_EQ(c.y, want[i].y);
        EXPECT_EQ(c.cx, want[i].cx);
        EXPECT_EQ(c.cy, want[i].cy);
        EXPECT_EQ(c.style, want[i].style);
    }
}

TEST(ResourceCompiler, DialogWithoutStyleGetsPopupBorderSysmenuAndCaption) {
    // There is neither a STYLE nor a FONT statement, so the style comes wholly from defaults.
    // WS_CAPTION already contains the WS_BORDER bit, so the sum is 0x80C80000, and DS_SETFONT must
    // stay clear.
    rc::Result r = compile("5 DIALOGEX 1, 2, 3, 4\nCAPTION \"c\"\nBEGIN\nEND\n");
    resfmt::Dialog d = dialog_of(r.resources[0]);
    // WS_POPUP | WS_BORDER | WS_SYSMENU, plus WS_CAPTION for the caption
    EXPECT_EQ(d.style, 0x80000000u | 0x00800000u | 0x00080000u | 0x00C00000u);
    // A point size of 0 is how the decoded dialog shows that no font was given.
    EXPECT_EQ(d.pointsize, 0);
}

TEST(ResourceCompiler, NamesNumbersAndPreprocessor) {
    // The text under APSTUDIO_INVOKED would be a syntax error if it were read, and GLMENU exists
    // only if #undef really removes ONE. The icon file does not exist, which must not matter
    // because ICON is passed over before its file is needed.
    rc::Result r = compile(R"(
        #define ONE 1
        #if defined(ONE) && ONE > 0
        #define NAMED 7
        #else
        #define NAMED 8
        #endif
        #ifdef APSTUDIO_INVOKED
        this is never read
        #endif
        #undef ONE
        #ifndef ONE
        GLMENU MENU BEGIN MENUITEM "a", NAMED END   // a comment
        #endif
        "Quoted" MENU BEGIN END
        /* a comment
           over lines */
        STRINGTABLE BEGIN 1 "skipped" END
        1 ICON "none.ico"
        Picture BITMAP "dot.bmp"
        )");
    // Two menus and one bitmap: STRINGTABLE and ICON are accepted but leave no entry, so the
    // indexes below count only the kept resources.
    ASSERT_EQ(r.resources.size(), 3u);
    // Names are stored in upper case whether the script quotes them or not.
    EXPECT_EQ(r.resources[0].name, "GLMENU");
    EXPECT_EQ(menu_of(r.resources[0]).items.at(0).id, 7);
    EXPECT_EQ(r.resources[1].name, "QUOTED");
    EXPECT_EQ(r.resources[2].name, "PICTURE");
    EXPECT_EQ(r.resources[2].type, 2);
    EXPECT_EQ(r.resources[2].file, kData + "/pics/dot.bmp");   // found in the -I folder
}

TEST(ResourceCompiler, ErrorsNameTheLine) {
    // where and what are both searched for anywhere in the first error, so the wording around them
    // may change freely.
    struct Case { const char* text; const char* where; const char* what; };
    const Case cases[] = {
        {"1 MENU\nBEGIN\n MENUITEM \"a\", UNKNOWN_ID\nEND\n", "test.rc:3:", "UNKNOWN_ID"},
        {"1 BITMAP \"missing.bmp\"\n", "test.rc:1:", "missing.bmp"},
        {"1 MENU\nBEGIN\n MENUITEM \"open\n", "test.rc:3:", "unterminated"},
        {"1 MENU\nBEGIN\n MENUITEM \"a\", 1\n", "test.rc:3:", "END"},
        {"#if 1\n", "test.rc", "#endif"},
        {"#include \"nothere.h\"\n", "test.rc:1:", "nothere.h"},
        {"1 DIALOG 0, 0, 10\nBEGIN\nEND\n", "test.rc:2:", "','"},
        {"1 WIDGET \"x\"\n", "test.rc:1:", "WIDGET"},
        {"1 BITMAP \"linked.rc\"\n", "test.rc:1:", "not a BMP"},
        {"1 MENU BEGIN END\n1 MENU BEGIN END\n", "test.rc:2:", "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rc::Result r = compile(c.text, false);
        ASSERT_FALSE(r.errors.empty());
        EXPECT_NE(r.errors[0].find(c.where), std::string::npos) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.what), std::string::npos) << r.errors[0];
    }
}

// Hostile expressions and macros end the compile with an error naming the
// line, never with a crash, undefined arithmetic, a stack overflow or the
// machine's memory: arithmetic is checked, expressions nest at most 256 deep,
// and one use of a macro becomes at most 65536 tokens.
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::string MenuWithId(const std::string& id) { return "1 MENU\nBEGIN\n MENUITEM \"a\", " + id + "\nEND\n"; }

// L0 stands for 2^32 copies of `last`: L31 is `last`, each Lk is Lk+1 twice.
std::string DoublingMacros(const std::string& last = "1") {
    // Each name is defined as two uses of the next higher one, so Lk grows to 2^(31-k) copies of
    // the last text: L30 gives 2, L29 gives 4 and L17 gives 16384. The script stays tiny while the
    // expansion doubles at every level.
    std::string s = "#define L31 " + last + "\n";
    for (int k = 30; k >= 0; --k) s += "#define L" + std::to_string(k) + " L" + std::to_string(k + 1) + " L" + std::to_string(k + 1) + "\n";
    return s;   // 32 lines
}

TEST(ResourceCompiler, HostileExpressionsAreErrorsOfTheirLine) {
    // 2147483648 squared is 2^62, so the bracket is -2^62 - 2^62 = -2^63, the smallest signed
    // 64-bit value. Dividing it by -1 would give 2^63, one more than the largest, and on common
    // processors the plain division traps.
    const std::string minRange = "(-(2147483648*2147483648) - 2147483648*2147483648) / -1";
    // The members are std::string because many texts are built from temporaries; a const char*
    // would be left pointing at freed memory.
    struct Case { std::string text, where, what; };
    // Several cases appear both in #if and as a menu id, so both places where expressions are
    // evaluated are covered. 4294967295 squared is already above 2^63 - 1, so the first product
    // fails. 3 << 62 has a valid count but a result that does not fit, while 1 << 64 and 1 >> -1
    // fail on the count. A run of unary operators uses up nesting levels just as brackets do.
    const Case cases[] = {
        {"#if 1/0\n#endif\n", "test.rc:1:", "division by zero"},
        {"\n#if 1 % 0\n#endif\n", "test.rc:2:", "remainder by zero"},
        {"#if " + minRange + "\n#endif\n", "test.rc:1:", "overflow"},
        {MenuWithId(minRange), "test.rc:3:", "overflow"},
        {MenuWithId("1 / (2 - 2)"), "test.rc:3:", "division by zero"},
        {"#if 4294967295 * 4294967295 * 4294967295\n#endif\n", "test.rc:1:", "overflow"},
        {MenuWithId("4294967295 * 4294967295 * 4294967295"), "test.rc:3:", "overflow"},
        {"#if -(4294967295 * 2147483648 + 2147483648 * 2147483647 + 2147483647) - 2\n#endif\n", "test.rc:1:", "overflow"},
        {"#if -1 << 3\n#endif\n", "test.rc:1:", "negative"},
        {"#if 1 << 64\n#endif\n", "test.rc:1:", "shift"},
        {"#if 1 >> -1\n#endif\n", "test.rc:1:", "shift"},
        {"#if 3 << 62\n#endif\n", "test.rc:1:", "overflow"},
        {"#if " + Repeat("(", 100000) + "1" + Repeat(")", 100000) + "\n#endif\n", "test.rc:1:", "nested"},
        {"#if " + Repeat("!", 1000000) + "1\n#endif\n", "test.rc:1:", "nested"},
        {"#if " + Repeat("~", 1000000) + "1\n#endif\n", "test.rc:1:", "nested"},
        {"#if " + Repeat("-", 1000000) + "1\n#endif\n", "test.rc:1:", "nested"},
        {MenuWithId(Repeat("(", 100000) + "1" + Repeat(")", 100000)), "test.rc:3:", "nested"},
        {MenuWithId(Repeat("~", 1000000) + "1"), "test.rc:3:", "nested"},
        {DoublingMacros() + "#if L0\n#endif\n", "test.rc:33:", "expansion"},
        {DoublingMacros() + MenuWithId("L0"), "test.rc:35:", "expansion"},
    };
    for (const Case& c : cases) {
        // Some texts are a million characters long, so the trace shows only their beginning.
        SCOPED_TRACE(c.text.substr(0, 80));
        rc::Result r = compile(c.text, false);
        ASSERT_FALSE(r.errors.empty());
        // rfind with position 0 matches only at the start, which makes this a prefix test: the
        // message must open with file, line and "error:", stricter than in ErrorsNameTheLine.
        EXPECT_EQ(r.errors[0].rfind(c.where + " error: ", 0), 0u) << r.errors[0];
        EXPECT_NE(r.errors[0].find(c.what), std::string::npos) << r.errors[0];
    }
}

// What stays within the limits still compiles, to the values of C.
TEST(ResourceCompiler, ArithmeticWithinTheLimits) {
    // If any comparison were wrong, the #if would drop the first menu and the count below would be
    // 1. Both sides of the first one are 2^60, division truncates toward zero, and a negative
    // value may be shifted right though not left. The 200 brackets stay under the limit of 256,
    // and the terms inside cancel to 0 + 5 * 2 = 10.
    rc::Result r = compile("#if (2147483648 * 2147483648) / 4 == 1073741824 * 1073741824 && -7 / 2 == -3 && -7 % 2 == -1 "
                           "&& 1 << 62 == 2147483648 * 2147483648 && -8 >> 1 == -4\n" +
                           MenuWithId(Repeat("(", 200) + "0xFFFFFFFF + 1 - 0xFFFFFFFF - 1 + 5 * 2" + Repeat(")", 200)) +
                           "#endif\n" + DoublingMacros("+1") + "2 MENU BEGIN MENUITEM \"b\", 0 L17 END\n");
    ASSERT_EQ(r.resources.size(), 2u);
    EXPECT_EQ(menu_of(r.resources[0]).items.at(0).id, 10);
    // A chain of 16384 additions also shows that binary operators in a row do not count as
    // nesting.
    EXPECT_EQ(menu_of(r.resources[1]).items.at(0).id, 16384);   // 2^14 times +1: 32768 tokens
}

// The tool itself ends with status 1 and the error on standard error.
TEST(ResourceCompiler, ToolExitsWithStatusOneOnAnError) {
    std::string dir = std::string(TEST_RC_TMP) + "/hostile";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the tool starts.
    std::ofstream(dir + "/bad.rc") << "1 MENU\nBEGIN\n MENUITEM \"a\", (-(2147483648*2147483648) - 2147483648*2147483648) / -1\nEND\n";
    std::string cmd = std::string(LAYER_RC) + " -o " + dir + "/bad.cpp " + dir + "/bad.rc 2>" + dir + "/err.txt";
    int status = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code; WEXITSTATUS has a meaning only after
    // WIFEXITED has confirmed a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream err(dir + "/err.txt");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    // The message carries the script's path as it was given on the command line.
    EXPECT_NE(text.find(dir + "/bad.rc:3: error: integer overflow"), std::string::npos) << text;
    // A failed run must leave no output that a build could take for a result.
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad.cpp"));
}

TEST(ResourceCompiler, DamagedTemplatesDoNotDecode) {
    rc::Result r = compile("1 MENU BEGIN POPUP \"p\" BEGIN MENUITEM \"a\", 2 END END\n");
    const std::vector<unsigned char>& bytes = r.resources[0].data;
    // Every proper prefix is tried, from no bytes to all but the last, so wherever the template is
    // cut the decoder has to notice the missing rest, even inside the nested pop-up.
    for (size_t n = 0; n < bytes.size(); ++n) {
        resfmt::Menu m;
        EXPECT_FALSE(resfmt::decode(bytes.data(), n, m)) << n;
    }
    resfmt::Dialog d;
    EXPECT_FALSE(resfmt::decode(bytes.data(), bytes.size(), d));   // a menu is no dialog
}

// The script tests/rc/data/linked.rc is compiled by layer_rc at build time
// and linked into this test: its entries are registered before main.
HINSTANCE self() { return layer::program_module(); }

TEST(ResourceRegistry, FindsLinkedResourcesByNumberAndByName) {
    // The variable makes pictures in a folder win over the linked ones, so a value inherited from
    // the environment could change the sizes checked here.
    unsetenv("LAYER_RESOURCES");
    const layer::ResourceEntry* m = layer::find_resource(self(), 4, MAKEINTRESOURCEA(101));
    ASSERT_NE(m, nullptr);
    // "#101" is the string spelling of the number and must lead to the very same entry, hence the
    // comparison of pointers.
    EXPECT_EQ(layer::find_resource(self(), 4, "#101"), m);
    // Two failed lookups would also compare equal, so the next line confirms that the name is
    // found at all.
    EXPECT_EQ(layer::find_resource(self(), 4, "appmenu"), layer::find_resource(self(), 4, "APPMENU"));
    ASSERT_NE(layer::find_resource(self(), 4, "AppMenu"), nullptr);
    EXPECT_NE(layer::find_resource(self(), 5, MAKEINTRESOURCEA(102)), nullptr);
    EXPECT_EQ(layer::find_resource(self(), 5, MAKEINTRESOURCEA(101)), nullptr);   // wrong type
    EXPECT_EQ(layer::find_resource(self(), 4, "APP_MENU"), nullptr);
    EXPECT_EQ(layer::find_resource(nullptr, 4, MAKEINTRESOURCEA(101)), nullptr);  // another module

    const layer::ResourceEntry* b = layer::find_resource(self(), 2, "marker");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->size, 70u);   // the 2 x 2 picture: 54 header bytes and two rows of 8
    // The entry holds the whole .bmp file, including the 14-byte file header that begins with
    // "BM". A BITMAP resource in a Windows executable leaves that header out.
    EXPECT_EQ(b->data[0], 'B');
    EXPECT_EQ(b->data[1], 'M');
    EXPECT_NE(layer::find_resource(self(), 2, MAKEINTRESOURCEA(7)), nullptr);

    resfmt::Menu menu;
    ASSERT_TRUE(resfmt::decode(m->data, m->size, menu));
    EXPECT_EQ(menu.items.at(0).items.at(0).text, "&One");
}

TEST(ResourceRegistry, TestFolderPicturesTakePrecedence) {
    // Set while the program is running, so the lookup cannot rely on a value read before main.
    setenv("LAYER_RESOURCES", (kData + "/override").c_str(), 1);
    // The folder is matched without regard to case, in the name as well as in the extension.
    const layer::ResourceEntry* b = layer::find_resource(self(), 2, "MARKER");   // file Marker.BMP
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size, 58u);   // the 1 x 1 picture: 54 bytes and one padded row
    // A resource with no file in the folder falls back to the linked entry, here the 70-byte
    // picture again.
    EXPECT_EQ(layer::find_resource(self(), 2, MAKEINTRESOURCEA(7))->size, 70u);   // no 7.bmp there
    unsetenv("LAYER_RESOURCES");
}

}  // namespace

// ---- the spline editors' own scripts ----

// A menu as text: a pop-up as "Text{...}", a command as "Text=id", a
// separator as "-", items separated by commas.  Flags would show as "!".
std::string menu_text(const std::vector<resfmt::MenuItem>& items) {
    // Calls itself for each pop-up, so a whole tree becomes one line that a single comparison can
    // check, such as "File{Exit=40001,-,Clean=40004}".
    std::string s;
    for (size_t i = 0; i < items.size(); i++) {
        const resfmt::MenuItem& m = items[i];
        if (i) s += ",";
        if (m.kind == resfmt::ItemSeparator) s += "-";
        else if (m.kind == resfmt::ItemPopup) s += m.text + "{" + menu_text(m.items) + "}";
        else s += m.text + "=" + std::to_string(m.id);
        // The expected strings contain no "!", so an item that gains any flag makes the comparison
        // fail.
        if (m.flags) s += "!";
    }
    return s;
}

// The layout must match the ok, cancel, edit and label patterns in the test below character for
// character, since the two are compared as strings.
std::string control_text(const resfmt::DialogControl& c) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s \"%s\" %d at %d,%d %dx%d style %08x", c.cls.c_str(), c.text.c_str(), c.id,
                  c.x, c.y, c.cx, c.cy, c.style);
    return buf;
}

// Menu 101 and dialog 102 of each editor as its script compiles them: item
// order, separators and identifiers, the caption, size, font and controls.
TEST(SplineScripts, MenuAndDialogOfEachEditor) {
    const std::string file = "Exit=40001,-,Clean=40004";
    // push buttons WS_CHILD | WS_VISIBLE | WS_TABSTOP (+ BS_DEFPUSHBUTTON 1);
    // edit fields WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    // labels WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT
    const char* ok = "BUTTON \"OK\" 1 at %d,%d %dx%d style 50010001";
    const char* cancel = "BUTTON \"Cancel\" 2 at %d,%d %dx%d style 50010000";
    const char* edit = "EDIT \"\" %d at %d,%d %dx%d style 50810080";
    const char* label = "STATIC \"%s\" -1 at %d,%d %dx%d style 50020000";
    // Fills one of the patterns above. The arguments must follow its conversions: ok and cancel
    // take only position and size, edit takes the id first, and label takes its text first.
    auto f = [](const char* fmt, auto... v) {
        char buf[160];
        std::snprintf(buf, sizeof buf, fmt, v...);
        return std::string(buf);
    };
    // The three knot scripts share this dialog layout; only their captions and menus differ.
    const std::vector<std::string> single = {f(ok, 35, 7, 37, 14), f(cancel, 76, 7, 36, 14), f(edit, 1000, 7, 7, 24, 14)};
    const struct {
        const char* script;
        std::string menu;
        const char* caption;
        int cx, cy;
        std::vector<std::string> controls;
    } cases[] = {
        {"knot09.rc", "File{" + file + "},Graphics{General Bezier Spline=40002,-,Cubic Bezier Spline=40003}",
         "Order of Bezier Spline", 119, 30, single},
        {"knot10.rc", "File{" + file + "},Graphics{Compound B-spline=40002,-,Elementary Cubic B-spline=40003}",
         "Number of B-spline Curves", 119, 30, single},
        {"knot12.rc",
         "File{" + file + "},Graphics{Uinform Spline{Elementary B-spline=40005,-,Compound B-spline=40006},-,"
                          "Open Spline{Elementary B-spline=40007,Compound B-spline=40008}}",
         "Number of Control Points", 119, 30, single},
        {"basis01.rc",
         "File{" + file + "},Graphics{Uniform Spline{Cubic B-spline=40005,-,Arbitrary B-spline=40006},-,"
                          "Open Spline{Cubic B-spline=40007,Arbitrary B-spline=40008}}",
         "B-spline Data", 149, 114,
         {f(ok, 27, 89, 37, 15), f(cancel, 83, 89, 36, 14), f(edit, 1000, 81, 7, 29, 12), f(edit, 1001, 81, 21, 30, 12),
          f(label, "Control Points Number", 7, 7, 71, 8), f(label, "Degree of Spline", 7, 22, 72, 8),
          f(edit, 1002, 81, 38, 32, 14), f(label, "First Nodal t_0", 16, 41, 46, 8), f(edit, 1003, 37, 63, 28, 14),
          f(edit, 1004, 108, 62, 29, 14), f(label, "t_min", 13, 66, 18, 8), f(label, "t_max", 83, 65, 20, 8)}},
    };
    for (const auto& c : cases) {
        rc::Options opt;
        rc::Result r;
        ASSERT_TRUE(rc::compile_file(std::string(SPLINES_DIR) + "/" + c.script, opt, r))
            << c.script << (r.errors.empty() ? std::string() : r.errors[0]);
        // These point into r.resources, which is not changed again before the end of this round of
        // the loop.
        const rc::Resource *menu = nullptr, *dialog = nullptr;
        // Picked by type and number, so the order of the two in the script does not matter.
        for (const rc::Resource& res : r.resources) {
            if (res.type == 4 && res.id == 101) menu = &res;
            if (res.type == 5 && res.id == 102) dialog = &res;
        }
        ASSERT_NE(menu, nullptr) << c.script;
        ASSERT_NE(dialog, nullptr) << c.script;
        // Together with the two pointers found above, this rules out any further resource in the
        // script.
        EXPECT_EQ(r.resources.size(), 2u) << c.script;
        EXPECT_EQ(menu_text(menu_of(*menu).items), c.menu) << c.script;
        resfmt::Dialog d = dialog_of(*dialog);
        EXPECT_EQ(d.caption, c.caption) << c.script;
        // WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
        EXPECT_EQ(d.style, 0x80C800C0u) << c.script;
        EXPECT_EQ(d.x, 0);
        EXPECT_EQ(d.y, 0);
        EXPECT_EQ(d.cx, c.cx) << c.script;
        EXPECT_EQ(d.cy, c.cy) << c.script;
        EXPECT_EQ(d.pointsize, 8) << c.script;
        EXPECT_EQ(d.face, "MS Sans Serif") << c.script;
        // With equal counts, one index is valid for both lists in the loop below.
        ASSERT_EQ(d.controls.size(), c.controls.size()) << c.script;
        for (size_t i = 0; i < d.controls.size(); i++) EXPECT_EQ(control_text(d.controls[i]), c.controls[i]) << c.script;
    }
}
