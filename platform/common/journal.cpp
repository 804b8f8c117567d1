#include "journal.h"

#include <cstdarg>
#include <cstdio>

#include "settings.h"

namespace layer {

static FILE* journal_file() {
    static FILE* f = [] {
        std::string path = setting("LAYER_JOURNAL");
        return path.empty() ? nullptr : std::fopen(path.c_str(), "w");
    }();
    return f;
}

bool journal_on() { return journal_file() != nullptr; }

void journal(const char* fmt, ...) {
    FILE* f = journal_file();
    if (!f) return;
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(f, fmt, ap);
    va_end(ap);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace layer
