// rc.cpp - preprocessor, parser and code generator of the resource compiler.
#include "rc.h"

#include "res_format.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace rc {
namespace {

// Tokens ------------------------------------------------------------------------
enum class Tok { Word, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;      // word, punctuation, or the string's value
    std::string raw;       // a string as written between the quotes
    long long value = 0;   // numbers
    std::string file;
    int line = 0;
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string where(const Token& t) { return t.file + ":" + std::to_string(t.line); }

[[noreturn]] void fail(const Token& t, const std::string& msg) { throw Error(where(t) + ": error: " + msg); }

// Limits that keep a hostile script from exhausting the tool: how deeply an
// expression may nest (parentheses and unary operators) and how many tokens
// one use of a macro may become.
constexpr int kMaxNesting = 256;
constexpr size_t kMaxExpansion = 65536;

// Counts one level of an expression's nesting while it lives.
class Nesting {
public:
    Nesting(int& depth, const Token& at) : depth_(depth) {
        if (++depth_ > kMaxNesting) {
            --depth_;
            fail(at, "expression nested more than " + std::to_string(kMaxNesting) + " deep");
        }
    }
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

private:
    int& depth_;
};

// The arithmetic of both kinds of expression (#if and resource statements),
// in 64 bits: a division by zero, a result that does not fit, a shift of a
// negative value or by a negative count or by 64 or more is an error.
long long arithmetic(const std::string& op, long long l, long long r, const Token& at) {
    long long v = 0;
    if (op == "+" || op == "-" || op == "*") {
        bool over = op == "+" ? __builtin_add_overflow(l, r, &v)
                  : op == "-" ? __builtin_sub_overflow(l, r, &v)
                              : __builtin_mul_overflow(l, r, &v);
        if (over) fail(at, "integer overflow in " + std::to_string(l) + " " + op + " " + std::to_string(r));
        return v;
    }
    if (op == "/" || op == "%") {
        if (r == 0) fail(at, op == "/" ? "division by zero" : "remainder by zero");
        if (l == LLONG_MIN && r == -1) fail(at, "integer overflow in " + std::to_string(l) + " " + op + " -1");
        return op == "/" ? l / r : l % r;
    }
    if (op == "<<" || op == ">>") {
        if (r < 0 || r >= 64) fail(at, "shift by " + std::to_string(r));
        if (op == ">>") return l >> r;
        if (l < 0) fail(at, "left shift of the negative value " + std::to_string(l));
        if (r > 0 && l > (LLONG_MAX >> r)) fail(at, "integer overflow in " + std::to_string(l) + " << " + std::to_string(r));
        return l << r;
    }
    if (op == "|") return l | r;
    if (op == "&") return l & r;
    if (op == "^") return l ^ r;
    fail(at, "unknown operator " + op);
}

long long negate(long long v, const Token& at) { return arithmetic("-", 0, v, at); }

// Splits one line (comments already removed) into tokens.
void lex_line(const std::string& s, const std::string& file, int line, std::vector<Token>& out) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) { ++i; continue; }
        Token t;
        t.file = file;
        t.line = line;
        if (c == '"' || ((c == 'L' || c == 'l') && i + 1 < n && s[i + 1] == '"')) {
            if (c != '"') ++i;
            ++i;
            std::string val, raw;
            bool closed = false;
            while (i < n) {
                char d = s[i];
                if (d == '"') {
                    if (i + 1 < n && s[i + 1] == '"') { val += '"'; raw += "\"\""; i += 2; continue; }
                    ++i;
                    closed = true;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    char e = s[i + 1];
                    raw += d;
                    raw += e;
                    i += 2;
                    switch (e) {
                    case 'n': val += '\n'; break;
                    case 't': val += '\t'; break;
                    case 'r': val += '\r'; break;
                    case 'a': val += '\b'; break;   // right-aligns in menus
                    case '\\': val += '\\'; break;
                    case '"': val += '"'; break;
                    case '0': val += '\0'; break;
                    default: val += '\\'; val += e; break;
                    }
                    continue;
                }
                val += d;
                raw += d;
                ++i;
            }
            if (!closed) fail(t, "unterminated string");
            t.kind = Tok::String;
            t.text = val;
            t.raw = raw;
        } else if (std::isdigit(c)) {
            size_t j = i;
            int base = 10;
            if (c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) { base = 16; j = i + 2; }
            unsigned long long v = 0;
            size_t start = j;
            while (j < n && std::isxdigit(static_cast<unsigned char>(s[j]))) {
                int d = std::isdigit(static_cast<unsigned char>(s[j])) ? s[j] - '0'
                                                                         : std::tolower(static_cast<unsigned char>(s[j])) - 'a' + 10;
                if (d >= base) break;
                v = v * base + d;
                if (v > 0xffffffffull) v = 0xffffffffull;
                ++j;
            }
            if (base == 16 && j == start) { t.file = file; fail(t, "bad number"); }
            while (j < n && (s[j] == 'L' || s[j] == 'l' || s[j] == 'U' || s[j] == 'u')) ++j;
            t.kind = Tok::Number;
            t.value = static_cast<long long>(v);
            t.text = s.substr(i, j - i);
            i = j;
        } else if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.')) ++j;
            t.kind = Tok::Word;
            t.text = s.substr(i, j - i);
            i = j;
        } else {
            static const char* two[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
            t.kind = Tok::Punct;
            t.text = std::string(1, static_cast<char>(c));
            for (const char* p : two)
                if (i + 1 < n && s[i] == p[0] && s[i + 1] == p[1]) t.text = p;
            i += t.text.size();
        }
        out.push_back(t);
    }
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool file_exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string dir_of(const std::string& p) {
    size_t k = p.find_last_of('/');
    if (k == std::string::npos) return ".";
    if (k == 0) return "/";
    return p.substr(0, k);
}

std::string absolute(const std::string& p) {
    char buf[PATH_MAX];
    if (realpath(p.c_str(), buf)) return buf;
    return p;
}

// Windows paths in scripts: backslashes (single or doubled) separate folders.
std::string host_path(const std::string& p) {
    std::string r;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '\\') {
            if (i + 1 < p.size() && p[i + 1] == '\\') ++i;
            r += '/';
        } else {
            r += p[i];
        }
    }
    return r;
}

// The Win32 constants scripts use.
const std::map<std::string, long long>& builtins() {
    static const std::map<std::string, long long> m = {
        {"WS_OVERLAPPED", 0x00000000L}, {"WS_POPUP", 0x80000000L}, {"WS_CHILD", 0x40000000L},
        {"WS_MINIMIZE", 0x20000000L}, {"WS_VISIBLE", 0x10000000L}, {"WS_DISABLED", 0x08000000L},
        {"WS_CLIPSIBLINGS", 0x04000000L}, {"WS_CLIPCHILDREN", 0x02000000L}, {"WS_MAXIMIZE", 0x01000000L},
        {"WS_CAPTION", 0x00C00000L}, {"WS_BORDER", 0x00800000L}, {"WS_DLGFRAME", 0x00400000L},
        {"WS_VSCROLL", 0x00200000L}, {"WS_HSCROLL", 0x00100000L}, {"WS_SYSMENU", 0x00080000L},
        {"WS_THICKFRAME", 0x00040000L}, {"WS_GROUP", 0x00020000L}, {"WS_TABSTOP", 0x00010000L},
        {"WS_MINIMIZEBOX", 0x00020000L}, {"WS_MAXIMIZEBOX", 0x00010000L}, {"WS_TILED", 0},
        {"WS_ICONIC", 0x20000000L}, {"WS_SIZEBOX", 0x00040000L},
        {"WS_OVERLAPPEDWINDOW", 0x00CF0000L}, {"WS_POPUPWINDOW", 0x80880000L}, {"WS_CHILDWINDOW", 0x40000000L},
        {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_TOPMOST", 0x8}, {"WS_EX_TRANSPARENT", 0x20},
        {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
        {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_LEFT", 0}, {"WS_EX_STATICEDGE", 0x20000},
        {"WS_EX_APPWINDOW", 0x40000}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_ACCEPTFILES", 0x10},
        {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
        {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80},
        {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800},
        {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
        {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
        {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40},
        {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800},
        {"ES_WANTRETURN", 0x1000}, {"ES_NUMBER", 0x2000},
        {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7},
        {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA}, {"BS_OWNERDRAW", 0xB},
        {"BS_LEFTTEXT", 0x20}, {"BS_TEXT", 0}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300},
        {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00}, {"BS_MULTILINE", 0x2000},
        {"BS_FLAT", 0x8000},
        {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC}, {"SS_BITMAP", 0xE},
        {"SS_ETCHEDFRAME", 0x12}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100}, {"SS_CENTERIMAGE", 0x200},
        {"SS_SUNKEN", 0x1000},
        {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_STANDARD", 0xA00003},
        {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_SORT", 0x100},
        {"CBS_AUTOHSCROLL", 0x40}, {"SBS_HORZ", 0}, {"SBS_VERT", 1},
        {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
        {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
        {"LANG_NEUTRAL", 0x00}, {"LANG_ENGLISH", 0x09}, {"LANG_RUSSIAN", 0x19}, {"LANG_GERMAN", 0x07},
        {"LANG_FRENCH", 0x0c}, {"LANG_UKRAINIAN", 0x22},
        {"SUBLANG_NEUTRAL", 0}, {"SUBLANG_DEFAULT", 1}, {"SUBLANG_SYS_DEFAULT", 2},
        {"SUBLANG_ENGLISH_US", 1}, {"SUBLANG_ENGLISH_UK", 2}, {"SUBLANG_RUSSIAN_RUSSIA", 1},
        {"FW_DONTCARE", 0}, {"FW_NORMAL", 400}, {"FW_BOLD", 700},
        {"VK_RETURN", 0x0D}, {"VK_ESCAPE", 0x1B}, {"VK_F1", 0x70}, {"VK_F10", 0x79},
    };
    return m;
}

// The preprocessor: reads files, follows #include, keeps #defines, decides
// #if blocks, and hands out the expanded tokens of everything else.
class Preprocessor {
public:
    Preprocessor(const Options& o, Result& r) : opt_(o), res_(r) {
        for (auto& d : o.defines) {
            std::vector<Token> toks;
            lex_line(d.second.empty() ? "1" : d.second, "<command line>", 0, toks);
            macros_[d.first] = toks;
        }
    }

    void run_file(const std::string& path, const Token* from) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            if (from) fail(*from, "cannot open " + path);
            throw Error(path + ": error: cannot open the script");
        }
        std::stringstream ss;
        ss << in.rdbuf();
        run_text(ss.str(), path, dir_of(path));
    }

    void run_text(const std::string& text, const std::string& name, const std::string& dir) {
        if (++depth_ > 32) throw Error(name + ": error: #include nested too deeply");
        std::string src = strip_comments(text);
        std::vector<std::string> lines;
        {
            std::string cur;
            for (char c : src) {
                if (c == '\n') { lines.push_back(cur); cur.clear(); }
                else if (c != '\r') cur += c;
            }
            lines.push_back(cur);
        }
        size_t cond_base = conds_.size();
        for (size_t li = 0; li < lines.size(); ++li) {
            int lineno = static_cast<int>(li) + 1;
            std::string line = lines[li];
            size_t k = line.find_first_not_of(" \t");
            if (k != std::string::npos && line[k] == '#') {
                while (!line.empty() && line.back() == '\\' && li + 1 < lines.size()) {
                    line.pop_back();
                    line += lines[++li];
                }
                directive(line.substr(k + 1), name, dir, lineno);
                continue;
            }
            if (!active()) continue;
            std::vector<Token> toks;
            lex_line(line, name, lineno, toks);
            for (const Token& t : toks) expand(t, out);
        }
        if (conds_.size() != cond_base) throw Error(name + ": error: #if without #endif");
        --depth_;
    }

    std::vector<Token> out;
    std::map<std::string, std::vector<Token>> macros_;

private:
    struct Cond {
        bool active;      // this branch is being read
        bool taken;       // some branch of this #if was taken
        bool parent;      // the enclosing block is being read
    };

    bool active() const { return conds_.empty() || conds_.back().active; }

    static std::string strip_comments(const std::string& s) {
        std::string r;
        r.reserve(s.size());
        size_t i = 0, n = s.size();
        bool in_str = false;
        while (i < n) {
            char c = s[i];
            if (in_str) {
                r += c;
                if (c == '"') in_str = false;
                else if (c == '\n') in_str = false;
                ++i;
                continue;
            }
            if (c == '"') { in_str = true; r += c; ++i; continue; }
            if (c == '/' && i + 1 < n && s[i + 1] == '/') {
                while (i < n && s[i] != '\n') ++i;
                continue;
            }
            if (c == '/' && i + 1 < n && s[i + 1] == '*') {
                i += 2;
                while (i < n && !(s[i] == '*' && i + 1 < n && s[i + 1] == '/')) {
                    if (s[i] == '\n') r += '\n';
                    ++i;
                }
                i = i < n ? i + 2 : n;
                r += ' ';
                continue;
            }
            r += c;
            ++i;
        }
        return r;
    }

    // Appends the token with its macros replaced (to a depth of 32, so that a
    // macro naming itself ends); one token becomes at most kMaxExpansion.
    void expand(const Token& t, std::vector<Token>& dst) {
        size_t start = dst.size();
        expand(t, dst, 0, start);
    }
    void expand(const Token& t, std::vector<Token>& dst, int depth, size_t start) {
        if (t.kind == Tok::Word && depth < 32) {
            auto it = macros_.find(t.text);
            if (it != macros_.end()) {
                for (Token m : it->second) {
                    m.file = t.file;
                    m.line = t.line;
                    expand(m, dst, depth + 1, start);
                }
                return;
            }
        }
        if (dst.size() - start >= kMaxExpansion)
            fail(t, "the expansion of a macro in this line is longer than " + std::to_string(kMaxExpansion) + " tokens");
        dst.push_back(t);
    }

    void directive(const std::string& body, const std::string& name, const std::string& dir, int lineno) {
        std::vector<Token> toks;
        Token here;
        here.file = name;
        here.line = lineno;
        lex_line(body, name, lineno, toks);
        if (toks.empty()) return;
        std::string d = toks[0].text;
        if (d == "if" || d == "ifdef" || d == "ifndef") {
            bool parent = active();
            bool v = false;
            if (parent) {
                if (d == "if") v = eval_if(toks, here);
                else {
                    if (toks.size() < 2 || toks[1].kind != Tok::Word) fail(here, "#" + d + " needs a name");
                    v = macros_.count(toks[1].text) != 0;
                    if (d == "ifndef") v = !v;
                }
            }
            conds_.push_back({parent && v, v, parent});
        } else if (d == "elif") {
            if (conds_.empty()) fail(here, "#elif without #if");
            Cond& c = conds_.back();
            if (c.taken || !c.parent) c.active = false;
            else { c.active = eval_if(toks, here); c.taken = c.active; }
        } else if (d == "else") {
            if (conds_.empty()) fail(here, "#else without #if");
            Cond& c = conds_.back();
            c.active = c.parent && !c.taken;
            c.taken = true;
        } else if (d == "endif") {
            if (conds_.empty()) fail(here, "#endif without #if");
            conds_.pop_back();
        } else if (!active()) {
            return;
        } else if (d == "define") {
            if (toks.size() < 2 || toks[1].kind != Tok::Word) fail(here, "#define needs a name");
            // A function-like macro: its name is followed at once by '('.
            size_t after = body.find(toks[1].text) + toks[1].text.size();
            if (after < body.size() && body[after] == '(') {
                res_.warnings.push_back(where(here) + ": warning: function-like macro " + toks[1].text + " ignored");
                return;
            }
            macros_[toks[1].text] = std::vector<Token>(toks.begin() + 2, toks.end());
        } else if (d == "undef") {
            if (toks.size() >= 2) macros_.erase(toks[1].text);
        } else if (d == "include") {
            include(body, toks, name, dir, here);
        } else if (d == "pragma" || d == "line") {
            return;   // code_page and the like: the text is UTF-8 anyway
        } else if (d == "error") {
            fail(here, "#error" + body.substr(5));
        } else {
            fail(here, "unknown directive #" + d);
        }
    }

    void include(const std::string& body, const std::vector<Token>& toks, const std::string&,
                 const std::string& dir, const Token& here) {
        std::string file;
        bool system = false;
        if (toks.size() >= 2 && toks[1].kind == Tok::String) {
            file = host_path(toks[1].raw);
        } else {
            size_t a = body.find('<'), b = body.find('>');
            if (a == std::string::npos || b == std::string::npos || b < a) fail(here, "bad #include");
            file = host_path(body.substr(a + 1, b - a - 1));
            system = true;
        }
        std::vector<std::string> cands;
        if (!file.empty() && file[0] == '/') cands.push_back(file);
        else {
            if (!system) cands.push_back(dir + "/" + file);
            for (const std::string& d : opt_.include_dirs) cands.push_back(d + "/" + file);
        }
        for (const std::string& c : cands) {
            if (file_exists(c)) {
                run_file(c, &here);
                return;
            }
        }
        // The platform's own headers (windows.h, winres.h, ...) hold only the
        // constants that are built in here.
        std::string base = upper(file.substr(file.find_last_of('/') == std::string::npos ? 0 : file.find_last_of('/') + 1));
        static const std::set<std::string> known = {"WINDOWS.H", "WINRES.H", "AFXRES.H", "WINUSER.H",
                                                    "WINVER.H", "COMMCTRL.H", "RICHEDIT.H", "WINNT.H"};
        if (system || known.count(base)) return;
        fail(here, "cannot find the included file " + file);
    }

    // #if expressions ------------------------------------------------------------
    bool eval_if(const std::vector<Token>& toks, const Token& here) {
        std::vector<Token> e;
        for (size_t i = 1; i < toks.size(); ++i) {
            if (toks[i].kind == Tok::Word && toks[i].text == "defined") {
                size_t j = i + 1;
                bool paren = j < toks.size() && toks[j].text == "(";
                if (paren) ++j;
                if (j >= toks.size() || toks[j].kind != Tok::Word) fail(here, "bad defined()");
                Token v = toks[j];
                v.kind = Tok::Number;
                v.value = macros_.count(toks[j].text) ? 1 : 0;
                e.push_back(v);
                i = j;
                if (paren) {
                    if (i + 1 >= toks.size() || toks[i + 1].text != ")") fail(here, "bad defined()");
                    ++i;
                }
            } else {
                expand(toks[i], e);
            }
        }
        for (Token& t : e)
            if (t.kind == Tok::Word) { t.kind = Tok::Number; t.value = 0; }   // unknown names are 0
        size_t pos = 0;
        long long v = cexpr(e, pos, 0, here);
        if (pos != e.size()) fail(here, "bad #if expression");
        return v != 0;
    }

    static int prec(const std::string& op) {
        static const std::map<std::string, int> p = {{"||", 1}, {"&&", 2}, {"|", 3}, {"^", 4}, {"&", 5},
                                                     {"==", 6}, {"!=", 6}, {"<", 7}, {">", 7}, {"<=", 7},
                                                     {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9}, {"-", 9},
                                                     {"*", 10}, {"/", 10}, {"%", 10}};
        auto it = p.find(op);
        return it == p.end() ? -1 : it->second;
    }

    long long cexpr(const std::vector<Token>& e, size_t& pos, int minp, const Token& here) {
        long long l = cunary(e, pos, here);
        while (pos < e.size() && e[pos].kind == Tok::Punct && prec(e[pos].text) > minp) {
            std::string op = e[pos++].text;
            long long r = cexpr(e, pos, prec(op), here);
            if (op == "||") l = l || r;
            else if (op == "&&") l = l && r;
            else if (op == "==") l = l == r;
            else if (op == "!=") l = l != r;
            else if (op == "<") l = l < r;
            else if (op == ">") l = l > r;
            else if (op == "<=") l = l <= r;
            else if (op == ">=") l = l >= r;
            else l = arithmetic(op, l, r, here);
        }
        return l;
    }

    long long cunary(const std::vector<Token>& e, size_t& pos, const Token& here) {
        if (pos >= e.size()) fail(here, "incomplete #if expression");
        Nesting level(nesting_, here);
        const Token& t = e[pos++];
        if (t.kind == Tok::Number) return t.value;
        if (t.text == "!") return !cunary(e, pos, here);
        if (t.text == "~") return ~cunary(e, pos, here);
        if (t.text == "-") return negate(cunary(e, pos, here), here);
        if (t.text == "+") return cunary(e, pos, here);
        if (t.text == "(") {
            long long v = cexpr(e, pos, 0, here);
            if (pos >= e.size() || e[pos].text != ")") fail(here, "missing ) in #if");
            ++pos;
            return v;
        }
        fail(here, "bad #if expression");
    }

    const Options& opt_;
    Result& res_;
    std::vector<Cond> conds_;
    int depth_ = 0;
    int nesting_ = 0;   // of the #if expression being read
};

// The parser of resource statements --------------------------------------------
class Parser {
public:
    Parser(std::vector<Token> toks, const std::string& dir, const Options& o, Result& r)
        : t_(std::move(toks)), dir_(dir), opt_(o), res_(r) {
        Token end;
        end.kind = Tok::End;
        end.file = t_.empty() ? std::string("<script>") : t_.back().file;
        end.line = t_.empty() ? 0 : t_.back().line;
        t_.push_back(end);
    }

    void run() {
        while (peek().kind != Tok::End) statement();
    }

private:
    const Token& peek(size_t k = 0) const { return t_[std::min(p_ + k, t_.size() - 1)]; }
    const Token& next() {
        const Token& t = t_[p_];
        if (p_ + 1 < t_.size()) ++p_;
        return t;
    }
    bool is_word(const Token& t, const char* w) const { return t.kind == Tok::Word && upper(t.text) == w; }
    bool is_punct(const Token& t, const char* p) const { return t.kind == Tok::Punct && t.text == p; }
    bool is_begin(const Token& t) const { return is_word(t, "BEGIN") || is_punct(t, "{"); }
    bool is_end(const Token& t) const { return is_word(t, "END") || is_punct(t, "}"); }
    void expect_comma() {
        if (!is_punct(peek(), ",")) fail(peek(), "expected ','");
        next();
    }
    bool opt_comma() {
        if (is_punct(peek(), ",")) { next(); return true; }
        return false;
    }
    void expect_begin() {
        if (!is_begin(peek())) fail(peek(), "expected BEGIN or {");
        next();
    }
    std::string string_tok(const char* what) {
        if (peek().kind != Tok::String) fail(peek(), std::string("expected ") + what + " in double quotes");
        return next().text;
    }

    // Expressions: numbers, the script's #defines (already expanded) and the
    // built-in constants, with + - * / | & ~ ^ and parentheses.
    long long primary() {
        Nesting level(nesting_, peek());
        const Token& t = next();
        if (t.kind == Tok::Number) return t.value;
        if (t.kind == Tok::Word) {
            auto it = builtins().find(t.text);
            if (it != builtins().end()) return it->second;
            fail(t, "unknown name " + t.text);
        }
        if (is_punct(t, "(")) {
            long long v = expr();
            if (!is_punct(peek(), ")")) fail(peek(), "expected ')'");
            next();
            return v;
        }
        if (is_punct(t, "-")) return negate(primary(), t);
        if (is_punct(t, "+")) return primary();
        if (is_punct(t, "~")) return ~primary();
        if (is_word(t, "NOT")) return ~primary();
        fail(t, "expected a number");
    }
    long long term() {
        long long v = primary();
        while (is_punct(peek(), "*") || is_punct(peek(), "/")) {
            const Token& op = next();
            long long r = primary();
            v = arithmetic(op.text, v, r, op);
        }
        return v;
    }
    long long sum() {
        long long v = term();
        while (is_punct(peek(), "+") || is_punct(peek(), "-")) {
            const Token& op = next();
            long long r = term();
            v = arithmetic(op.text, v, r, op);
        }
        return v;
    }
    long long expr() {
        long long v = sum();
        while (is_punct(peek(), "|") || is_punct(peek(), "&") || is_punct(peek(), "^")) {
            const Token& op = next();
            long long r = sum();
            v = arithmetic(op.text, v, r, op);
        }
        return v;
    }
    int int_expr() {
        long long v = expr();
        return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    }
    // A style: the default bits, with every plain term added and every
    // "NOT term" taken away.
    uint32_t style_expr(uint32_t deflt) {
        uint32_t add = 0, remove = 0;
        for (;;) {
            if (is_word(peek(), "NOT")) {
                next();
                remove |= static_cast<uint32_t>(sum());
            } else {
                add |= static_cast<uint32_t>(sum());
            }
            if (is_punct(peek(), "|") || is_punct(peek(), "+")) { next(); continue; }
            if (is_punct(peek(), "&") || is_punct(peek(), "^")) fail(peek(), "unsupported operator in a style");
            break;
        }
        return (deflt | add) & ~remove;
    }

    // A resource's name: a number (or a #define of one), else a name.
    void resource_name(const Token& t, Resource& r) {
        if (t.kind == Tok::Number) {
            r.id = static_cast<int>(t.value & 0xffff);
        } else if (t.kind == Tok::String) {
            r.name = upper(t.text);
        } else if (t.kind == Tok::Word) {
            r.name = upper(t.text);
        } else {
            fail(t, "expected a resource name");
        }
    }

    void skip_memory_options() {
        static const std::set<std::string> mem = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE",
                                                  "PURE", "IMPURE", "SHARED", "NONSHARED"};
        while (peek().kind == Tok::Word && mem.count(upper(peek().text))) next();
    }

    void skip_block() {
        expect_begin();
        int depth = 1;
        while (depth > 0) {
            const Token& t = next();
            if (t.kind == Tok::End) fail(t, "BEGIN without END");
            if (is_begin(t)) ++depth;
            else if (is_end(t)) --depth;
        }
    }

    void statement() {
        const Token& first = peek();
        if (is_word(first, "LANGUAGE")) {
            next();
            expr();
            expect_comma();
            expr();
            return;
        }
        if (is_word(first, "STRINGTABLE")) {
            next();
            while (!is_begin(peek()) && peek().kind != Tok::End) next();
            skip_block();
            return;
        }
        Resource r;
        Token name = peek();
        if (is_punct(name, "(")) {
            r.id = int_expr() & 0xffff;   // a #define such as (101)
            name.kind = Tok::Number;
            name.value = r.id;
        } else {
            next();
        }
        Token type = next();
        std::string kind = upper(type.text);
        if (type.kind == Tok::Number) kind = "#" + std::to_string(type.value);
        if (type.kind != Tok::Word && type.kind != Tok::Number) fail(type, "expected a resource type after " + name.text);
        resource_name(name, r);
        if (kind == "BITMAP") {
            r.type = 2;
            skip_memory_options();
            const Token& f = next();
            if (f.kind != Tok::String && f.kind != Tok::Word) fail(f, "expected the picture's file name");
            r.file = find_picture(f.kind == Tok::String ? f.raw : f.text, f);
            add(r, name);
        } else if (kind == "MENU") {
            r.type = 4;
            skip_memory_options();
            skip_optional_statements();
            resfmt::Menu m;
            menu_items(m.items, 0);
            r.data = resfmt::encode(m);
            add(r, name);
        } else if (kind == "DIALOG" || kind == "DIALOGEX") {
            r.type = 5;
            r.data = resfmt::encode(dialog(kind == "DIALOGEX"));
            add(r, name);
        } else if (kind == "MENUEX" || kind == "VERSIONINFO" || kind == "ACCELERATORS" || kind == "TEXTINCLUDE" ||
                   kind == "RCDATA" || kind == "DLGINIT" || kind == "TOOLBAR" || kind == "DESIGNINFO" ||
                   kind == "MESSAGETABLE") {
            while (!is_begin(peek()) && peek().kind != Tok::End) {
                if (peek().kind == Tok::String && kind == "RCDATA" && peek(1).kind != Tok::Punct) break;
                next();
            }
            if (is_begin(peek())) skip_block();
            else next();   // RCDATA from a file
            res_.warnings.push_back(where(type) + ": warning: " + kind + " resource skipped");
        } else if (kind == "ICON" || kind == "CURSOR" || kind == "FONT" || kind == "HTML" || kind == "PNG" ||
                   kind == "AVI" || kind == "MANIFEST" || kind == "#24" || kind == "RT_MANIFEST") {
            skip_memory_options();
            next();   // the file; the layer uses the system's icons and cursors
        } else {
            fail(type, "unknown resource type " + type.text);
        }
    }

    void add(const Resource& r, const Token& at) {
        for (const Resource& o : res_.resources) {
            if (o.type == r.type && o.name == r.name && o.id == r.id)
                fail(at, "resource " + (r.name.empty() ? std::to_string(r.id) : r.name) + " defined twice");
        }
        res_.resources.push_back(r);
    }

    std::string find_picture(const std::string& raw, const Token& at) {
        std::string f = host_path(raw);
        std::vector<std::string> cands;
        if (!f.empty() && f[0] == '/') cands.push_back(f);
        else {
            cands.push_back(dir_ + "/" + f);
            for (const std::string& d : opt_.include_dirs) cands.push_back(d + "/" + f);
        }
        for (const std::string& c : cands) {
            if (!file_exists(c)) continue;
            std::ifstream in(c, std::ios::binary);
            char sig[2] = {0, 0};
            in.read(sig, 2);
            if (in.gcount() != 2 || sig[0] != 'B' || sig[1] != 'M') fail(at, c + " is not a BMP file");
            return absolute(c);
        }
        fail(at, "cannot find the picture " + f);
    }

    void skip_optional_statements() {
        for (;;) {
            if (is_word(peek(), "LANGUAGE")) { next(); expr(); expect_comma(); expr(); }
            else if (is_word(peek(), "CHARACTERISTICS") || is_word(peek(), "VERSION")) { next(); expr(); }
            else break;
        }
    }

    uint32_t item_options(bool popup) {
        uint32_t flags = 0;
        for (;;) {
            if (is_punct(peek(), ",")) { next(); continue; }
            if (peek().kind != Tok::Word) break;
            std::string w = upper(peek().text);
            uint32_t f = w == "CHECKED" ? 0x8 : w == "GRAYED" ? 0x1 : w == "INACTIVE" ? 0x2
                       : w == "MENUBREAK" ? 0x40 : w == "MENUBARBREAK" ? 0x20 : w == "HELP" ? 0x4000 : 0;
            if (!f) break;
            if (popup && w == "CHECKED") f = 0x8;
            flags |= f;
            next();
        }
        return flags;
    }

    void menu_items(std::vector<resfmt::MenuItem>& items, int depth) {
        if (depth > 16) fail(peek(), "menus nested too deeply");
        expect_begin();
        while (!is_end(peek())) {
            const Token& t = next();
            resfmt::MenuItem it;
            if (is_word(t, "MENUITEM")) {
                if (is_word(peek(), "SEPARATOR")) {
                    next();
                    it.kind = resfmt::ItemSeparator;
                } else {
                    it.kind = resfmt::ItemCommand;
                    it.text = string_tok("the item's text");
                    expect_comma();
                    it.id = int_expr();
                    it.flags = item_options(false);
                }
            } else if (is_word(t, "POPUP")) {
                it.kind = resfmt::ItemPopup;
                it.text = string_tok("the pop-up's text");
                it.flags = item_options(true);
                menu_items(it.items, depth + 1);
            } else {
                fail(t, "expected MENUITEM, POPUP or END in the menu");
            }
            items.push_back(it);
        }
        next();
    }

    resfmt::Dialog dialog(bool ex) {
        resfmt::Dialog d;
        skip_memory_options();
        d.x = int_expr(); expect_comma();
        d.y = int_expr(); expect_comma();
        d.cx = int_expr(); expect_comma();
        d.cy = int_expr();
        if (ex && opt_comma()) expr();   // help id
        const uint32_t deflt = 0x80000000u | 0x00800000u | 0x00080000u;   // WS_POPUP | WS_BORDER | WS_SYSMENU
        bool have_style = false, caption = false;
        uint32_t style = deflt;
        for (;;) {
            const Token& t = peek();
            if (is_word(t, "STYLE")) { next(); style = style_expr(0); have_style = true; }
            else if (is_word(t, "EXSTYLE")) { next(); d.exstyle = style_expr(0); }
            else if (is_word(t, "CAPTION")) { next(); d.caption = string_tok("the caption"); caption = true; }
            else if (is_word(t, "FONT")) {
                next();
                d.pointsize = int_expr();
                expect_comma();
                d.face = string_tok("the font's name");
                if (opt_comma()) { d.weight = int_expr();
                    if (opt_comma()) { d.italic = int_expr();
                        if (opt_comma()) d.charset = int_expr(); } }
            } else if (is_word(t, "MENU")) {
                next();
                const Token& m = next();
                d.menu = m.kind == Tok::Number ? "#" + std::to_string(m.value) : upper(m.text);
            } else if (is_word(t, "CLASS")) { next(); d.cls = next().text; }
            else if (is_word(t, "LANGUAGE")) { next(); expr(); expect_comma(); expr(); }
            else if (is_word(t, "CHARACTERISTICS") || is_word(t, "VERSION")) { next(); expr(); }
            else break;
        }
        (void)have_style;
        if (caption) style |= 0x00C00000u;           // WS_CAPTION
        if (d.pointsize) style |= 0x40u;             // DS_SETFONT
        d.style = style;
        expect_begin();
        while (!is_end(peek())) d.controls.push_back(control(ex));
        next();
        return d;
    }

    resfmt::DialogControl control(bool ex) {
        const uint32_t child = 0x40000000u | 0x10000000u;   // WS_CHILD | WS_VISIBLE
        const uint32_t tab = 0x00010000u, group = 0x00020000u, border = 0x00800000u;
        struct Kind { const char* kw; const char* cls; uint32_t style; int form; };
        // form 0: text, id, x, y, cx, cy; 1: id, x, y, cx, cy; 2: ICON; 3: CONTROL
        static const Kind kinds[] = {
            {"LTEXT", "STATIC", 0x0 | group, 0}, {"RTEXT", "STATIC", 0x2 | group, 0},
            {"CTEXT", "STATIC", 0x1 | group, 0}, {"PUSHBUTTON", "BUTTON", 0x0 | tab, 0},
            {"DEFPUSHBUTTON", "BUTTON", 0x1 | tab, 0}, {"PUSHBOX", "BUTTON", 0xA | tab, 0},
            {"GROUPBOX", "BUTTON", 0x7, 0}, {"CHECKBOX", "BUTTON", 0x2 | tab, 0},
            {"AUTOCHECKBOX", "BUTTON", 0x3 | tab, 0}, {"RADIOBUTTON", "BUTTON", 0x4, 0},
            {"AUTORADIOBUTTON", "BUTTON", 0x9, 0}, {"STATE3", "BUTTON", 0x5 | tab, 0},
            {"AUTO3STATE", "BUTTON", 0x6 | tab, 0},
            {"EDITTEXT", "EDIT", 0x0 | border | tab, 1}, {"LISTBOX", "LISTBOX", 0x1 | border, 1},
            {"COMBOBOX", "COMBOBOX", 0x0, 1}, {"SCROLLBAR", "SCROLLBAR", 0x0, 1},
            {"ICON", "STATIC", 0x3, 2}, {"CONTROL", "", 0, 3},
        };
        const Token& kw = next();
        const Kind* k = nullptr;
        for (const Kind& c : kinds)
            if (is_word(kw, c.kw)) k = &c;
        if (!k) fail(kw, "unknown control " + kw.text);
        resfmt::DialogControl c;
        c.cls = k->cls;
        auto text = [&]() {
            if (peek().kind == Tok::String) c.text = next().text;
            else c.text = "#" + std::to_string(int_expr());
            expect_comma();
        };
        if (k->form == 0 || k->form == 2 || k->form == 3) text();
        c.id = int_expr();
        if (k->form == 3) {
            expect_comma();
            const Token& cl = next();
            if (cl.kind != Tok::String && cl.kind != Tok::Word) fail(cl, "expected the control's class");
            c.cls = upper(cl.text);
            expect_comma();
            c.style = style_expr(child);
        }
        expect_comma();
        c.x = int_expr(); expect_comma();
        c.y = int_expr();
        if (k->form == 2) {
            if (opt_comma()) { c.cx = int_expr(); expect_comma(); c.cy = int_expr(); }
        } else {
            expect_comma();
            c.cx = int_expr(); expect_comma();
            c.cy = int_expr();
        }
        if (k->form != 3) {
            c.style = child | k->style;
            if (opt_comma()) c.style = style_expr(child | k->style);
        }
        if (opt_comma()) c.exstyle = style_expr(0);
        if (ex && opt_comma()) expr();   // help id
        if (ex && is_begin(peek())) skip_block();
        return c;
    }

    std::vector<Token> t_;
    size_t p_ = 0;
    int nesting_ = 0;   // of the expression being read
    std::string dir_;
    const Options& opt_;
    Result& res_;
};

bool compile_tokens(Preprocessor& pp, const std::string& dir, const Options& o, Result& r) {
    Parser p(std::move(pp.out), dir, o, r);
    p.run();
    return true;
}

std::string c_string(const std::string& s) {
    std::string r = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') { r += '\\'; r += static_cast<char>(c); }
        else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\%03o", c);
            r += b;
        } else r += static_cast<char>(c);
    }
    return r + "\"";
}

}  // namespace

bool compile_text(const std::string& text, const std::string& name, const std::string& dir,
                  const Options& options, Result& result) {
    try {
        Preprocessor pp(options, result);
        pp.run_text(text, name, dir);
        return compile_tokens(pp, dir, options, result);
    } catch (const Error& e) {
        result.errors.push_back(e.what());
        return false;
    }
}

bool compile_file(const std::string& path, const Options& options, Result& result) {
    try {
        Preprocessor pp(options, result);
        pp.run_file(path, nullptr);
        return compile_tokens(pp, dir_of(path), options, result);
    } catch (const Error& e) {
        result.errors.push_back(e.what());
        return false;
    }
}

std::string generate_cpp(const Result& result, const std::string& prefix, const std::string& script) {
    std::ostringstream o;
    o << "// Resources of " << script << ", written by layer_rc.  Do not edit.\n"
      << "#include <cstddef>\n\n"
      << "namespace layer {\n"
      << "struct ResourceEntry {\n    int type;\n    const char* name;\n    int id;\n"
      << "    const unsigned char* data;\n    size_t size;\n};\n"
      << "void register_resources(const ResourceEntry* entries, size_t count);\n"
      << "}  // namespace layer\n\n";
    // Pictures go in as they are, through the assembler.
    for (size_t i = 0; i < result.resources.size(); ++i) {
        const Resource& r = result.resources[i];
        std::string sym = prefix + "_" + std::to_string(i);
        if (r.type == 2) {
            std::string asm_text = ".section .rodata\n.balign 16\n.globl " + sym + "\n.hidden " + sym + "\n" + sym +
                                   ":\n.incbin " + c_string(r.file) + "\n.globl " + sym + "_end\n.hidden " + sym +
                                   "_end\n" + sym + "_end:\n.byte 0\n.previous\n";
            o << "__asm__(" << c_string(asm_text) << ");\n";
            o << "extern \"C\" __attribute__((visibility(\"hidden\"))) const unsigned char " << sym << "[];\n";
            o << "extern \"C\" __attribute__((visibility(\"hidden\"))) const unsigned char " << sym << "_end[];\n";
        } else {
            o << "static const unsigned char " << sym << "[] = {";
            for (size_t k = 0; k < r.data.size(); ++k) {
                if (k % 16 == 0) o << "\n   ";
                o << " " << static_cast<int>(r.data[k]) << ",";
            }
            o << "\n};\n";
        }
    }
    o << "\nnamespace {\nstruct Registrar {\n    Registrar() {\n";
    if (result.resources.empty()) {
        o << "        layer::register_resources(nullptr, 0);\n";
    } else {
        o << "        static const layer::ResourceEntry entries[] = {\n";
        for (size_t i = 0; i < result.resources.size(); ++i) {
            const Resource& r = result.resources[i];
            std::string sym = prefix + "_" + std::to_string(i);
            o << "            {" << r.type << ", " << (r.name.empty() ? std::string("nullptr") : c_string(r.name))
              << ", " << r.id << ", " << sym << ", ";
            if (r.type == 2) o << "static_cast<size_t>(" << sym << "_end - " << sym << ")";
            else o << "sizeof " << sym;
            o << "},\n";
        }
        o << "        };\n        layer::register_resources(entries, sizeof entries / sizeof entries[0]);\n";
    }
    o << "    }\n} registrar;\n}  // namespace\n";
    return o.str();
}

}  // namespace rc
