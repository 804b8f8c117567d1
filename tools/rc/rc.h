// rc.h - the resource compiler: reads a program's .rc script and turns it into
// a C++ source that registers the resources with the Win32 layer at start-up.
//
// The script language is the ordinary one: a C-like preprocessor (#include,
// #define, #undef, #if/#ifdef/#ifndef/#elif/#else/#endif, #pragma ignored,
// comments), then resource statements.  Understood: BITMAP (a file), MENU
// (POPUP, nested POPUP, MENUITEM, MENUITEM SEPARATOR), DIALOG and DIALOGEX
// (STYLE, EXSTYLE, CAPTION, FONT, MENU, CLASS and the controls LTEXT, RTEXT,
// CTEXT, EDITTEXT, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CHECKBOX,
// AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, LISTBOX, COMBOBOX, SCROLLBAR,
// ICON, CONTROL), BEGIN/END or braces.  Other resource kinds (icons, string
// tables, version blocks, accelerators, ...) and LANGUAGE are read and skipped.
// The Win32 constants the scripts use (WS_*, DS_*, ES_*, BS_*, SS_*, IDOK,
// LANG_*, ...) are known built in, so <windows.h> and the like need not be read.
// Expressions (#if and resource statements) are worked out in 64 bits, and a
// division by zero, an overflow or a shift out of range is an error of its
// line, as are an expression nested more than 256 deep and a macro whose use
// becomes more than 65536 tokens.
#pragma once
#include <string>
#include <vector>

namespace rc {

struct Options {
    std::vector<std::string> include_dirs;    // -I folders, searched in order
    std::vector<std::pair<std::string, std::string>> defines;   // -D NAME[=value]
};

struct Resource {
    int type = 0;                  // 2 bitmap, 4 menu, 5 dialog
    std::string name;              // upper case; empty when named by number
    int id = 0;
    std::vector<unsigned char> data;   // menus and dialogs: the encoded template
    std::string file;              // bitmaps: the absolute path of the picture
};

struct Result {
    std::vector<Resource> resources;
    std::vector<std::string> errors;       // "file:line: message"
    std::vector<std::string> warnings;
};

// Compiles a script file (its folder is searched first for includes and
// pictures).  Returns false, with the reasons in result.errors, on any error.
bool compile_file(const std::string& path, const Options& options, Result& result);
// The same for script text; `name` is used in messages, `dir` as its folder.
bool compile_text(const std::string& text, const std::string& name, const std::string& dir,
                  const Options& options, Result& result);

// The C++ source that registers the resources; `prefix` makes its symbols unique.
std::string generate_cpp(const Result& result, const std::string& prefix, const std::string& script);

}  // namespace rc
