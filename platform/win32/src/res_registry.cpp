// res_registry.cpp - the resources linked into the program.
//
// The source that the resource compiler makes from a program's script hands
// its entries over at start-up (register_resources); the layer's loaders
// (LoadBitmapA, LoadMenuA, DialogBoxParamA, the class menu) look them up here.
// Names match without regard to case; MAKEINTRESOURCE(id) and "#id" name a
// resource by number.  Only the program's own module holds resources.
//
// LAYER_RESOURCES names a folder whose pictures take precedence over the
// linked ones: a file <name>.bmp there (its name matched without regard to
// case, <id>.bmp for a numbered bitmap) is what LoadBitmapA gets.  Tests use it
// for small coordinate-coded pictures.  One that is not a regular file (a
// folder, a FIFO) or cannot be read is told on stderr, and the linked picture
// is used, as when there is none.
#include "layer.h"

#include "regular_file.h"
#include "settings.h"
#include "user_menu.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace layer {
namespace {

struct Override {
    std::vector<unsigned char> bytes;
    std::string name;
    ResourceEntry entry{};
};

struct Registry {
    std::vector<ResourceEntry> entries;
    std::map<std::string, std::unique_ptr<Override>> overrides;   // by "<NAME>" or "#<id>"
};

// Built on first use: the generated sources register from static constructors.
Registry& registry() {
    static Registry r;
    return r;
}

std::string upper(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// A name given as "#123" stands for the number 123.
bool number_name(const std::string& s, int& id) {
    if (s.size() < 2 || s[0] != '#') return false;
    long v = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        v = v * 10 + (s[i] - '0');
        if (v > 0xffff) return false;
    }
    id = static_cast<int>(v);
    return true;
}

// Reads a picture file whole; false with errno set when it is not a regular
// file or cannot be read.
bool read_picture(const std::string& path, std::vector<unsigned char>& bytes) {
    int fd = open_regular_file(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    unsigned char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = errno;
            close(fd);
            errno = err;
            return n == 0;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
}

const ResourceEntry* test_picture(const std::string& name, int id) {
    std::string folder = setting("LAYER_RESOURCES");
    if (folder.empty()) return nullptr;
    std::string key = name.empty() ? "#" + std::to_string(id) : name;
    Registry& reg = registry();
    auto it = reg.overrides.find(key);
    if (it != reg.overrides.end()) return it->second ? &it->second->entry : nullptr;

    std::string wanted = upper(name.empty() ? std::to_string(id) : name) + ".BMP";
    std::string found;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            if (upper(e->d_name) == wanted) {
                found = folder + "/" + e->d_name;
                break;
            }
        }
        closedir(d);
    }
    std::unique_ptr<Override> o;
    std::vector<unsigned char> bytes;
    if (!found.empty()) {
        if (!read_picture(found, bytes)) {
            std::fprintf(stderr, "layer: %s: %s; the linked picture is used\n", found.c_str(),
                         errno == EISDIR || errno == ENXIO ? "not a regular file" : std::strerror(errno));
        } else {
            o = std::make_unique<Override>();
            o->bytes = std::move(bytes);
            o->name = name;
            o->entry.type = 2;
            o->entry.name = name.empty() ? nullptr : o->name.c_str();
            o->entry.id = name.empty() ? id : 0;
            o->entry.data = o->bytes.data();
            o->entry.size = o->bytes.size();
        }
    }
    const ResourceEntry* r = o ? &o->entry : nullptr;
    reg.overrides[key] = std::move(o);
    return r;
}

}  // namespace

void register_resources(const ResourceEntry* entries, size_t count) {
    // A program with resources may have menus: the window code asks the menu
    // code for them from its first window on.
    install_menu_hooks();
    Registry& reg = registry();
    for (size_t i = 0; i < count; ++i) reg.entries.push_back(entries[i]);
}

HINSTANCE program_module() {
    // Any fixed, non-null value will do; this is where a 32-bit program's
    // image traditionally starts.
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000));
}

const ResourceEntry* find_resource(HINSTANCE module, int type, LPCSTR name) {
    if (module != program_module() || name == nullptr) return nullptr;
    std::string key;
    int id = 0;
    if (IS_INTRESOURCE(name)) {
        id = static_cast<int>(reinterpret_cast<uintptr_t>(name) & 0xffff);
    } else {
        key = upper(name);
        if (number_name(key, id)) key.clear();
    }
    if (type == 2) {
        if (const ResourceEntry* t = test_picture(key, id)) return t;
    }
    for (const ResourceEntry& e : registry().entries) {
        if (e.type != type) continue;
        if (key.empty() ? (e.name == nullptr && e.id == id) : (e.name != nullptr && upper(e.name) == key)) return &e;
    }
    return nullptr;
}

}  // namespace layer
