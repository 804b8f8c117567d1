#include "journal.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "run_status.h"
#include "settings.h"

namespace layer {

// A journal that cannot be opened or written fails the run (run_status.h);
// after a write error nothing more is written to it.
static bool writeFailed = false;

static FILE* journal_file() {
    static FILE* f = [] {
        run_status_begin();
        std::string path = setting("LAYER_JOURNAL");
        if (path.empty()) return static_cast<FILE*>(nullptr);
        FILE* opened = std::fopen(path.c_str(), "w");
        if (!opened) run_failed("cannot open the journal %s: %s", path.c_str(), std::strerror(errno));
        return opened;
    }();
    return writeFailed ? nullptr : f;
}

bool journal_on() { return journal_file() != nullptr; }

int journal_fd() {
    FILE* f = journal_file();
    return f ? fileno(f) : -1;
}

void journal(const char* fmt, ...) {
    FILE* f = journal_file();
    if (!f) return;
    va_list ap;
    va_start(ap, fmt);
    int wrote = std::vfprintf(f, fmt, ap);
    va_end(ap);
    if (wrote < 0 || std::fputc('\n', f) == EOF || std::fflush(f) == EOF) {
        writeFailed = true;
        run_failed("cannot write the journal %s: %s", setting("LAYER_JOURNAL").c_str(), std::strerror(errno));
    }
}

}  // namespace layer
