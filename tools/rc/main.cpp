// layer_rc: compiles a program's resource script into a C++ source that
// registers its resources with the Win32 layer.
//
//   layer_rc [-I folder]... [-D NAME[=value]]... -o out.cpp script.rc
//
// Included files and pictures are searched in the script's folder, then in
// the -I folders in order.  Errors go to standard error as "file:line: error:
// ..." and make the exit code 1; nothing is written then.
#include "rc.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int usage() {
    std::cerr << "usage: layer_rc [-I folder]... [-D NAME[=value]]... -o out.cpp script.rc\n";
    return 2;
}

// A symbol prefix from the output's file name, so that two generated sources
// can share a binary.
std::string prefix_of(const std::string& out) {
    std::string base = out.substr(out.find_last_of('/') == std::string::npos ? 0 : out.find_last_of('/') + 1);
    std::string p = "layer_rc_";
    for (char c : base) p += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    rc::Options opt;
    std::string out, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> std::string {
            if (a.size() > std::strlen(flag)) return a.substr(std::strlen(flag));
            if (i + 1 >= argc) return std::string();
            return argv[++i];
        };
        if (a.rfind("-I", 0) == 0) {
            std::string d = value("-I");
            if (d.empty()) return usage();
            opt.include_dirs.push_back(d);
        } else if (a.rfind("-D", 0) == 0) {
            std::string d = value("-D");
            if (d.empty()) return usage();
            size_t eq = d.find('=');
            if (eq == std::string::npos) opt.defines.emplace_back(d, "");
            else opt.defines.emplace_back(d.substr(0, eq), d.substr(eq + 1));
        } else if (a.rfind("-o", 0) == 0) {
            out = value("-o");
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else if (script.empty()) {
            script = a;
        } else {
            return usage();
        }
    }
    if (out.empty() || script.empty()) return usage();

    rc::Result res;
    bool ok = rc::compile_file(script, opt, res);
    for (const std::string& w : res.warnings) std::cerr << w << "\n";
    if (!ok) {
        for (const std::string& e : res.errors) std::cerr << e << "\n";
        return 1;
    }
    std::string text = rc::generate_cpp(res, prefix_of(out), script);
    std::string tmp = out + ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary);
        o << text;
        if (!o) {
            std::cerr << "layer_rc: cannot write " << out << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::cerr << "layer_rc: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
