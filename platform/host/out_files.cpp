// out_files.cpp - see out_files.h.
#include "out_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

namespace host {

namespace {
FileId id_of(const struct stat& st) {
    FileId id;
    id.known = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    return id;
}
}  // namespace

FileId file_id_of_fd(int fd) {
    struct stat st;
    return fd >= 0 && fstat(fd, &st) == 0 ? id_of(st) : FileId();
}

OutFile::~OutFile() {
    if (dir_ >= 0) close(dir_);
}

OutFile::OutFile(OutFile&& o) noexcept
    : dir_(std::exchange(o.dir_, -1)), name_(std::move(o.name_)), path_(std::move(o.path_)), folderId_(o.folderId_) {}

OutFile& OutFile::operator=(OutFile&& o) noexcept {
    if (this != &o) {
        if (dir_ >= 0) close(dir_);
        dir_ = std::exchange(o.dir_, -1);
        name_ = std::move(o.name_);
        path_ = std::move(o.path_);
        folderId_ = o.folderId_;
    }
    return *this;
}

bool OutFile::locate(const std::string& path, std::string& error) {
    if (dir_ >= 0) close(dir_);
    dir_ = -1;
    path_ = path;
    size_t slash = path.rfind('/');
    name_ = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name_.empty() || name_ == "." || name_ == "..") {
        error = "the name is a folder's";
        return false;
    }
    // Each folder is opened from the one before it, and made when it is not
    // there: one step a folder, whatever the depth.
    int fd = open(!path.empty() && path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    size_t end = slash == std::string::npos ? 0 : slash;
    for (size_t from = 0; fd >= 0 && from < end;) {
        size_t to = path.find('/', from);
        if (to == std::string::npos || to > end) to = end;
        std::string part = path.substr(from, to - from);
        if (!part.empty() && part != ".") {
            int next = openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (next < 0 && errno == ENOENT && (mkdirat(fd, part.c_str(), 0755) == 0 || errno == EEXIST))
                next = openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (next < 0) {
                error = path.substr(0, to) + ": " + std::strerror(errno);
                close(fd);
                return false;
            }
            close(fd);
            fd = next;
        }
        from = to + 1;
    }
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    dir_ = fd;
    folderId_ = file_id_of_fd(fd);
    return true;
}

FileId OutFile::file_id() const {
    struct stat st;
    return dir_ >= 0 && fstatat(dir_, name_.c_str(), &st, 0) == 0 ? id_of(st) : FileId();
}

bool OutFile::same_file(const OutFile& o) const {
    return (folderId_ == o.folderId_ && name_ == o.name_) || file_id() == o.file_id();
}

int OutFile::create(std::string& error) const {
    int fd = dir_ < 0 ? -1 : openat(dir_, name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) error = std::strerror(dir_ < 0 ? EBADF : errno);
    return fd;
}

namespace {

// The temporary files open now, for the signal handler: their folders and
// names, in memory it may read.
struct TempSlot {
    std::atomic<bool> used{false};
    int dir = -1;
    char name[64] = {};
};
TempSlot slots[4];

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the temporary files, then lets the signal end the process as it
// would have (the parent sees the signal: a shell reports 128 + its number).
void on_stop_signal(int sig) {
    for (TempSlot& s : slots)
        if (s.used.load()) unlinkat(s.dir, s.name, 0);
    signal(sig, SIG_DFL);
    raise(sig);   // delivered when the handler returns
}

// Once, for each stop signal the process leaves at its default: a signal
// that is ignored (nohup) or handled by the program stays so.
void catch_stop_signals() {
    static const bool done = [] {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = on_stop_signal;
        sigemptyset(&sa.sa_mask);
        for (int s : kStopSignals) sigaddset(&sa.sa_mask, s);
        for (int s : kStopSignals) {
            struct sigaction old;
            if (sigaction(s, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL)
                sigaction(s, &sa, nullptr);
        }
        return true;
    }();
    (void)done;
}

}  // namespace

int PendingFile::open(OutFile&& where, std::string& error) {
    discard();
    target_ = std::move(where);
    int dir = target_.folder();
    struct stat st;
    if (fstatat(dir, target_.name().c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode)) {
        int fd = openat(dir, target_.name().c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = std::strerror(errno);
            forget();
        }
        return fd;
    }
    catch_stop_signals();
    int fd = -1;
    for (int n = 0; fd < 0; n++) {
        temp_ = ".layer-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".part";
        fd = openat(dir, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || n == 999)) {
            error = std::strerror(errno);
            temp_.clear();
            forget();
            return -1;
        }
    }
    tempId_ = file_id_of_fd(fd);
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; i++) {
        TempSlot& s = slots[i];
        if (s.used.load()) continue;
        s.dir = dir;
        std::snprintf(s.name, sizeof s.name, "%s", temp_.c_str());
        s.used.store(true);
        slot_ = static_cast<int>(i);
        break;
    }
    return fd;
}

bool PendingFile::commit(std::string& error) {
    if (!target_.located()) return false;
    bool ok = true;
    if (!temp_.empty() && renameat(target_.folder(), temp_.c_str(), target_.folder(), target_.name().c_str()) != 0) {
        error = std::strerror(errno);
        unlinkat(target_.folder(), temp_.c_str(), 0);
        ok = false;
    }
    forget();
    return ok;
}

void PendingFile::discard() {
    if (target_.located() && !temp_.empty()) unlinkat(target_.folder(), temp_.c_str(), 0);
    forget();
}

void PendingFile::forget() {
    if (slot_ >= 0) slots[slot_].used.store(false);
    slot_ = -1;
    temp_.clear();
    tempId_ = FileId();
    target_ = OutFile();
}

}  // namespace host
