/*
 * Looks each setting up in the environment afresh at every call; an unset variable never matches
 * in setting_is.
 */
#include "settings.h"

#include <cstdlib>
#include <cstring>

namespace layer {

std::string setting(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : fallback;
}

bool setting_is(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}

}  // namespace layer
