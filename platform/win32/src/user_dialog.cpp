// user_dialog.cpp - modal dialogs from the linked templates.
//
// DialogBoxParamA makes the dialog window (an owned pop-up of the owner's
// top-level window) and its controls from the template, laid out in dialog
// units of the template's font (a horizontal unit is a quarter of the font's
// average character width, a vertical one an eighth of its height), placed
// at the template's position relative to the owner's client area.  The owner
// is disabled and a modal loop runs until EndDialog.  The dialog is painted on
// the owner's composed picture only, so the owner's pixels are as they were
// when it goes.
//
// What a person does reaches the dialog as it would: a click on a push button
// (pressed on the way down, chosen on the way up inside it), on an edit field
// (focus and caret there) or on the close box; Tab and Shift+Tab through the
// WS_TABSTOP controls (an edit field reached by Tab has its text selected);
// Enter for the default push button (or the focused one), Esc for IDCANCEL.
// An edit field takes typing, Backspace, Delete, Home, End and the arrows
// (Shift extends the selection) and scrolls its text sideways to keep the
// caret in sight.  Choices reach the dialog procedure as posted WM_COMMAND
// (the control's id, BN_CLICKED, the control) and WM_CLOSE messages.
#include <algorithm>
#include <cstring>
#include <memory>

#include "gdi_internal.h"
#include "layer.h"
#include "res_format.h"
#include "user_draw.h"
#include "user_internal.h"
#include "user_menu.h"

namespace layer {

namespace {

using namespace look;

const DWORD kDefPush = 0x1;   // BS_DEFPUSHBUTTON
const DWORD kTypeMask = 0xF;
const int kCaptionH = 18, kCloseW = 16, kCloseH = 14;

struct Control {
    HWND h = nullptr;
    std::string cls;
    int id = 0;
    DWORD style = 0;
    RECT r{0, 0, 0, 0};          // pixels in the dialog's client area
    // edit fields
    size_t caret = 0, anchor = 0;
    int scroll = 0;
    std::string seen;            // the text the caret and the layout belong to
    unsigned version = 0;        // the window's textVersion of `seen`
    // The layout of `seen`, kept up to date as it is edited, so that typing
    // measures only the characters typed: the byte offset of each character
    // boundary (the end included), and the pixel offset of each in the
    // dialog's font.  `utf8` tells how the bytes are read (valid UTF-8, or
    // one code page 1251 byte a character), `high` counts bytes above 0x7F.
    bool laidOut = false;
    bool utf8 = true;
    size_t high = 0;
    std::vector<size_t> at;
    std::vector<int> px;
};

struct Dialog {
    HWND h = nullptr;
    HWND owner = nullptr;        // top-level window the dialog lies over
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    DWORD style = 0;
    RECT outer{0, 0, 0, 0};      // owner's client coordinates
    RECT client{0, 0, 0, 0};     // owner's client coordinates
    int frameW = 0;
    bool caption = false;
    std::vector<Control> controls;
    int focus = -1;
    int pressed = -1;            // push button held down by the mouse
    bool pressedIn = false;
    bool closePressed = false, closeIn = false;
    bool selecting = false;      // the mouse drags a selection in the focused edit
    bool done = false;
    INT_PTR result = 0;
    bool closeOwner = false;     // the script ended while the dialog was up
};

std::vector<Dialog*>& dialogs() {
    static std::vector<Dialog*> v;
    return v;
}

Dialog* dialog_of(HWND h) {
    for (Dialog* d : dialogs())
        if (d->h == h) return d;
    return nullptr;
}

user::Window* win(HWND h) { return user::window(h); }

std::string text_of(HWND h) {
    user::Window* w = win(h);
    return w ? w->text : std::string();
}

bool is_edit(const Control& c) { return c.cls == "EDIT"; }
bool is_button(const Control& c) { return c.cls == "BUTTON"; }
bool is_push(const Control& c) { return is_button(c) && (c.style & kTypeMask) <= kDefPush; }

bool usable(const Control& c) {
    user::Window* w = win(c.h);
    return w && w->visible && w->enabled;
}

// An edit field's text is what the program reads with GetWindowTextA: typed
// characters go in as the code page 1251 bytes that WM_CHAR also gives (UTF-8
// text that the program set stays UTF-8).  It is shown as the window titles are.
bool valid_utf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        if (n == 9) return false;
        for (size_t k = 1; k <= n; k++)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

std::string shown(const std::string& s) { return user::title_utf8(s); }

int extent(HFONT f, const std::string& s) { return text_extent_utf8(f, s.c_str()).cx; }

// The platform's default limit of an edit field: further characters are refused.
const size_t kEditLimit = 32767;

size_t high_bytes(const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i) n += static_cast<unsigned char>(s[i]) >= 0x80;
    return n;
}

// The pixel width of the character of `c.seen` at bytes [from, to).
int char_width(HFONT f, const Control& c, size_t from, size_t to) {
    return extent(f, c.utf8 ? c.seen.substr(from, to - from) : shown(c.seen.substr(from, to - from)));
}

// Measures `c.seen` anew, character by character.
void lay_out(HFONT f, Control& c) {
    const std::string& t = c.seen;
    c.utf8 = valid_utf8(t);
    c.high = high_bytes(t, 0, t.size());
    c.at.clear();
    c.px.clear();
    int x = 0;
    for (size_t i = 0; i < t.size();) {
        size_t n = 1;
        if (c.utf8) {
            utf8_at(t, i, &n);
            if (!n) n = 1;
        }
        c.at.push_back(i);
        c.px.push_back(x);
        x += char_width(f, c, i, i + n);
        i += n;
    }
    c.at.push_back(t.size());
    c.px.push_back(x);
    c.laidOut = true;
}

// The index of the boundary at byte offset b (or the last one before it).
size_t index_of(const Control& c, size_t b) {
    auto it = std::upper_bound(c.at.begin(), c.at.end(), b);
    return it == c.at.begin() ? 0 : static_cast<size_t>(it - c.at.begin()) - 1;
}

size_t chars(const Control& c) { return c.at.empty() ? 0 : c.at.size() - 1; }

size_t prev_boundary(const Control& c, size_t b) {
    size_t k = index_of(c, b);
    if (c.at[k] == b && k > 0) --k;
    return c.at[k];
}

size_t next_boundary(const Control& c, size_t b) {
    size_t k = index_of(c, b);
    return k + 1 < c.at.size() ? c.at[k + 1] : c.seen.size();
}

int x_of(const Control& c, size_t b) { return c.px[index_of(c, b)]; }

// The edit state follows the text when the program set it anew.
void sync(HFONT f, Control& c) {
    user::Window* w = win(c.h);
    const std::string empty;
    const std::string& t = w ? w->text : empty;
    if (w ? w->textVersion != c.version : !c.seen.empty()) {
        c.seen = t;
        c.version = w ? w->textVersion : 0;
        c.caret = c.anchor = 0;
        c.scroll = 0;
        c.laidOut = false;
    }
    if (!c.laidOut) lay_out(f, c);
    c.caret = std::min(c.caret, t.size());
    c.anchor = std::min(c.anchor, t.size());
}

// Replaces bytes [lo, hi) of the text, whole characters, by `u` (whole
// characters too), in the window's text and in the layout: only the new
// characters are measured; the ones after them move by the change in length.
void edit_replace(HFONT f, Control& c, size_t lo, size_t hi, const std::string& u) {
    user::Window* w = win(c.h);
    if (!w) return;
    const bool wasUtf8 = c.utf8;
    const size_t newHigh = high_bytes(u, 0, u.size());
    c.high = c.high - high_bytes(c.seen, lo, hi) + newHigh;
    const size_t oldHigh = c.high - newHigh;   // in the characters kept
    w->text.replace(lo, hi - lo, u);
    c.seen.replace(lo, hi - lo, u);
    c.version = ++w->textVersion;
    // How the bytes read afterwards.  Whole UTF-8 characters put into valid
    // UTF-8 keep it valid; a lone code page 1251 byte among ASCII makes it
    // invalid; ASCII put into invalid text leaves it invalid.  Anything else
    // (a deletion from invalid text, a code page 1251 byte put into it) is
    // checked over the whole text, a plain scan of its bytes.
    if (wasUtf8 && valid_utf8(u)) c.utf8 = true;
    else if (wasUtf8 && oldHigh == 0 && u.size() == 1) c.utf8 = false;
    else if (!wasUtf8 && newHigh == 0 && !u.empty() && lo == hi) c.utf8 = false;
    else c.utf8 = valid_utf8(c.seen);
    if (c.utf8 != wasUtf8 && oldHigh > 0) {
        lay_out(f, c);   // the characters kept read differently now
        return;
    }
    size_t a = index_of(c, lo), b = index_of(c, hi);
    std::vector<size_t> nat;
    std::vector<int> npx;
    int x = c.px[a];
    for (size_t i = 0; i < u.size();) {
        size_t n = 1;
        if (c.utf8) {
            utf8_at(u, i, &n);
            if (!n) n = 1;
        }
        nat.push_back(lo + i);
        npx.push_back(x);
        x += char_width(f, c, lo + i, lo + i + n);
        i += n;
    }
    const long long dBytes = static_cast<long long>(u.size()) - static_cast<long long>(hi - lo);
    const int dPx = x - c.px[b];
    for (size_t k = b; k < c.at.size(); ++k) {
        c.at[k] = static_cast<size_t>(static_cast<long long>(c.at[k]) + dBytes);
        c.px[k] += dPx;
    }
    c.at.erase(c.at.begin() + static_cast<long>(a), c.at.begin() + static_cast<long>(b));
    c.px.erase(c.px.begin() + static_cast<long>(a), c.px.begin() + static_cast<long>(b));
    c.at.insert(c.at.begin() + static_cast<long>(a), nat.begin(), nat.end());
    c.px.insert(c.px.begin() + static_cast<long>(a), npx.begin(), npx.end());
}

int edit_inner_width(const Control& c) { return std::max(1, static_cast<int>(c.r.right - c.r.left) - 8); }

void keep_caret_visible(Dialog& d, Control& c) {
    sync(d.font, c);
    int cx = x_of(c, c.caret);
    int w = edit_inner_width(c);
    if (cx - c.scroll > w) c.scroll = cx - w + w / 4;
    if (cx < c.scroll) c.scroll = std::max(0, cx - w / 4);
    int total = c.px.back();
    if (c.scroll > 0 && total - c.scroll < w) c.scroll = std::max(0, total - w);
}

// The boundary nearest to the client x coordinate (the first of two as near).
size_t caret_at(Dialog& d, Control& c, int x) {
    sync(d.font, c);
    int px = x - static_cast<int>(c.r.left) - 4 + c.scroll;
    auto it = std::lower_bound(c.px.begin(), c.px.end(), px);
    size_t k = static_cast<size_t>(it - c.px.begin());
    if (k == c.px.size()) return c.at.back();
    if (k > 0 && px - c.px[k - 1] <= c.px[k] - px) --k;
    return c.at[k];
}

void changed(Dialog& d) {
    if (win(d.owner)) window_frame_changed(d.owner);
}

void set_focus(Dialog& d, int k, bool selectAll) {
    d.focus = k;
    if (k >= 0 && is_edit(d.controls[static_cast<size_t>(k)])) {
        Control& c = d.controls[static_cast<size_t>(k)];
        sync(d.font, c);
        if (selectAll) {
            c.anchor = 0;
            c.caret = c.seen.size();
        }
        keep_caret_visible(d, c);
    }
    changed(d);
}

void click(Dialog& d, int id, HWND ctl) {
    PostMessageA(d.h, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(ctl));
}

void press_default(Dialog& d) {
    if (d.focus >= 0 && is_push(d.controls[static_cast<size_t>(d.focus)])) {
        const Control& c = d.controls[static_cast<size_t>(d.focus)];
        click(d, c.id, c.h);
        return;
    }
    for (const Control& c : d.controls)
        if (is_button(c) && (c.style & kTypeMask) == kDefPush && usable(c)) { click(d, c.id, c.h); return; }
    click(d, IDOK, GetDlgItem(d.h, IDOK));
}

void tab(Dialog& d, bool back) {
    int n = static_cast<int>(d.controls.size());
    int k = d.focus;
    for (int step = 0; step < n; ++step) {
        k = k < 0 ? (back ? n - 1 : 0) : (k + (back ? n - 1 : 1)) % n;
        const Control& c = d.controls[static_cast<size_t>(k)];
        if ((c.style & WS_TABSTOP) && usable(c)) { set_focus(d, k, true); return; }
    }
}

// Editing keys of the focused edit field.
bool edit_key(Dialog& d, Control& c, const host::Event& ev) {
    sync(d.font, c);
    const std::string& t = c.seen;
    bool shift = (ev.mods & host::ModShift) != 0;
    size_t lo = std::min(c.caret, c.anchor), hi = std::max(c.caret, c.anchor);
    auto move = [&](size_t to) {
        c.caret = to;
        if (!shift) c.anchor = to;
    };
    switch (ev.vk) {
    case VK_LEFT:
        if (!shift && lo != hi) move(lo);
        else move(prev_boundary(c, c.caret));
        break;
    case VK_RIGHT:
        if (!shift && lo != hi) move(hi);
        else move(next_boundary(c, c.caret));
        break;
    case VK_HOME: move(0); break;
    case VK_END: move(t.size()); break;
    case VK_BACK:
    case VK_DELETE:
        if (lo == hi) {
            if (ev.vk == VK_BACK) lo = prev_boundary(c, lo);
            else hi = next_boundary(c, hi);
        }
        if (lo == hi) return true;
        edit_replace(d.font, c, lo, hi, std::string());
        c.caret = c.anchor = lo;
        break;
    default:
        return false;
    }
    keep_caret_visible(d, c);
    changed(d);
    return true;
}

void edit_type(Dialog& d, Control& c, uint32_t cp) {
    if (cp < 0x20 || cp == 0x7F || cp > 0x10FFFF) return;
    sync(d.font, c);
    size_t lo = std::min(c.caret, c.anchor), hi = std::max(c.caret, c.anchor);
    std::string u;
    bool utf8 = c.utf8 && c.high > 0;
    if (cp < 0x80) u += static_cast<char>(cp);
    else if (!utf8) {   // code page 1251
        if (cp >= 0x410 && cp <= 0x44F) u += static_cast<char>(0xC0 + (cp - 0x410));
        else if (cp == 0x401) u += static_cast<char>(0xA8);
        else if (cp == 0x451) u += static_cast<char>(0xB8);
        else u += '?';
    } else if (cp < 0x800) { u += static_cast<char>(0xC0 | (cp >> 6)); u += static_cast<char>(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        u += static_cast<char>(0xE0 | (cp >> 12));
        u += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        u += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        u += static_cast<char>(0xF0 | (cp >> 18));
        u += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        u += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        u += static_cast<char>(0x80 | (cp & 0x3F));
    }
    // the field is full: the selection gives way to one character
    if (chars(c) - (index_of(c, hi) - index_of(c, lo)) + 1 > kEditLimit) return;
    edit_replace(d.font, c, lo, hi, u);
    c.caret = c.anchor = lo + u.size();
    keep_caret_visible(d, c);
    changed(d);
}

RECT close_box(const Dialog& d) {
    int right = static_cast<int>(d.outer.right) - d.frameW - 2;
    int top = static_cast<int>(d.outer.top) + d.frameW + 2;
    return RECT{right - kCloseW, top, right, top + kCloseH};
}

bool in(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

int control_at(const Dialog& d, int x, int y) {
    int cx = x - static_cast<int>(d.client.left), cy = y - static_cast<int>(d.client.top);
    for (size_t k = d.controls.size(); k-- > 0;) {
        const Control& c = d.controls[k];
        if (in(c.r, cx, cy) && usable(c)) return static_cast<int>(k);
    }
    return -1;
}

void mouse(Dialog& d, const host::Event& ev) {
    int x = ev.x, y = ev.y - client_top(d.owner);   // owner's client coordinates
    int k = control_at(d, x, y);
    switch (ev.type) {
    case host::EventType::MouseDown:
        if (ev.button != host::ButtonLeft) return;
        if (d.caption && in(close_box(d), x, y)) {
            d.closePressed = d.closeIn = true;
        } else if (k >= 0) {
            Control& c = d.controls[static_cast<size_t>(k)];
            if (is_edit(c)) {
                set_focus(d, k, false);
                c.caret = c.anchor = caret_at(d, c, x - static_cast<int>(d.client.left));
                d.selecting = true;
                keep_caret_visible(d, c);
            } else if (is_push(c)) {
                d.pressed = k;
                d.pressedIn = true;
                set_focus(d, k, false);
            }
        }
        changed(d);
        return;
    case host::EventType::MouseMove:
        if (d.pressed >= 0) d.pressedIn = k == d.pressed;
        if (d.closePressed) d.closeIn = in(close_box(d), x, y);
        if (d.selecting && d.focus >= 0 && is_edit(d.controls[static_cast<size_t>(d.focus)])) {
            Control& c = d.controls[static_cast<size_t>(d.focus)];
            c.caret = caret_at(d, c, x - static_cast<int>(d.client.left));
            keep_caret_visible(d, c);
        }
        changed(d);
        return;
    case host::EventType::MouseUp:
        if (ev.button != host::ButtonLeft) return;
        d.selecting = false;
        if (d.pressed >= 0) {
            int p = d.pressed;
            d.pressed = -1;
            if (k == p) click(d, d.controls[static_cast<size_t>(p)].id, d.controls[static_cast<size_t>(p)].h);
        }
        if (d.closePressed) {
            d.closePressed = false;
            if (in(close_box(d), x, y)) PostMessageA(d.h, WM_CLOSE, 0, 0);
        }
        changed(d);
        return;
    default:
        return;
    }
}

bool event_filter(const host::Event& ev, HWND top) {
    if (dialogs().empty()) return false;
    Dialog& d = *dialogs().back();
    if (!top || top != d.owner || d.done) return false;
    switch (ev.type) {
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp:
        mouse(d, ev);
        return true;
    case host::EventType::KeyDown: {
        Control* f = d.focus >= 0 ? &d.controls[static_cast<size_t>(d.focus)] : nullptr;
        if (f && is_edit(*f) && edit_key(d, *f, ev)) return true;
        if (ev.vk == VK_TAB) tab(d, (ev.mods & host::ModShift) != 0);
        else if (ev.vk == VK_RETURN) press_default(d);
        else if (ev.vk == VK_ESCAPE) click(d, IDCANCEL, GetDlgItem(d.h, IDCANCEL));
        else if (ev.vk == VK_SPACE && f && is_push(*f)) click(d, f->id, f->h);
        else if (ev.vk == VK_F4 && (ev.mods & host::ModAlt)) PostMessageA(d.h, WM_CLOSE, 0, 0);
        return true;
    }
    case host::EventType::KeyUp:
        return true;
    case host::EventType::Text: {
        Control* f = d.focus >= 0 ? &d.controls[static_cast<size_t>(d.focus)] : nullptr;
        if (f && is_edit(*f) && !(ev.mods & (host::ModCtrl | host::ModAlt))) edit_type(d, *f, ev.codepoint);
        return true;
    }
    case host::EventType::Close:
        // The owner cannot close while the dialog is up; the dialog is asked.
        PostMessageA(d.h, WM_CLOSE, 0, 0);
        if (host::script_finished()) d.closeOwner = true;
        return true;
    default:
        return false;
    }
}

// Painting ---------------------------------------------------------------------
void draw_text_in(Surface& s, const RECT& clip, int x, int y, HFONT f, const std::string& t, uint32_t col) {
    draw_text_utf8(&s, clip, x, y, f, user::title_utf8(t).c_str(), col);
}

RECT moved(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

RECT meet(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// A label: its words wrapped at the control's width, '&' marks taken out.
void paint_static(Surface& s, const Dialog& d, const Control& c, const RECT& r, const RECT& clip) {
    std::string t = user::title_utf8(text_of(c.h));
    if (!(c.style & 0x80 /* SS_NOPREFIX */)) t = menu_plain_text(t, nullptr);
    int lineH = std::max(1, static_cast<int>(font_metrics(d.font).tmHeight));
    int width = static_cast<int>(r.right - r.left);
    int y = static_cast<int>(r.top);
    size_t i = 0;
    while (i < t.size() && y < r.bottom) {
        size_t end = t.find('\n', i);
        std::string para = t.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? t.size() : end + 1;
        while (true) {
            // the longest run of words that fits (at least one word)
            size_t cut = para.size();
            if (extent(d.font, para) > width) {
                size_t sp = para.find(' ');
                size_t best = std::string::npos;
                while (sp != std::string::npos) {
                    if (extent(d.font, para.substr(0, sp)) <= width) best = sp;
                    else break;
                    sp = para.find(' ', sp + 1);
                }
                cut = best == std::string::npos ? (sp == std::string::npos ? para.size() : sp) : best;
            }
            std::string line = para.substr(0, cut);
            int w = extent(d.font, line);
            int x = static_cast<int>(r.left);
            DWORD align = c.style & 0x3;
            if (align == 1) x += (width - w) / 2;
            else if (align == 2) x += width - w;
            draw_text_utf8(&s, meet(clip, r), x, y, d.font, line.c_str(), kText);
            y += lineH;
            if (cut >= para.size()) break;
            para = para.substr(cut + 1);
            if (para.empty() || y >= r.bottom) break;
        }
    }
}

void paint_button(Surface& s, const Dialog& d, const Control& c, int k, const RECT& r, const RECT& clip) {
    bool def = (c.style & kTypeMask) == kDefPush;
    bool down = d.pressed == k && d.pressedIn;
    RECT b = r;
    if (def) {
        look::frame(s, b.left, b.top, b.right, b.bottom, 0x000000);
        b = RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
    }
    fill(s, b.left, b.top, b.right, b.bottom, kFace);
    if (down) look::frame(s, b.left, b.top, b.right, b.bottom, kShadow);
    else raised(s, b.left, b.top, b.right, b.bottom);
    std::string t = menu_plain_text(user::title_utf8(text_of(c.h)), nullptr);
    SIZE ext = text_extent_utf8(d.font, t.c_str());
    int x = static_cast<int>(b.left + b.right - ext.cx) / 2 + (down ? 1 : 0);
    int y = static_cast<int>(b.top + b.bottom - ext.cy) / 2 + (down ? 1 : 0);
    user::Window* w = win(c.h);
    draw_text_utf8(&s, meet(clip, b), x, y, d.font, t.c_str(), w && w->enabled ? kText : kGrey);
    if (d.focus == k) {   // the dotted focus rectangle
        int x0 = b.left + 3, y0 = b.top + 3, x1 = b.right - 4, y1 = b.bottom - 4;
        for (int px = x0; px <= x1; px += 2) { fill(s, px, y0, px + 1, y0 + 1, kText); fill(s, px, y1, px + 1, y1 + 1, kText); }
        for (int py = y0; py <= y1; py += 2) { fill(s, x0, py, x0 + 1, py + 1, kText); fill(s, x1, py, x1 + 1, py + 1, kText); }
    }
}

void paint_edit(Surface& s, const Dialog& d, Control& c, int k, const RECT& r, const RECT& clip) {
    sync(d.font, c);
    fill(s, r.left, r.top, r.right, r.bottom, kWindow);
    if (c.style & WS_BORDER) sunken(s, r.left, r.top, r.right, r.bottom);
    RECT in{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    RECT cl = meet(clip, in);
    int lineH = std::max(1, static_cast<int>(font_metrics(d.font).tmHeight));
    int x0 = static_cast<int>(in.left) + 2 - c.scroll;
    int y = static_cast<int>(in.top) + std::max(0, static_cast<int>(in.bottom - in.top) - lineH) / 2;
    // Only the characters in sight are drawn (with a margin for glyphs that
    // reach beyond their cells), each where it stands in the whole line.
    const int margin = 2 * lineH;
    auto first = std::lower_bound(c.px.begin(), c.px.end(), static_cast<int>(cl.left) - x0 - margin);
    auto last = std::upper_bound(c.px.begin(), c.px.end(), static_cast<int>(cl.right) - x0 + margin);
    size_t a = static_cast<size_t>(first - c.px.begin()), b = static_cast<size_t>(last - c.px.begin());
    if (a > 0) --a;
    if (b >= c.at.size()) b = c.at.size() - 1;
    if (b < a) b = a;
    std::string raw = c.seen.substr(c.at[a], c.at[b] - c.at[a]);
    std::string t = c.utf8 ? raw : shown(raw);
    const int tx = x0 + c.px[a];
    bool focused = d.focus == k;
    size_t lo = std::min(c.caret, c.anchor), hi = std::max(c.caret, c.anchor);
    if (focused && lo != hi) {
        int sx = x0 + x_of(c, lo), ex = x0 + x_of(c, hi);
        RECT sel = meet(cl, RECT{sx, y, ex, y + lineH});
        fill(s, sel.left, sel.top, sel.right, sel.bottom, kHilite);
        // the characters before the selection, then the whole line in the
        // selection and after it
        size_t pl = std::min(std::max(index_of(c, lo), a), b);
        std::string pre = c.seen.substr(c.at[a], c.at[pl] - c.at[a]);
        draw_text_utf8(&s, cl, tx, y, d.font, (c.utf8 ? pre : shown(pre)).c_str(), kText);
        draw_text_utf8(&s, sel, tx, y, d.font, t.c_str(), kHiliteText);
        RECT after = meet(cl, RECT{ex, cl.top, cl.right, cl.bottom});
        draw_text_utf8(&s, after, tx, y, d.font, t.c_str(), kText);
    } else {
        draw_text_utf8(&s, cl, tx, y, d.font, t.c_str(), kText);
    }
    if (focused) {   // the caret
        int cx = x0 + x_of(c, c.caret);
        RECT caret = meet(cl, RECT{cx, y, cx + 1, y + lineH});
        fill(s, caret.left, caret.top, caret.right, caret.bottom, kText);
    }
}

void paint_dialog(Surface& s, Dialog& d, int clientTop) {
    RECT all{0, 0, s.w, s.h};
    RECT o = moved(d.outer, 0, clientTop);
    fill(s, o.left, o.top, o.right, o.bottom, kFace);
    raised(s, o.left, o.top, o.right, o.bottom);
    if (d.caption) {
        RECT cap{o.left + d.frameW, o.top + d.frameW, o.right - d.frameW, o.top + d.frameW + kCaptionH};
        fill(s, cap.left, cap.top, cap.right, cap.bottom, kHilite);
        HFONT cf = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        int th = font_metrics(cf).tmHeight;
        RECT tc = meet(all, RECT{cap.left, cap.top, cap.right - kCloseW - 4, cap.bottom});
        draw_text_in(s, tc, cap.left + 4, cap.top + (kCaptionH - th) / 2, cf, text_of(d.h), kHiliteText);
        RECT cb = moved(close_box(d), 0, clientTop);
        bool down = d.closePressed && d.closeIn;
        fill(s, cb.left, cb.top, cb.right, cb.bottom, kFace);
        if (down) look::frame(s, cb.left, cb.top, cb.right, cb.bottom, kShadow);
        else raised(s, cb.left, cb.top, cb.right, cb.bottom);
        int cx = (cb.left + cb.right) / 2 - 4 + (down ? 1 : 0), cy = (cb.top + cb.bottom) / 2 - 4 + (down ? 1 : 0);
        for (int k = 0; k < 8; ++k) {   // the cross
            fill(s, cx + k, cy + k, cx + k + 2, cy + k + 1, kText);
            fill(s, cx + 7 - k, cy + k, cx + 9 - k, cy + k + 1, kText);
        }
    }
    RECT cl = meet(all, moved(d.client, 0, clientTop));
    for (size_t k = 0; k < d.controls.size(); ++k) {
        Control& c = d.controls[k];
        user::Window* w = win(c.h);
        if (!w || !w->visible) continue;
        RECT r = moved(c.r, d.client.left, d.client.top + clientTop);
        RECT clip = meet(cl, r);
        if (clip.right <= clip.left || clip.bottom <= clip.top) continue;
        if (is_edit(c)) paint_edit(s, d, c, static_cast<int>(k), r, clip);
        else if (is_push(c)) paint_button(s, d, c, static_cast<int>(k), r, clip);
        else if (c.cls == "STATIC") paint_static(s, d, c, r, clip);
        else {   // other buttons and controls: their text on the face
            std::string t = menu_plain_text(user::title_utf8(text_of(c.h)), nullptr);
            draw_text_utf8(&s, clip, r.left + 2, r.top, d.font, t.c_str(), kText);
        }
    }
}

void painter(HWND top, Surface& frame, int clientTop) {
    for (Dialog* d : dialogs())
        if (d->owner == top && win(d->h)) paint_dialog(frame, *d, clientTop);
}

void destroyed(HWND hwnd) {
    for (Dialog* d : dialogs()) {
        if (d->owner == hwnd || d->h == hwnd) {
            if (!d->done) d->result = -1;
            d->done = true;
        }
    }
}

// The dialog window's procedure: everything goes to the dialog procedure
// first; WM_CLOSE that it leaves alone chooses IDCANCEL.
LRESULT CALLBACK dialog_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Dialog* d = dialog_of(hwnd);
    if (d && d->proc && msg != WM_NCCREATE && msg != WM_NCDESTROY) {
        INT_PTR r = d->proc(hwnd, msg, wParam, lParam);
        if (r) return r;
        d = dialog_of(hwnd);
    }
    if (msg == WM_CLOSE) {
        if (d && !d->done) click(*d, IDCANCEL, GetDlgItem(hwnd, IDCANCEL));
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    add_frame_painter(painter);
    add_event_filter(event_filter);
    add_destroy_hook(destroyed);
    WNDCLASSA wc{};
    wc.lpfnWndProc = dialog_window_proc;
    wc.lpszClassName = "#32770";
    RegisterClassA(&wc);
}

// The dialog fonts belong to the layer, like the system's own: made once per
// face and size, kept for the process, and not among the program's objects.
HFONT dialog_font(const LOGFONTA& lf) {
    struct Made {
        LOGFONTA lf;
        std::unique_ptr<gdi::Font> font;
    };
    static std::vector<Made>* made = new std::vector<Made>;   // never freed: they live as long as text can be drawn
    for (const Made& m : *made)
        if (std::memcmp(&m.lf, &lf, sizeof lf) == 0) return reinterpret_cast<HFONT>(m.font.get());
    auto f = std::make_unique<gdi::Font>();
    f->lf = lf;
    f->stock = true;
    HFONT h = static_cast<HFONT>(gdi::add_object(f.get()));
    made->push_back(Made{lf, std::move(f)});
    return h;
}

int scale(int v, int base, int div) { return static_cast<int>((static_cast<long long>(v) * base + (v >= 0 ? div / 2 : -div / 2)) / div); }

}  // namespace

}  // namespace layer

using namespace layer;

extern "C" {

INT_PTR WINAPI DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                               LPARAM dwInitParam) {
    const ResourceEntry* e = find_resource(hInstance, 5, lpTemplateName);
    resfmt::Dialog t;
    if (!e || !resfmt::decode(e->data, e->size, t)) return -1;
    user::Window* ow = user::window(hWndParent);
    user::Window* top = ow ? user::top_level(ow) : nullptr;
    if (!top) return -1;   // a dialog needs an owner to lie over
    install();

    auto d = std::make_unique<Dialog>();
    d->owner = top->handle;
    d->proc = lpDialogFunc;
    d->style = t.style;
    // The font: its size in points at 96 pixels per inch.
    LOGFONTA lf{};
    lf.lfHeight = -scale(t.pointsize > 0 ? t.pointsize : 8, 96, 72);
    lf.lfWeight = t.weight > 0 ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(t.charset);
    std::string face = t.face.empty() ? "MS Sans Serif" : t.face;
    std::copy_n(face.c_str(), std::min<size_t>(face.size() + 1, LF_FACESIZE - 1), lf.lfFaceName);
    d->font = dialog_font(lf);
    SIZE az = text_extent_utf8(d->font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int baseX = std::max(1, static_cast<int>((az.cx / 26 + 1) / 2));
    int baseY = std::max(1, static_cast<int>(font_metrics(d->font).tmHeight));

    d->caption = (t.style & WS_CAPTION) == WS_CAPTION;
    d->frameW = (t.style & (WS_CAPTION | WS_DLGFRAME | 0x80 /* DS_MODALFRAME */ | WS_THICKFRAME)) ? 3
              : (t.style & WS_BORDER) ? 1 : 0;
    int cw = scale(t.cx, baseX, 4), ch = scale(t.cy, baseY, 8);
    int x = scale(t.x, baseX, 4), y = scale(t.y, baseY, 8);
    int capH = d->caption ? kCaptionH + 1 : 0;
    d->outer = RECT{x, y, x + cw + 2 * d->frameW, y + ch + 2 * d->frameW + capH};
    d->client = RECT{x + d->frameW, y + d->frameW + capH, x + d->frameW + cw, y + d->frameW + capH + ch};

    HWND h = CreateWindowExA(t.exstyle, "#32770", t.caption.c_str(), t.style & ~static_cast<DWORD>(WS_VISIBLE), d->outer.left,
                             d->outer.top, d->outer.right - d->outer.left, d->outer.bottom - d->outer.top,
                             top->handle, nullptr, hInstance, nullptr);
    if (!h) return -1;
    d->h = h;
    Dialog* dp = d.get();
    dialogs().push_back(d.release());
    for (const resfmt::DialogControl& tc : t.controls) {
        Control c;
        c.cls = tc.cls;
        c.id = tc.id;
        c.style = tc.style;
        c.r = RECT{scale(tc.x, baseX, 4), scale(tc.y, baseY, 8), scale(tc.x + tc.cx, baseX, 4), scale(tc.y + tc.cy, baseY, 8)};
        std::string text = tc.text;
        c.h = CreateWindowExA(tc.exstyle, tc.cls.c_str(), text.c_str(), tc.style | WS_CHILD, c.r.left, c.r.top,
                              c.r.right - c.r.left, c.r.bottom - c.r.top, h, reinterpret_cast<HMENU>(static_cast<intptr_t>(tc.id)),
                              hInstance, nullptr);
        if (!c.h) continue;
        if (tc.style & WS_VISIBLE) ShowWindow(c.h, SW_SHOWNA);
        c.seen = text_of(c.h);
        if (user::Window* w = win(c.h)) c.version = w->textVersion;
        dp->controls.push_back(c);
    }

    HWND owner = top->handle;
    EnableWindow(owner, FALSE);
    HWND first = nullptr;
    int firstK = -1;
    for (size_t k = 0; k < dp->controls.size(); ++k)
        if ((dp->controls[k].style & WS_TABSTOP) && usable(dp->controls[k])) { first = dp->controls[k].h; firstK = static_cast<int>(k); break; }
    if (lpDialogFunc && lpDialogFunc(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), dwInitParam) && firstK >= 0 &&
        !dp->done)
        set_focus(*dp, firstK, true);
    changed(*dp);
    if (!dp->done) run_modal_loop(&dp->done);

    INT_PTR result = dp->result;
    bool closeOwner = dp->closeOwner;
    if (user::window(owner)) EnableWindow(owner, TRUE);
    auto& v = dialogs();
    v.erase(std::remove(v.begin(), v.end(), dp), v.end());
    if (user::window(h)) DestroyWindow(h);
    delete dp;
    if (user::window(owner)) {
        window_frame_changed(owner);
        if (closeOwner) PostMessageA(owner, WM_CLOSE, 0, 0);
    }
    return result;
}

BOOL WINAPI EndDialog(HWND hDlg, INT_PTR nResult) {
    Dialog* d = dialog_of(hDlg);
    if (!d) return FALSE;
    if (!d->done) d->result = nResult;
    d->done = true;
    if (user::window(d->owner)) window_frame_changed(d->owner);
    return TRUE;
}

}  // extern "C"
