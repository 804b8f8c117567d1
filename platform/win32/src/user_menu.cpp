// user_menu.cpp - menus: LoadMenuA from the linked templates, the menu bar
// of a top-level window and its pop-ups, worked by mouse and keyboard.
//
// A window with a menu shows a strip above its client area with the titles
// of the bar.  A title opens its pop-up when clicked (or is itself a command);
// while a pop-up is open, moving over another title opens that one's instead
// and moving over an item selects it (an item with a pop-up of its own opens
// it beside).  F10 or Alt alone selects the bar, Alt with a letter opens the
// title with that mnemonic; then the arrows move, Enter chooses, Esc goes
// back a level, and a typed character chooses the item whose '&'-marked
// letter it is (compared without regard to case, Cyrillic included).
// Choosing an item posts WM_COMMAND (wParam: the item's id, lParam 0).
//
// The strip and the pop-ups are painted on the window's composed picture
// only (a frame painter), so closing a pop-up leaves the client's pixels
// exactly as they were.  While a menu is open it takes all mouse and key input
// of its window.
#include "user_menu.h"

#include <algorithm>
#include <set>

#include "layer.h"
#include "res_format.h"
#include "user_draw.h"
#include "user_internal.h"

namespace layer {

namespace {

// Builds menu trees from decoded templates and keeps one shared tracking state that the event
// filter, the Alt/F10 handler and the frame painter all read. A menu handle is the address of a
// tree node and counts as valid while that node is in the live set. The filter hands events to the
// mouse, key or text code, which changes the state and asks for a redraw; the painter then draws
// the strip and the open pop-ups from it. install_menu_hooks connects all this to the windows.
// Open pop-ups hold plain pointers into a tree, so tracking must end before that tree is freed.
struct MenuObj;

// One entry of a bar or pop-up. build sets sub for ItemPopup entries alone; the pointed-to menu is
// registered in the live set and is freed along with its parent.
struct Item {
    uint32_t kind = resfmt::ItemCommand;
    UINT flags = 0;            // MF_GRAYED, MF_DISABLED, MF_CHECKED
    int id = 0;
    std::string text;          // as stored, with its '&'
    MenuObj* sub = nullptr;    // pop-up items
};

struct MenuObj {
    std::vector<Item> items;
};

// Every menu made and not destroyed; what is left goes with the process.
struct MenuStore {
    // Holds pop-ups beside the menus that contain them, not just the roots.
    std::set<MenuObj*> menus;
    ~MenuStore();
};

// The store is a local static, so it exists from the first use on, whichever source asks first.
std::set<MenuObj*>& live_menus() {
    static MenuStore s;
    return s.menus;
}

// Compares the address with the live set without following it, so null, a stale handle or an
// arbitrary number gives nullptr instead of a bad read.
MenuObj* menu_obj(HMENU h) {
    MenuObj* m = reinterpret_cast<MenuObj*>(h);
    return live_menus().count(m) ? m : nullptr;
}

// Copies the decoded items into a new tree, calling itself for nested pop-ups. Each level
// registers itself, which is what lets destroy and the store find it later.
MenuObj* build(const std::vector<resfmt::MenuItem>& src) {
    MenuObj* m = new MenuObj;
    live_menus().insert(m);
    for (const resfmt::MenuItem& s : src) {
        Item it;
        it.kind = s.kind;
        // Other template bits are dropped here, so later code can rely on flags holding just these
        // three.
        it.flags = s.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        it.id = s.id;
        it.text = s.text;
        if (s.kind == resfmt::ItemPopup) it.sub = build(s.items);
        m->items.push_back(it);
    }
    return m;
}

// Frees a tree from the top down. The node leaves the live set before its children are visited, so
// its handle stops being valid at once; a null or already freed pointer is ignored.
void destroy(MenuObj* m) {
    if (!m || !live_menus().count(m)) return;
    live_menus().erase(m);
    for (Item& it : m->items) destroy(it.sub);
    delete m;
}

// Deletes without recursion: every pop-up is in the set itself, so going down through sub as well
// would free it twice.
MenuStore::~MenuStore() {
    for (MenuObj* m : menus) delete m;
}

// Either flag blocks an item. A blocked item can still be highlighted, because selectable rules
// out separators alone; the activating code tests both.
bool enabled(const Item& it) { return !(it.flags & (MF_GRAYED | MF_DISABLED)); }
bool selectable(const Item& it) { return it.kind != resfmt::ItemSeparator; }

// Looks and sizes ------------------------------------------------------------
using namespace look;

HFONT menu_font() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
// Falls back to 13 pixels when the metrics give no usable height, so that rows never collapse to
// their padding.
int font_height() {
    int h = font_metrics(menu_font()).tmHeight;
    return h > 0 ? h : 13;
}
// With a font height of 13 the strip is 19 pixels high and an item row 18.
int bar_height() { return font_height() + 6; }
int item_height() { return font_height() + 5; }
// The left padding of an item also holds its check mark and the right padding its pop-up arrow, so
// shrinking either makes them run into the label.
const int kSepHeight = 8, kBorder = 3, kLeftPad = 20, kRightPad = 20, kTitlePad = 7;

// The text with its mnemonic underlined; a tab splits off a right-aligned part.
void draw_label(Surface& s, const RECT& clip, int x, int y, int right, const std::string& text, uint32_t color) {
    std::string left = text, accel;
    size_t tab = text.find('\t');
    if (tab != std::string::npos) { left = text.substr(0, tab); accel = text.substr(tab + 1); }
    int mn = -1;
    std::string plain = menu_plain_text(left, &mn);
    draw_text_utf8(&s, clip, x, y, menu_font(), plain.c_str(), color);
    if (mn >= 0) {
        size_t len = 0;
        // The mnemonic is a byte offset, so the length of its UTF-8 sequence is needed to measure
        // the whole character and not its first byte.
        utf8_at(plain, static_cast<size_t>(mn), &len);
        int ux = x + text_extent_utf8(menu_font(), plain.substr(0, static_cast<size_t>(mn)).c_str()).cx;
        int uw = text_extent_utf8(menu_font(), plain.substr(static_cast<size_t>(mn), len).c_str()).cx;
        TEXTMETRICA tm = font_metrics(menu_font());
        int uy = y + (tm.tmAscent > 0 ? tm.tmAscent + 1 : font_height() - 2);
        RECT r{std::max(clip.left, static_cast<LONG>(ux)), static_cast<LONG>(uy),
               std::min(clip.right, static_cast<LONG>(ux + uw)), static_cast<LONG>(uy + 1)};
        // fill clips to the surface but not to the label's rectangle. The sides were narrowed
        // above; an underline outside the clip vertically is left out altogether.
        if (r.top >= clip.top && r.bottom <= clip.bottom) fill(s, r.left, r.top, r.right, r.bottom, color);
    }
    if (!accel.empty()) {
        std::string a = menu_plain_text(accel, nullptr);
        int w = text_extent_utf8(menu_font(), a.c_str()).cx;
        draw_text_utf8(&s, clip, right - w, y, menu_font(), a.c_str(), color);
    }
}

// Measures what draw_label draws, with a gap of at least 24 pixels before the right-aligned part.
// substr(0, npos) takes the whole text when there is no tab.
int label_width(const std::string& text) {
    size_t tab = text.find('\t');
    int w = text_extent_utf8(menu_font(), menu_plain_text(text.substr(0, tab), nullptr).c_str()).cx;
    if (tab != std::string::npos)
        w += 24 + text_extent_utf8(menu_font(), menu_plain_text(text.substr(tab + 1), nullptr).c_str()).cx;
    return w;
}

// Layout ---------------------------------------------------------------------
struct Popup {
    MenuObj* menu = nullptr;
    RECT rect{0, 0, 0, 0};           // frame coordinates, border included
    std::vector<RECT> items;         // one per item
    int sel = -1;
};

// Places the titles from left to right without gaps, starting at x = 2. Labels 20 and 30 pixels
// wide give the spans 2..36 and 36..80, right side exclusive. Painting, hit testing and path
// lookup all call this, so they agree on the positions.
std::vector<RECT> bar_titles(MenuObj* m) {
    std::vector<RECT> r;
    int x = 2;
    for (const Item& it : m->items) {
        int w = label_width(it.text) + 2 * kTitlePad;
        r.push_back(RECT{x, 1, x + w, bar_height() - 1});
        x += w;
    }
    return r;
}

// Lays a pop-up out with its top-left corner at (x, y), moved to stay inside
// a frame of w x h where it can.  `altX` is where its right edge goes when it
// does not fit on the right (beside a parent pop-up).
Popup layout_popup(MenuObj* m, int x, int y, int altX, int w, int h) {
    Popup p;
    p.menu = m;
    // The rows are at least 60 pixels wide, borders not counted; separators add height but no
    // width.
    int width = 60, height = 2 * kBorder;
    for (const Item& it : m->items) {
        if (it.kind != resfmt::ItemSeparator) width = std::max(width, label_width(it.text) + kLeftPad + kRightPad);
        height += it.kind == resfmt::ItemSeparator ? kSepHeight : item_height();
    }
    width += 2 * kBorder;
    // A negative altX slides the pop-up left until it fits: x = 180 and width 100 in a frame of
    // 240 gives 140. Otherwise its right edge goes to altX. Neither goes below 0, so a pop-up
    // wider than the frame is cut off on the right.
    if (x + width > w) x = std::max(0, altX >= 0 ? altX - width : w - width);
    if (y + height > h) y = std::max(0, h - height);
    p.rect = RECT{x, y, x + width, y + height};
    int iy = y + kBorder;
    for (const Item& it : m->items) {
        int ih = it.kind == resfmt::ItemSeparator ? kSepHeight : item_height();
        p.items.push_back(RECT{x + kBorder, iy, x + width - kBorder, iy + ih});
        iy += ih;
    }
    return p;
}

// Right and bottom are exclusive, so a point on the line between two adjacent items belongs to one
// of them.
bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The menu state: at most one window has an active menu at a time.
struct Track {
    HWND top = nullptr;
    int title = -1;             // selected title of the bar
    std::vector<Popup> open;    // open pop-ups, the bar's first
    bool mouse = false;         // opened by the mouse: hovering switches titles
    int pressedTitle = -1;      // a command title pressed and not yet released
};

Track& track() {
    static Track t;
    return t;
}

bool altAlone = false;          // Alt went down and nothing else since

// Gives nullptr for children as well as for dead handles, since a menu bar belongs to a top-level
// window.
user::Window* top_window(HWND top) {
    user::Window* w = user::window(top);
    return (w && !w->parent) ? w : nullptr;
}

MenuObj* bar_of(HWND top) {
    return menu_obj(window_menu(top));
}

// Before the first picture has been composed the frame is empty; the size is then estimated from
// the client area plus the strip, so that a layout still has bounds to fit into.
void frame_size(HWND top, int& w, int& h) {
    user::Window* win = top_window(top);
    w = win ? (win->frame.w > 0 ? win->frame.w : win->clientW) : 0;
    h = win ? (win->frame.h > 0 ? win->frame.h : win->clientH + bar_height()) : 0;
}

void changed() {
    if (track().top) window_frame_changed(track().top);
}

// Resets the state before reporting the change, so a repaint finds no active menu. The window is
// copied first because the reset clears it.
void close_all() {
    Track& t = track();
    HWND top = t.top;
    t = Track();
    if (top) window_frame_changed(top);
}

// Selects bar title i and, with `drop`, opens its pop-up.
void open_title(HWND top, int i, bool selectFirst, bool byMouse, bool drop = true) {
    MenuObj* bar = bar_of(top);
    if (!bar || i < 0 || i >= static_cast<int>(bar->items.size())) return;
    Track& t = track();
    // The reference t stays good across this call, because close_all assigns to the same static
    // object.
    if (t.top && t.top != top) close_all();
    t.top = top;
    t.title = i;
    t.open.clear();
    // Once set, mouse mode survives later keyboard moves. Code that starts a menu from the
    // keyboard clears the flag before calling.
    t.mouse = t.mouse || byMouse;
    const Item& it = bar->items[static_cast<size_t>(i)];
    if (drop && it.sub && enabled(it)) {
        std::vector<RECT> titles = bar_titles(bar);
        int w, h;
        frame_size(top, w, h);
        Popup p = layout_popup(it.sub, titles[static_cast<size_t>(i)].left, bar_height(), -1, w, h);
        if (selectFirst) {
            for (size_t k = 0; k < it.sub->items.size(); ++k)
                if (selectable(it.sub->items[k])) { p.sel = static_cast<int>(k); break; }
        }
        t.open.push_back(p);
    }
    changed();
}

// Opens the pop-up of the selected item of the last open pop-up.
void open_sub(bool selectFirst) {
    Track& t = track();
    if (t.open.empty()) return;
    Popup& last = t.open.back();
    if (last.sel < 0) return;
    const Item& it = last.menu->items[static_cast<size_t>(last.sel)];
    if (!it.sub || !enabled(it)) return;
    const RECT& ir = last.items[static_cast<size_t>(last.sel)];
    int w, h;
    frame_size(t.top, w, h);
    // Overlaps the parent by 3 pixels on either side. Starting one border above the parent's row
    // puts the first new row level with it.
    Popup p = layout_popup(it.sub, last.rect.right - 3, ir.top - kBorder, last.rect.left + 3, w, h);
    if (selectFirst) {
        for (size_t k = 0; k < it.sub->items.size(); ++k)
            if (selectable(it.sub->items[k])) { p.sel = static_cast<int>(k); break; }
    }
    // This can move the vector's storage, so `last` and `ir` must not be used after it.
    t.open.push_back(p);
    changed();
}

// Closes the menu before posting, so it is gone by the time the command is handled. The id is cut
// to 16 bits: 65537 arrives as 1, and -1 as 65535.
void choose(int id) {
    HWND top = track().top;
    close_all();
    if (top) PostMessageA(top, WM_COMMAND, static_cast<WPARAM>(static_cast<unsigned>(id) & 0xffffu), 0);
}

// Enter, a mnemonic or a click on item `k` of the last pop-up.
void activate_item(size_t k) {
    Track& t = track();
    if (t.open.empty()) return;
    Popup& last = t.open.back();
    const Item& it = last.menu->items[k];
    if (!selectable(it) || !enabled(it)) return;
    last.sel = static_cast<int>(k);
    if (it.sub) {
        open_sub(true);
    } else {
        choose(it.id);
    }
}

// Keyboard counterpart of a click on a title: opens its pop-up with the first item selected, or
// runs it as a command.
void activate_title(HWND top, int i) {
    MenuObj* bar = bar_of(top);
    if (!bar || i < 0 || i >= static_cast<int>(bar->items.size())) return;
    const Item& it = bar->items[static_cast<size_t>(i)];
    if (!enabled(it)) return;
    if (it.sub) {
        open_title(top, i, true, false);
    } else {
        // choose takes its window from the tracking state, which may still be inactive when a
        // command title is reached by Alt and a letter.
        track().top = top;
        choose(it.id);
    }
}

// The item of `items` whose mnemonic is `cp`, or -1.
int mnemonic_index(const std::vector<Item>& items, uint32_t cp) {
    cp = fold_case(cp);
    for (size_t k = 0; k < items.size(); ++k) {
        int mn = -1;
        std::string plain = menu_plain_text(items[k].text, &mn);
        if (mn >= 0 && fold_case(utf8_at(plain, static_cast<size_t>(mn))) == cp) return static_cast<int>(k);
    }
    return -1;
}

// Steps in direction dir, wraps at the ends and skips separators. With three items, going up from
// 0 gives (0 - 1 + 3) % 3 = 2. With no selection, down starts at the first item and up at the
// last. The loop is bounded by n, so a menu of nothing but separators keeps its selection.
void move_sel(Popup& p, int dir) {
    int n = static_cast<int>(p.menu->items.size());
    if (n == 0) return;
    int k = p.sel;
    for (int step = 0; step < n; ++step) {
        k = k < 0 ? (dir > 0 ? 0 : n - 1) : (k + dir + n) % n;
        if (selectable(p.menu->items[static_cast<size_t>(k)])) { p.sel = k; return; }
    }
}

void key(const host::Event& ev) {
    Track& t = track();
    HWND top = t.top;
    MenuObj* bar = bar_of(top);
    // The menu may have been taken away while it was being tracked.
    if (!bar) { close_all(); return; }
    int titles = static_cast<int>(bar->items.size());
    switch (ev.vk) {
    case VK_MENU: case VK_F10:
        close_all();
        return;
    case VK_ESCAPE:
        // Closing the bar's own pop-up leaves its title selected, as after F10:
        // hovering opens nothing, and a click on any title opens that menu.
        if (!t.open.empty()) {
            t.open.pop_back();
            if (t.open.empty()) t.mouse = false;
        } else {
            close_all();
        }
        changed();
        return;
    case VK_LEFT: {
        // Inside a nested pop-up, Left goes back one level; from the bar's own pop-up it moves to
        // the previous title.
        if (t.open.size() > 1) { t.open.pop_back(); changed(); return; }
        // Whether a pop-up was open decides whether the next title drops its own, so moving along
        // a bare bar keeps it bare.
        bool drop = !t.open.empty();
        if (titles) open_title(top, (t.title - 1 + titles) % titles, true, false, drop);
        return;
    }
    case VK_RIGHT: {
        if (!t.open.empty()) {
            Popup& last = t.open.back();
            // Returns even if the pop-up item is greyed and open_sub refuses it, so Right on such
            // an item does not jump to another title.
            if (last.sel >= 0 && last.menu->items[static_cast<size_t>(last.sel)].sub) { open_sub(true); return; }
        }
        bool drop = !t.open.empty();
        if (titles) open_title(top, (t.title + 1) % titles, true, false, drop);
        return;
    }
    case VK_DOWN: case VK_UP:
        // Up and Down both drop the pop-up of the selected title.
        if (t.open.empty()) { open_title(top, t.title, true, false); return; }
        move_sel(t.open.back(), ev.vk == VK_DOWN ? 1 : -1);
        changed();
        return;
    case VK_RETURN:
        if (t.open.empty()) activate_title(top, t.title);
        else if (t.open.back().sel >= 0) activate_item(static_cast<size_t>(t.open.back().sel));
        return;
    default:
        // Alt held with a letter or digit: that letter as a mnemonic.
        if ((ev.mods & host::ModAlt) && ((ev.vk >= 'A' && ev.vk <= 'Z') || (ev.vk >= '0' && ev.vk <= '9'))) {
            uint32_t cp = static_cast<uint32_t>(ev.vk);
            if (t.open.empty()) {
                int k = mnemonic_index(bar->items, cp);
                if (k >= 0) activate_title(top, k);
            } else {
                int k = mnemonic_index(t.open.back().menu->items, cp);
                if (k >= 0) activate_item(static_cast<size_t>(k));
            }
        }
        return;
    }
}

// A typed character is matched against the innermost open pop-up, or against the bar when none is
// open; no match leaves the menu as it is.
void text(uint32_t cp) {
    Track& t = track();
    MenuObj* bar = bar_of(t.top);
    if (!bar) return;
    if (t.open.empty()) {
        int k = mnemonic_index(bar->items, cp);
        if (k >= 0) activate_title(t.top, k);
    } else {
        int k = mnemonic_index(t.open.back().menu->items, cp);
        if (k >= 0) activate_item(static_cast<size_t>(k));
    }
}

// The full height of the strip counts, not just the title's rectangle, so the topmost row of
// pixels hits a title too.
int title_at(HWND top, int x, int y) {
    MenuObj* bar = bar_of(top);
    if (!bar || y < 0 || y >= client_top(top)) return -1;
    std::vector<RECT> r = bar_titles(bar);
    for (size_t i = 0; i < r.size(); ++i)
        if (x >= r[i].left && x < r[i].right) return static_cast<int>(i);
    return -1;
}

// Which open pop-up and item lie under (x, y): the last pop-up first.
bool popup_at(int x, int y, size_t& level, int& item) {
    Track& t = track();
    // Counts an unsigned index down to 0. Nested pop-ups overlap their parents and are drawn
    // later, so the innermost one must be tried first.
    for (size_t k = t.open.size(); k-- > 0;) {
        const Popup& p = t.open[k];
        if (!inside(p.rect, x, y)) continue;
        level = k;
        item = -1;
        for (size_t i = 0; i < p.items.size(); ++i)
            if (inside(p.items[i], x, y) && selectable(p.menu->items[i])) item = static_cast<int>(i);
        return true;
    }
    return false;
}

// Handles moves, presses and releases that the filter has given to the menu. Positions are
// compared directly with frame coordinates, where y = 0 is the top of the strip.
void mouse(const host::Event& ev, HWND top) {
    Track& t = track();
    int x = ev.x, y = ev.y;
    int title = title_at(top, x, y);
    size_t level = 0;
    int item = -1;
    bool inPopup = t.top == top && popup_at(x, y, level, item);
    bool active = t.top == top;

    if (ev.type == host::EventType::MouseMove) {
        if (!active) return;
        if (inPopup) {
            while (t.open.size() > level + 1) t.open.pop_back();
            Popup& p = t.open[level];
            if (p.sel != item) {
                p.sel = item;
                // Opening the pop-up can move the storage that p refers to, so p is not touched
                // again afterwards.
                if (item >= 0 && p.menu->items[static_cast<size_t>(item)].sub) open_sub(false);
                changed();
            }
        } else if (title >= 0 && title != t.title && (t.mouse || !t.open.empty())) {
            open_title(top, title, false, true);
            if (t.pressedTitle >= 0) t.pressedTitle = title;
        }
        return;
    }
    // The right and middle buttons choose nothing; pressing one outside the titles and pop-ups
    // closes the menu.
    if (ev.button != host::ButtonLeft) {
        if (ev.type == host::EventType::MouseDown && active && !inPopup && title < 0) close_all();
        return;
    }
    if (ev.type == host::EventType::MouseDown) {
        if (title >= 0) {
            MenuObj* bar = bar_of(top);
            const Item& it = bar->items[static_cast<size_t>(title)];
            // A second press on the title of an open pop-up closes it instead of opening it again.
            if (active && t.title == title && !t.open.empty()) { close_all(); return; }
            if (!enabled(it)) { close_all(); return; }
            t.mouse = true;
            open_title(top, title, false, true);
            // Set after open_title, which may reset the whole state when another window's menu was
            // active. Titles with a pop-up have already acted on the press and record -1.
            track().pressedTitle = it.sub ? -1 : title;
        } else if (!inPopup && active) {
            close_all();
        }
        return;
    }
    // Button up.
    if (!active) return;
    // Releasing on an item activates it, so both a separate click and press, drag and release
    // work. Releasing on the title just opened reaches neither branch, and the pop-up stays.
    if (inPopup && item >= 0) {
        while (t.open.size() > level + 1) t.open.pop_back();
        activate_item(static_cast<size_t>(item));
        return;
    }
    // A command title acts on release, with the pointer over the recorded title. The record is
    // cleared first, so one press gives at most one command.
    if (t.pressedTitle >= 0) {
        int pressed = t.pressedTitle;
        t.pressedTitle = -1;
        MenuObj* bar = bar_of(top);
        if (title == pressed && bar) choose(bar->items[static_cast<size_t>(pressed)].id);
        else if (t.open.empty()) close_all();
    }
}

// Hooks ----------------------------------------------------------------------
int bar_height_hook(HWND top) { return bar_of(top) ? bar_height() : 0; }

// A menu handle given for the window wins over the class's. If that handle is not live the result
// is no menu; the class menu is not tried instead.
HMENU class_menu_hook(HWND, HINSTANCE instance, HMENU menu, LPCSTR classMenu) {
    if (menu) return menu_obj(menu) ? menu : nullptr;
    return classMenu ? LoadMenuA(instance, classMenu) : nullptr;
}

// Draws the strip for any window with a menu, and highlights and pop-ups just for the one being
// tracked. clientTop is the strip's height; zero or less means that there is no strip to draw.
void paint(HWND top, Surface& frame, int clientTop) {
    MenuObj* bar = bar_of(top);
    if (!bar || clientTop <= 0) return;
    Track& t = track();
    bool mine = t.top == top;
    RECT clip{0, 0, frame.w, std::min(clientTop, frame.h)};
    fill(frame, 0, 0, frame.w, clientTop, kFace);
    fill(frame, 0, clientTop - 1, frame.w, clientTop, kShadow);
    std::vector<RECT> titles = bar_titles(bar);
    // Centres the text: a strip of 19 and a font of 13 put it at y = 3.
    int ty = (clientTop - font_height()) / 2;
    for (size_t i = 0; i < titles.size(); ++i) {
        const Item& it = bar->items[i];
        const RECT& r = titles[i];
        bool hot = mine && t.title == static_cast<int>(i);
        if (hot) fill(frame, r.left, r.top, r.right, r.bottom, kHilite);
        RECT c{std::max(clip.left, r.left), clip.top, std::min(clip.right, r.right), clip.bottom};
        draw_label(frame, c, r.left + kTitlePad, ty, r.right, it.text,
                   !enabled(it) ? kGrey : hot ? kHiliteText : kText);
    }
    if (!mine) return;
    RECT all{0, 0, frame.w, frame.h};
    // Drawn from the outermost to the innermost, so that a nested pop-up covers its parent's edge.
    for (const Popup& p : t.open) {
        const RECT& r = p.rect;
        fill(frame, r.left, r.top, r.right, r.bottom, kFace);
        raised(frame, r.left, r.top, r.right, r.bottom);
        for (size_t i = 0; i < p.items.size(); ++i) {
            const Item& it = p.menu->items[i];
            const RECT& ir = p.items[i];
            if (it.kind == resfmt::ItemSeparator) {
                // A groove of one dark and one light row in the middle: a separator from 100 to
                // 108 gets rows 103 and 104.
                int my = (ir.top + ir.bottom) / 2 - 1;
                fill(frame, ir.left + 1, my, ir.right - 1, my + 1, kShadow);
                fill(frame, ir.left + 1, my + 1, ir.right - 1, my + 2, kLight);
                continue;
            }
            bool hot = p.sel == static_cast<int>(i);
            if (hot) fill(frame, ir.left, ir.top, ir.right, ir.bottom, kHilite);
            uint32_t col = !enabled(it) ? kGrey : hot ? kHiliteText : kText;
            RECT c{std::max(all.left, ir.left), std::max(all.top, ir.top), std::min(all.right, ir.right),
                   std::min(all.bottom, ir.bottom)};
            int y = ir.top + (item_height() - font_height()) / 2;
            draw_label(frame, c, ir.left + kLeftPad, y, ir.right - kRightPad, it.text, col);
            if (it.flags & MF_CHECKED) {   // a check mark
                int cx = ir.left + 6, cy = ir.top + item_height() / 2;
                // Three columns step down and four step up, each 3 pixels tall. They cover ir.left
                // + 6 to ir.left + 12, short of the label at 20.
                for (int k = 0; k < 3; ++k) fill(frame, cx + k, cy - 1 + k, cx + k + 1, cy + 2 + k, col);
                for (int k = 0; k < 4; ++k) fill(frame, cx + 3 + k, cy + 1 - k, cx + 4 + k, cy + 4 - k, col);
            }
            if (it.sub) {   // the arrow of a pop-up item
                int ax = ir.right - 12, ay = ir.top + item_height() / 2;
                // Columns of 7, 5, 3 and 1 pixels make a triangle pointing right.
                for (int k = 0; k < 4; ++k) fill(frame, ax + k, ay - 3 + k, ax + k + 1, ay + 4 - k, col);
            }
        }
    }
}

// Returning true keeps the event from the window. Tracking is dropped first when its window has
// lost its menu or is disabled, so a stale menu cannot go on taking input.
bool event_filter(const host::Event& ev, HWND top) {
    Track& t = track();
    bool active = top && t.top == top;
    user::Window* w = top ? top_window(top) : nullptr;
    if (!w || !bar_of(top)) {
        if (active) close_all();
        return false;
    }
    if (!w->enabled) {
        if (active) close_all();
        return false;
    }
    switch (ev.type) {
    case host::EventType::MouseMove:
    case host::EventType::MouseDown:
    case host::EventType::MouseUp: {
        if (w->minimized) return false;
        // An inactive menu claims the mouse over the strip alone; an active one claims it
        // everywhere, so that a click in the client area closes the menu without reaching the
        // program.
        bool overStrip = ev.y >= 0 && ev.y < client_top(top);
        if (!active && !overStrip) return false;
        if (ev.type == host::EventType::MouseDown) altAlone = false;
        mouse(ev, top);
        return true;
    }
    case host::EventType::KeyDown:
        if (!active) {
            // Any other key pressed while Alt is down means that releasing Alt must not select the
            // bar.
            if (ev.vk != VK_MENU) altAlone = false;
            return false;
        }
        key(ev);
        return true;
    case host::EventType::KeyUp:
        // Releases are swallowed along with the presses that key() took.
        return active;
    case host::EventType::Text:
        if (!active) return false;
        text(ev.codepoint);
        return true;
    case host::EventType::Close:
    case host::EventType::Resize:
    case host::EventType::Minimize:
        // The pop-ups were laid out for the old frame, so they close; the event itself still goes
        // on to the window.
        if (active) close_all();
        return false;
    default:
        return false;
    }
}

// Starts menus from the keyboard; once one is active the filter takes the keys first. Returns true
// when the message is dealt with. The bar is found through the top-level ancestor, so it works
// with the focus in a child control.
bool sys_key(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    user::Window* w = user::window(hwnd);
    HWND top = w ? top_level(w)->handle : nullptr;
    if (!top || !bar_of(top)) return false;
    if (msg == WM_SYSKEYDOWN) {
        if (wParam == VK_MENU) { altAlone = true; return true; }
        altAlone = false;
        if (wParam == VK_F10) {
            if (track().top == top) close_all();
            else { track().mouse = false; open_title(top, 0, false, false, false); }
            return true;
        }
        if ((wParam >= 'A' && wParam <= 'Z') || (wParam >= '0' && wParam <= '9')) {
            // The message counts as handled even when no title has this mnemonic.
            int k = mnemonic_index(bar_of(top)->items, static_cast<uint32_t>(wParam));
            if (k >= 0) { track().mouse = false; activate_title(top, k); }
            return true;
        }
        return false;
    }
    if (msg == WM_SYSKEYUP && wParam == VK_MENU) {
        // Read and cleared before acting. Alt pressed and released selects the first title; with
        // Alt+F4 the flag is already false when Alt comes up, and nothing is selected.
        bool alone = altAlone;
        altAlone = false;
        if (alone) {
            if (track().top == top) close_all();
            else { track().mouse = false; open_title(top, 0, false, false, false); }
        }
        return true;
    }
    if (msg == WM_SYSCHAR) return true;   // mnemonics come with WM_SYSKEYDOWN
    return false;
}

// Pairs each window with the menu to be destroyed along with it, with at most one entry per
// window.
std::vector<std::pair<HWND, HMENU>>& owned_menus() {
    static std::vector<std::pair<HWND, HMENU>> v;
    return v;
}

// Ends tracking before freeing the tree its pop-ups point into, and without a redraw since the
// window is going away. A menu already destroyed fails the lookup and is skipped.
void destroyed(HWND hwnd) {
    if (track().top == hwnd) track() = Track();
    auto& v = owned_menus();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].first == hwnd) {
            destroy(menu_obj(v[i].second));
            v.erase(v.begin() + static_cast<long>(i));
            return;
        }
    }
}

// Replaces the record without destroying the previous menu, which stays live until DestroyMenu or
// the end of the process. Null keeps an existing entry but empties it.
void own(HWND hwnd, HMENU menu) {
    auto& v = owned_menus();
    for (auto& e : v)
        if (e.first == hwnd) { e.second = menu; return; }
    if (menu) v.emplace_back(hwnd, menu);
}

// The hook that gets installed: records the chosen menu, so that it is freed with its window.
HMENU class_menu_owned(HWND top, HINSTANCE instance, HMENU menu, LPCSTR classMenu) {
    HMENU m = class_menu_hook(top, instance, menu, classMenu);
    own(top, m);
    return m;
}

// Finds the path's items level by level.
bool find_path(MenuObj* m, const std::vector<std::string>& parts, std::vector<int>& idx) {
    for (const std::string& part : parts) {
        if (!m) return false;
        int found = -1;
        for (size_t k = 0; k < m->items.size(); ++k) {
            if (m->items[k].kind == resfmt::ItemSeparator) continue;
            if (menu_plain_text(m->items[k].text, nullptr) == menu_plain_text(part, nullptr)) {
                found = static_cast<int>(k);
                break;
            }
        }
        if (found < 0) return false;
        idx.push_back(found);
        m = m->items[static_cast<size_t>(found)].sub;
    }
    return !idx.empty();
}

bool resolve_path(int surface, const std::string& path, std::vector<std::pair<int, int>>& points) {
    user::Window* w = user::window_of_surface(surface);
    return w && menu_path_points(w->handle, path, points);
}

}  // namespace

// Text helpers -------------------------------------------------------------------
std::string menu_plain_text(const std::string& text, int* mnemonic) {
    std::string r;
    if (mnemonic) *mnemonic = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && mnemonic && *mnemonic < 0) *mnemonic = static_cast<int>(r.size());
        } else if (text[i] == '&') {
            continue;
        }
        r += text[i];
    }
    return r;
}

// Decodes the character starting at byte `at`. The bytes D0 A4 give (0x10 << 6) | 0x24 = 0x424
// with length 2. A bad lead byte or a sequence cut off by the end counts as one byte with its own
// value; past the end both results are 0.
uint32_t utf8_at(const std::string& s, size_t at, size_t* length) {
    if (length) *length = 0;
    if (at >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[at]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (at + n > s.size()) n = 1;
    uint32_t cp = n == 1 ? c : (c & (0x7Fu >> n));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3Fu);
    if (length) *length = n;
    return cp;
}

// Lower-cases ASCII and basic Cyrillic without the locale: 0x424 becomes 0x444, and 0x401 becomes
// 0x451. Anything else is returned unchanged.
uint32_t fold_case(uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp >= 0x410 && cp <= 0x42F) return cp + 32;   // Cyrillic А..Я
    if (cp >= 0x400 && cp <= 0x40F) return cp + 80;   // Ѐ..Џ, Ё among them
    return cp;
}

// Painters, filters and destroy hooks are appended to lists, so a second installation would run
// each of them twice; the flag prevents that.
void install_menu_hooks() {
    static bool done = false;
    if (done) return;
    done = true;
    set_menu_bar_height_hook(bar_height_hook);
    set_class_menu_hook(class_menu_owned);
    add_frame_painter(paint);
    add_event_filter(event_filter);
    set_sys_key_hook(sys_key);
    add_destroy_hook(destroyed);
    host::set_menu_path_resolver(resolve_path);
}

// Gives the points to click, one per level, for a path such as "File/Open". Nothing is opened: the
// positions come from the same layout functions with the same arguments as the real pop-ups, so a
// change to the placement in open_title or open_sub must be repeated here.
bool menu_path_points(HWND top, const std::string& path, std::vector<std::pair<int, int>>& points) {
    points.clear();
    MenuObj* bar = bar_of(top);
    if (!bar) return false;
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::vector<int> idx;
    if (!find_path(bar, parts, idx)) return false;
    int ct = client_top(top);
    int w, h;
    frame_size(top, w, h);
    std::vector<RECT> titles = bar_titles(bar);
    const RECT& tr = titles[static_cast<size_t>(idx[0])];
    // Points are relative to the client area, so a title has a negative y: with a strip of 19 it
    // is 9 - 19 = -10.
    points.emplace_back((tr.left + tr.right) / 2, (tr.top + tr.bottom) / 2 - ct);
    MenuObj* m = bar->items[static_cast<size_t>(idx[0])].sub;
    if (!m) return idx.size() == 1;
    Popup p = layout_popup(m, tr.left, bar_height(), -1, w, h);
    for (size_t k = 1; k < idx.size(); ++k) {
        const RECT& ir = p.items[static_cast<size_t>(idx[k])];
        points.emplace_back((ir.left + ir.right) / 2, (ir.top + ir.bottom) / 2 - ct);
        MenuObj* sub = m->items[static_cast<size_t>(idx[k])].sub;
        if (!sub) return k + 1 == idx.size();
        // The arguments are read from the old pop-up before the assignment replaces it; `ir` is
        // not valid afterwards.
        p = layout_popup(sub, p.rect.right - 3, ir.top - kBorder, p.rect.left + 3, w, h);
        m = sub;
    }
    return true;
}

}  // namespace layer

// The API ------------------------------------------------------------------------
using namespace layer;

extern "C" {

// Each successful call builds a separate tree, so checking or greying an item in one does not show
// in another. A missing or undecodable template gives null.
HMENU WINAPI LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName) {
    const ResourceEntry* e = find_resource(hInstance, 4, lpMenuName);
    if (!e) return nullptr;
    resfmt::Menu m;
    if (!resfmt::decode(e->data, e->size, m)) return nullptr;
    return reinterpret_cast<HMENU>(build(m.items));
}

HMENU WINAPI GetMenu(HWND hWnd) {
    user::Window* w = user::window(hWnd);
    if (!w || w->parent) return nullptr;
    return window_menu(hWnd);
}

// Null removes the menu; a handle that is not live is refused before anything changes. Tracking is
// closed first because open pop-ups belong to the old menu.
BOOL WINAPI SetMenu(HWND hWnd, HMENU hMenu) {
    user::Window* w = user::window(hWnd);
    if (!w || w->parent || (hMenu && !menu_obj(hMenu))) return FALSE;
    if (track().top == hWnd) close_all();
    own(hWnd, hMenu);
    set_window_menu(hWnd, hMenu);
    return TRUE;
}

// Detaches the menu from every top-level window that uses it before freeing the tree, so that no
// bar or open pop-up is left pointing at it.
BOOL WINAPI DestroyMenu(HMENU hMenu) {
    MenuObj* m = menu_obj(hMenu);
    if (!m) return FALSE;
    for (user::Window* w : user::all_windows()) {
        if (!w->parent && window_menu(w->handle) == hMenu) {
            if (track().top == w->handle) close_all();
            // The ownership record goes too: a later menu could be allocated at the same address,
            // and the old record would then destroy it along with this window.
            own(w->handle, nullptr);
            set_window_menu(w->handle, nullptr);
        }
    }
    destroy(m);
    return TRUE;
}

BOOL WINAPI DrawMenuBar(HWND hWnd) {
    user::Window* w = user::window(hWnd);
    if (!w || w->parent) return FALSE;
    window_frame_changed(hWnd);
    return TRUE;
}

// By position it looks in this menu alone. By command it goes depth first, so an item inside an
// earlier pop-up is found before a later sibling; pop-up items themselves are not matched by id.
static Item* find_item(MenuObj* m, UINT id, UINT flags) {
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) return id < m->items.size() ? &m->items[id] : nullptr;
    for (Item& it : m->items) {
        if (it.kind == resfmt::ItemCommand && static_cast<UINT>(it.id) == id) return &it;
        if (Item* s = find_item(it.sub, id, flags)) return s;
    }
    return nullptr;
}

// uCheck carries both the way to look the item up and the new state. Returns the old MF_CHECKED
// bit, or -1 when there is no such item.
DWORD WINAPI CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
    Item* it = find_item(menu_obj(hMenu), uIDCheckItem, uCheck);
    if (!it) return static_cast<DWORD>(-1);
    DWORD was = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~static_cast<UINT>(MF_CHECKED)) | (uCheck & MF_CHECKED);
    // Check marks are drawn in pop-ups but not on the bar, so a redraw matters just while a menu
    // is active.
    changed();
    return was;
}

// Replaces both blocking flags at once and returns the old ones: enabling an item that had
// MF_GRAYED returns MF_GRAYED. A missing item gives -1.
BOOL WINAPI EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
    Item* it = find_item(menu_obj(hMenu), uIDEnableItem, uEnable);
    if (!it) return -1;
    BOOL was = static_cast<BOOL>(it->flags & (MF_GRAYED | MF_DISABLED));
    it->flags = (it->flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    // A greyed title shows on the bar even with no menu open, and the item does not know which
    // windows use it, so every top-level window with a menu is redrawn.
    for (user::Window* w : user::all_windows())
        if (!w->parent && window_menu(w->handle)) window_frame_changed(w->handle);
    return was;
}

}  // extern "C"
