// What each program is built of, read from the symbols of the built program
// (nm): the frame's routines it links, whether it holds its instance handle
// in a global, its window procedure, its scratch matrices and, for the plane
// programs, whose path it flies.
#include <gtest/gtest.h>
#include <stdio.h>

#include <map>
#include <string>
#include <vector>

#include "harness.h"

namespace {

// The program's symbols, demangled, defined and undefined alike: name ->
// source file, read with `lines` from the line information ("" where there
// is none).
std::map<std::string, std::string> Symbols(const std::string& program, bool lines = false) {
    std::map<std::string, std::string> names;
    std::string cmd = std::string(NM) + " -C" + (lines ? " -l" : "") + " '" + harness::program_path(program) +
                      "' 2>/dev/null";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return names;
    // "address type name[<tab>file:line]"; an undefined symbol has no address
    char line[4096];
    while (fgets(line, sizeof line, f)) {
        std::string s(line);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        size_t type = s.find_first_not_of("0123456789abcdefABCDEF");
        type = s.find_first_not_of(' ', type);
        if (type == std::string::npos || type + 2 >= s.size() || s[type + 1] != ' ') continue;
        std::string name = s.substr(type + 2), file;
        size_t tab = name.find('\t');
        if (tab != std::string::npos) {   // "file:line" after the tab
            size_t colon = name.rfind(':');
            file = name.substr(tab + 1, colon > tab ? colon - tab - 1 : std::string::npos);
            name.resize(tab);
        }
        names[name] = file;
    }
    pclose(f);
    return names;
}

// Whether a symbol of that name, or a function of that name ("name(" ...), is there.
const std::string* Find(const std::map<std::string, std::string>& syms, const std::string& name) {
    auto it = syms.find(name);
    if (it != syms.end()) return &it->second;
    if (name.back() == '(') {
        it = syms.lower_bound(name);
        if (it != syms.end() && it->first.compare(0, name.size(), name) == 0) return &it->second;
    }
    return nullptr;
}

struct Case {
    const char* program;
    std::vector<std::string> present, absent;
};

const std::vector<std::string> frameRoutines = {"RegisterMainClass(", "CreateMainWindow("};
const std::vector<std::string> sixMatrices = {"R", "T", "D", "A", "T1", "T2"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Case> Cases() {
    std::vector<Case> v;
    // The minimal frame and the motion programs hold no instance handle; the
    // motion programs register and create through the frame's routines.
    v.push_back({"bareframe", {}, Join({"hInst", "RegisterMainClass(", "CreateMainWindow("}, sixMatrices)});
    for (const char* p : {"glide01", "glide02", "glide03", "glide04", "glide06"})
        v.push_back({p, Join(frameRoutines, sixMatrices), {"hInst", "R1"}});
    v.push_back({"glide05", Join(frameRoutines, Join(sixMatrices, {"R1"})), {"hInst"}});
    // The picture programs keep the instance handle for their resources.
    v.push_back({"glide07", Join(Join(frameRoutines, sixMatrices), {"hInst"}), {"R1"}});
    for (const char* p : {"glide08", "glide09", "glide10", "glide11"})
        v.push_back({p, Join(Join(frameRoutines, sixMatrices), {"R1", "hInst"}), {}});
    // The surface viewers register and create inside WinMain.
    for (const char* p : {"patch01", "patch02", "patch03", "patch04", "patch05", "patch06"})
        v.push_back({p, {"WinMain", "MainWindowProc("}, Join(frameRoutines, {"hInst", "R"})});
    // The curve viewers go through the frame's routines.
    for (const char* p : {"strand01", "strand02", "strand03", "strand04", "strand05"})
        v.push_back({p, Join(frameRoutines, {"MainWindowProc("}), {"hInst"}});
    // The spline editors register and create inline and keep the instance for
    // their dialog; the basis plot keeps none.
    for (const char* p : {"knot09", "knot10", "knot12", "basis01"})
        v.push_back({p, {"hInst", "MainWindowProc("}, frameRoutines});
    v.push_back({"knot11", {"MainWindowProc("}, Join(frameRoutines, {"hInst", "BasisWindowProc("})});
    // The menu-driven OpenGL programs go through the frame's routines, the
    // scene viewers register and create inline.
    for (const char* p : {"lumen01", "lumen06", "lumen07", "lumen08", "lumen09"})
        v.push_back({p, Join(frameRoutines, {"MainWindowProc("}), {"hInst"}});
    for (const char* p : {"lumen03", "lumen04"}) v.push_back({p, {"MainWindowProc("}, Join(frameRoutines, {"hInst"})});
    v.push_back({"lumen10", {"MainWindowProc("}, Join(frameRoutines, {"hInst", "Rotate_WindowProc("})});
#ifdef WITH_DOS
    for (const char* p : {"glide01dos", "glide02dos", "glide03dos", "glide04dos", "glide06dos", "glide07dos"})
        v.push_back({p, sixMatrices, {"R1"}});
    v.push_back({"glide05dos", Join(sixMatrices, {"R1", "TrajP(double)", "Plain(", "TracP(double, double)"}), {}});
    v.push_back({"glide08dos", Join(sixMatrices, {"R1", "TrajP(double)", "Plain(", "TracP(double, double)"}),
                 {"FieldTrajP("}});
    v.push_back({"glide09dos", Join(sixMatrices, {"R1"}), {}});
#endif
    return v;
}

TEST(Symbols, EachProgramLinksWhatItIsBuiltOf) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.program);
        std::map<std::string, std::string> syms = Symbols(c.program);
        ASSERT_FALSE(syms.empty()) << "no symbols read from " << harness::program_path(c.program);
        for (const std::string& s : c.present) EXPECT_NE(Find(syms, s), nullptr) << s << " missing";
        for (const std::string& s : c.absent) EXPECT_EQ(Find(syms, s), nullptr) << s << " linked";
    }
}

// A plane flies the path of its own program: glide08 and glide08dos their own
// loops, glide05 and glide05dos glide05's trochoid.  Needs line information.
TEST(Symbols, PlanePathComesFromItsOwnSource) {
    struct PathCase {
        const char* program;
        const char* source;
    } cases[] = {
        {"glide05", "motion/planepath.cpp"},
        {"glide08", "pictures/glide08.cpp"},
#ifdef WITH_DOS
        {"glide05dos", "motion/planepath.cpp"},
        {"glide08dos", "dos/glide08dos.cpp"},
#endif
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.program);
        std::map<std::string, std::string> syms = Symbols(c.program, true);
        const std::string* file = Find(syms, "TrajP(double)");
        ASSERT_NE(file, nullptr);
        if (file->empty()) GTEST_SKIP() << "the programs carry no line information";
        std::string want = harness::source_dir() + "/" + c.source;
        EXPECT_EQ(*file, want);
    }
}

}  // namespace
