// kernel_file.cpp - the old-style file calls (_lopen, _llseek, _lread, _hread,
// _lclose) and global memory blocks (GlobalAlloc, GlobalLock, GlobalUnlock,
// GlobalFree).
//
// A file handle is the host's file descriptor.  Paths are the program's: a
// backslash separates folders, and where no file has the exact name a folder
// or file whose name differs only in case is taken, as on the system the
// programs were written for.  Only regular files open: a folder, a FIFO or a
// device fails at once, as a missing file does.  Every failure gives
// HFILE_ERROR.
//
// A global block carries a small header in front of its bytes, so that the
// calls can tell their own blocks from anything else; the handle of a block is
// the address of its bytes, fixed or not (nothing here moves memory), and
// GlobalLock returns it.
#include "layer.h"
#include "regular_file.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool same_name(const char* a, const std::string& b) {
    size_t n = std::strlen(a);
    if (n != b.size()) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The host path of a program's path: backslashes become slashes, and each
// component that does not exist as written is matched without regard to case.
std::string host_path(const char* path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    struct stat st;
    if (stat(p.c_str(), &st) == 0) return p;
    std::string out;
    size_t i = 0;
    if (!p.empty() && p[0] == '/') {
        out = "/";
        i = 1;
    }
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        std::string part = p.substr(i, j - i);
        i = j + 1;
        if (part.empty()) continue;
        std::string dir = out.empty() ? "." : out;
        std::string cand = (out.empty() || out == "/") ? out + part : out + "/" + part;
        if (stat(cand.c_str(), &st) != 0) {
            if (DIR* d = opendir(dir.c_str())) {
                while (dirent* e = readdir(d)) {
                    if (same_name(e->d_name, part)) {
                        cand = (out.empty() || out == "/") ? out + e->d_name : out + "/" + e->d_name;
                        break;
                    }
                }
                closedir(d);
            }
        }
        out = cand;
    }
    return out;
}

// Header of a global memory block, right in front of the bytes it hands out.
struct GlobalBlock {
    uint32_t magic;
    uint32_t locks;
    size_t size;
    alignas(16) unsigned char bytes[1];
};
constexpr uint32_t kGlobalMagic = 0x474c4f42;   // "GLOB"
constexpr size_t kBytesOffset = offsetof(GlobalBlock, bytes);

GlobalBlock* block_of(HGLOBAL h) {
    if (!h) return nullptr;
    auto* b = reinterpret_cast<GlobalBlock*>(static_cast<unsigned char*>(h) - kBytesOffset);
    return b->magic == kGlobalMagic ? b : nullptr;
}

}  // namespace

extern "C" {

HFILE WINAPI _lopen(LPCSTR lpPathName, int iReadWrite) {
    if (!lpPathName) return HFILE_ERROR;
    int mode = iReadWrite & 3;
    int flags = mode == OF_WRITE ? O_WRONLY : mode == OF_READWRITE ? O_RDWR : O_RDONLY;
    // a folder, a FIFO or a device is not a file to read
    int fd = layer::open_regular_file(host_path(lpPathName).c_str(), flags);
    return fd < 0 ? HFILE_ERROR : fd;
}

HFILE WINAPI _lclose(HFILE hFile) {
    if (hFile < 0 || close(hFile) != 0) return HFILE_ERROR;
    return 0;
}

LONG WINAPI _llseek(HFILE hFile, LONG lOffset, int iOrigin) {
    if (hFile < 0) return HFILE_ERROR;
    int whence = iOrigin == FILE_BEGIN ? SEEK_SET : iOrigin == FILE_CURRENT ? SEEK_CUR : iOrigin == FILE_END ? SEEK_END : -1;
    if (whence < 0) return HFILE_ERROR;
    off_t r = lseek(hFile, lOffset, whence);
    if (r < 0 || r > 0x7fffffff) return HFILE_ERROR;
    return static_cast<LONG>(r);
}

// Reads until `count` bytes are in or the file ends; the bytes read, or -1.
static long read_all(HFILE hFile, void* buffer, long count) {
    if (hFile < 0 || count < 0 || (!buffer && count > 0)) return -1;
    long got = 0;
    auto* p = static_cast<unsigned char*>(buffer);
    while (got < count) {
        ssize_t n = read(hFile, p + got, static_cast<size_t>(count - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<long>(n);
    }
    return got;
}

UINT WINAPI _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes) {
    long n = read_all(hFile, lpBuffer, static_cast<long>(uBytes > 0x7fffffffu ? 0x7fffffffu : uBytes));
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG WINAPI _hread(HFILE hFile, LPVOID lpBuffer, LONG lBytes) {
    long n = read_all(hFile, lpBuffer, lBytes);
    return n < 0 ? HFILE_ERROR : static_cast<LONG>(n);
}

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, size_t dwBytes) {
    if (dwBytes > (size_t{1} << 31)) return nullptr;   // more than any program here asks for
    size_t total = kBytesOffset + (dwBytes ? dwBytes : 1);
    void* raw = (uFlags & GMEM_ZEROINIT) ? std::calloc(1, total) : std::malloc(total);
    if (!raw) return nullptr;
    auto* b = static_cast<GlobalBlock*>(raw);
    b->magic = kGlobalMagic;
    b->locks = 0;
    b->size = dwBytes;
    return static_cast<HGLOBAL>(b->bytes);
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
    GlobalBlock* b = block_of(hMem);
    if (!b) return nullptr;
    if (b->locks < 0xffffffffu) ++b->locks;
    return b->bytes;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
    GlobalBlock* b = block_of(hMem);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
    if (!hMem) return nullptr;
    GlobalBlock* b = block_of(hMem);
    if (!b) return hMem;   // not a block of ours: the call fails
    b->magic = 0;
    std::free(b);
    return nullptr;
}

}  // extern "C"
