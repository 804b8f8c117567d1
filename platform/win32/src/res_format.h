// res_format.h - the encoding of menu and dialog templates in a program's
// linked resources.
//
// The resource compiler (tools/rc) writes these bytes; the menu and dialog code
// of the layer reads them back.  Both include this header, so the two sides
// cannot drift apart.  It depends on nothing but the standard library.
//
// Encoding: little-endian 32-bit words and length-prefixed UTF-8 strings.
//   menu    "MNU1", then the top-level item list
//   list    count, then each item: kind (0 command, 1 separator, 2 pop-up),
//           flags (MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_MENUBREAK,
//           MF_MENUBARBREAK, MF_HELP bits), id, text, and for a pop-up its list
//   dialog  "DLG1", style, extended style, x, y, cx, cy, caption, point size,
//           weight, italic, charset, face, menu, class, control count, then each
//           control: class, text, id, x, y, cx, cy, style, extended style
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace resfmt {

enum ItemKind : uint32_t { ItemCommand = 0, ItemSeparator = 1, ItemPopup = 2 };

struct MenuItem {
    uint32_t kind = ItemCommand;
    uint32_t flags = 0;
    int32_t id = 0;
    std::string text;               // UTF-8, '&' marks the mnemonic, "&&" is a plain '&'
    std::vector<MenuItem> items;    // the pop-up's items
};

struct Menu {
    std::vector<MenuItem> items;    // the menu bar
};

struct DialogControl {
    std::string cls;                // "BUTTON", "EDIT", "STATIC", ... (upper case)
    std::string text;
    int32_t id = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    uint32_t style = 0, exstyle = 0;
};

struct Dialog {
    uint32_t style = 0, exstyle = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    std::string caption;
    int32_t pointsize = 0;          // 0: no FONT statement
    int32_t weight = 0, italic = 0, charset = 0;
    std::string face;
    std::string menu, cls;
    std::vector<DialogControl> controls;
};

// Writing ----------------------------------------------------------------------
class Writer {
public:
    void word(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
    }
    void sword(int32_t v) { word(static_cast<uint32_t>(v)); }
    void str(const std::string& s) {
        word(static_cast<uint32_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    void tag(const char* t) { bytes_.insert(bytes_.end(), t, t + 4); }
    const std::vector<unsigned char>& bytes() const { return bytes_; }
private:
    std::vector<unsigned char> bytes_;
};

inline void write_items(Writer& w, const std::vector<MenuItem>& items) {
    w.word(static_cast<uint32_t>(items.size()));
    for (const MenuItem& it : items) {
        w.word(it.kind);
        w.word(it.flags);
        w.sword(it.id);
        w.str(it.text);
        if (it.kind == ItemPopup) write_items(w, it.items);
    }
}

inline std::vector<unsigned char> encode(const Menu& m) {
    Writer w;
    w.tag("MNU1");
    write_items(w, m.items);
    return w.bytes();
}

inline std::vector<unsigned char> encode(const Dialog& d) {
    Writer w;
    w.tag("DLG1");
    w.word(d.style); w.word(d.exstyle);
    w.sword(d.x); w.sword(d.y); w.sword(d.cx); w.sword(d.cy);
    w.str(d.caption);
    w.sword(d.pointsize); w.sword(d.weight); w.sword(d.italic); w.sword(d.charset);
    w.str(d.face); w.str(d.menu); w.str(d.cls);
    w.word(static_cast<uint32_t>(d.controls.size()));
    for (const DialogControl& c : d.controls) {
        w.str(c.cls); w.str(c.text);
        w.sword(c.id); w.sword(c.x); w.sword(c.y); w.sword(c.cx); w.sword(c.cy);
        w.word(c.style); w.word(c.exstyle);
    }
    return w.bytes();
}

// Reading: every read is checked against the end, so damaged data gives false.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    bool word(uint32_t& v) {
        if (n_ - pos_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return true;
    }
    bool sword(int32_t& v) {
        uint32_t u;
        if (!word(u)) return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool str(std::string& s) {
        uint32_t len;
        if (!word(len) || len > n_ - pos_) return false;
        s.assign(reinterpret_cast<const char*>(p_ + pos_), len);
        pos_ += len;
        return true;
    }
    bool tag(const char* t) {
        if (n_ - pos_ < 4) return false;
        for (int i = 0; i < 4; ++i)
            if (p_[pos_ + i] != static_cast<unsigned char>(t[i])) return false;
        pos_ += 4;
        return true;
    }
    size_t left() const { return n_ - pos_; }
private:
    const unsigned char* p_;
    size_t n_, pos_ = 0;
};

inline bool read_items(Reader& r, std::vector<MenuItem>& items, int depth) {
    uint32_t count;
    if (depth > 32 || !r.word(count) || count > r.left() / 16) return false;
    items.resize(count);
    for (MenuItem& it : items) {
        if (!r.word(it.kind) || !r.word(it.flags) || !r.sword(it.id) || !r.str(it.text)) return false;
        if (it.kind > ItemPopup) return false;
        if (it.kind == ItemPopup && !read_items(r, it.items, depth + 1)) return false;
    }
    return true;
}

inline bool decode(const unsigned char* p, size_t n, Menu& m) {
    Reader r(p, n);
    m = Menu();
    return r.tag("MNU1") && read_items(r, m.items, 0);
}

inline bool decode(const unsigned char* p, size_t n, Dialog& d) {
    Reader r(p, n);
    d = Dialog();
    uint32_t count;
    if (!r.tag("DLG1") || !r.word(d.style) || !r.word(d.exstyle) || !r.sword(d.x) || !r.sword(d.y) ||
        !r.sword(d.cx) || !r.sword(d.cy) || !r.str(d.caption) || !r.sword(d.pointsize) ||
        !r.sword(d.weight) || !r.sword(d.italic) || !r.sword(d.charset) || !r.str(d.face) ||
        !r.str(d.menu) || !r.str(d.cls) || !r.word(count) || count > r.left() / 36)
        return false;
    d.controls.resize(count);
    for (DialogControl& c : d.controls) {
        if (!r.str(c.cls) || !r.str(c.text) || !r.sword(c.id) || !r.sword(c.x) || !r.sword(c.y) ||
            !r.sword(c.cx) || !r.sword(c.cy) || !r.word(c.style) || !r.word(c.exstyle))
            return false;
    }
    return true;
}

}  // namespace resfmt
