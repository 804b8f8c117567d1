// user_menu.h - menus inside the layer: what the resource registry and the
// dialog code need of user_menu.cpp.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace layer {

// Puts the menu code into the window code's hooks (class menus, the menu-bar
// strip, its painting, mouse and keys).  Called once the program has linked
// resources, before its first window exists; later calls do nothing.
void install_menu_hooks();

// The points (client coordinates of `top`, y negative over the menu bar) that
// a person clicks, one after the other, to choose the item named by `path`:
// the item texts without their '&', joined by '/' ("File/Exit").  Returns
// false when the window has no menu or no item has that path.
bool menu_path_points(HWND top, const std::string& path, std::vector<std::pair<int, int>>& points);

// Text helpers the menu and dialog drawing share.
// The text with its '&' marks taken out ("&&" gives '&'); `mnemonic` gets the
// byte offset of the marked character (-1: none).
std::string menu_plain_text(const std::string& text, int* mnemonic);
// The lower-case form of a code point, for matching mnemonics (Latin and
// Cyrillic letters; others are returned as they are).
uint32_t fold_case(uint32_t cp);
// The code point at byte offset `at` of UTF-8 text (0 when none).
uint32_t utf8_at(const std::string& s, size_t at, size_t* length = nullptr);

}  // namespace layer
