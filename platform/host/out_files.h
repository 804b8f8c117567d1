// out_files.h - the files the headless back-end writes: snapshots and
// recordings.
//
// A file is found by its folder, opened on the way (the folders of the path
// are made in one pass, each opened from the one before), and its name in
// it, so that it can be told apart from the run's other files however its
// path is spelled: two names are the same file when they are the same name
// in the same folder (device and inode) or when the files they name now are
// one (a link, another spelling of the folder).
//
// A recording is written under a temporary name in its folder and takes its
// own name only when it is finished: a run stopped on the way (SIGINT,
// SIGTERM, SIGHUP; the temporary file is then removed and the process ends by
// the signal) or killed leaves no half-written file under the name.
#pragma once
#include <sys/types.h>

#include <string>

namespace host {

// A file's identity: its device and inode (known = false: no such file).
struct FileId {
    bool known = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId& o) const { return known && o.known && dev == o.dev && ino == o.ino; }
};
// The identity of the file open on a descriptor.
FileId file_id_of_fd(int fd);

// A file to write: its folder, opened, and its name there.
class OutFile {
public:
    OutFile() = default;
    ~OutFile();
    OutFile(OutFile&& o) noexcept;
    OutFile& operator=(OutFile&& o) noexcept;
    OutFile(const OutFile&) = delete;
    OutFile& operator=(const OutFile&) = delete;

    // Opens the folder `path` lies in, making the missing folders on the
    // way; false, with the reason in `error`, when one cannot be made or
    // opened or the path ends in a folder.
    bool locate(const std::string& path, std::string& error);
    bool located() const { return dir_ >= 0; }
    int folder() const { return dir_; }             // the folder's descriptor
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    FileId folder_id() const { return folderId_; }
    FileId file_id() const;                         // the file under the name now
    // The same name in the same folder, or the same file under both names.
    bool same_file(const OutFile& o) const;
    bool same_file(const FileId& file) const { return file_id() == file; }

    // Opens the file for writing, made or emptied (mode 0666 less the umask);
    // -1 with the reason in `error`.
    int create(std::string& error) const;

private:
    int dir_ = -1;
    std::string name_, path_;
    FileId folderId_;
};

// A file written under a temporary name in its folder, given its own name
// by commit().  A name that is a device or a FIFO is written as it is: it
// cannot be replaced.  A file neither committed nor discarded when it goes
// is removed.
class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile() { discard(); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The descriptor to write to (the caller closes it); -1 with the reason
    // in `error`.
    int open(OutFile&& where, std::string& error);
    bool open_now() const { return target_.located(); }
    const OutFile& target() const { return target_; }
    FileId temp_id() const { return tempId_; }
    // The file takes its name (the descriptor closed first); false with the
    // reason in `error`.
    bool commit(std::string& error);
    void discard();   // the temporary file is removed

private:
    void forget();
    OutFile target_;
    std::string temp_;   // "" when written under its own name
    int slot_ = -1;      // where the signal handler finds the temporary name
    FileId tempId_;
};

}  // namespace host
