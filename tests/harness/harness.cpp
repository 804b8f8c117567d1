/*
 * Runs a program as a child process on an input script and gathers what it leaves behind.
 * run_program makes a fresh folder, writes the script there, passes the paths in the environment,
 * waits for the child under a time limit, then reads the journal and both output streams into a
 * RunResult. The RunResult methods work on that stored text, except snap, which decodes a picture
 * from the output folder on each call, so the folder must still exist.
 */
#include "harness.h"

#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace harness {

std::string program_path(const std::string& program) { return std::string(LAYER_PROGRAM_DIR) + "/" + program; }
std::string source_dir() { return LAYER_SOURCE_DIR; }

// The process id keeps parallel test processes apart and the counter separates calls within one
// process. A leftover folder of the same name is deleted first. mkdir makes one level only, so the
// parent of LAYER_TEST_TMP must exist.
std::string temp_dir(const std::string& tag) {
    static std::atomic<int> counter{0};
    std::string base = std::string(LAYER_TEST_TMP);
    mkdir(base.c_str(), 0755);
    std::string dir = base + "/" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) {}
    mkdir(dir.c_str(), 0755);
    return dir;
}

static std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

RunResult run_program(const std::string& program, const std::string& script, const Env& env,
                      const std::string& workdir, int timeout_seconds) {
    RunResult r;
    std::string dir = temp_dir(program);
    r.out_dir = dir + "/out";
    mkdir(r.out_dir.c_str(), 0755);
    std::string scriptPath = dir + "/input.script";
    { std::ofstream(scriptPath) << script; }
    std::string journalPath = dir + "/journal.txt";
    std::string outPath = dir + "/stdout.txt", errPath = dir + "/stderr.txt";

    // A map holds each name once, so later writes win: inherited values, then the LAYER_ settings,
    // then the caller's env.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq) vars[std::string(*e, static_cast<size_t>(eq - *e))] = eq + 1;
    }
    vars["LAYER_BACKEND"] = "headless";
    vars["LAYER_SCRIPT"] = scriptPath;
    vars["LAYER_OUT"] = r.out_dir;
    vars["LAYER_JOURNAL"] = journalPath;
    for (auto& kv : env) vars[kv.first] = kv.second;
    std::vector<std::string> envStrings;
    for (auto& kv : vars) envStrings.push_back(kv.first + "=" + kv.second);
    // These pointers refer into envStrings, which must not change until execve has used them;
    // execve needs the closing null.
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);

    std::string exe = program_path(program);
    std::string cwd = workdir.empty() ? dir : workdir;
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        FILE* o = std::freopen(outPath.c_str(), "w", stdout);
        FILE* e = std::freopen(errPath.c_str(), "w", stderr);
        (void)o; (void)e;
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        execve(exe.c_str(), argv, envp.data());
        // _exit skips the exit handlers and buffered output copied from the parent. The test sees
        // 127 if execve failed, 126 if the folder could not be entered.
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        pid_t w = wait4(pid, &status, WNOHANG, &usage);
        if (w == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeout_seconds)) {
            kill(pid, SIGKILL);
            // This wait blocks, so the killed child is reaped and its usage filled in.
            wait4(pid, &status, 0, &usage);
            r.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.max_rss_kb = usage.ru_maxrss;
    // A child ended by a signal or by the timeout keeps exit_code at -1.
    if (!r.timed_out && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.journal = read_file(journalPath);
    r.stdout_text = read_file(outPath);
    r.stderr_text = read_file(errPath);
    return r;
}

Image RunResult::snap(const std::string& name) const { return load_png(out_dir + "/" + name); }

bool RunResult::never_ran(int line) const {
    std::string at = ", line " + std::to_string(line) + ": '";
    for (size_t i = stderr_text.find(at); i != std::string::npos; i = stderr_text.find(at, i + 1)) {
        size_t end = stderr_text.find('\n', i);
        if (stderr_text.substr(i, end - i).find("' never ran: the program had ended") != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> RunResult::journal_lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    std::istringstream in(journal);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
}

Image load_png(const std::string& path) {
    Image img;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return img;
    // On a little-endian machine the bytes B, G, R, A read as 0xAARRGGBB; the mask below drops
    // alpha, so 0xff00c800 becomes 0x0000c800.
    png.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> buf(static_cast<size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&png);
        return img;
    }
    // The size is set only after a full decode, so ok() is false for a picture that failed to
    // load.
    img.w = static_cast<int>(png.width);
    img.h = static_cast<int>(png.height);
    img.px.resize(buf.size());
    for (size_t i = 0; i < buf.size(); i++) img.px[i] = buf[i] & 0x00ffffffu;
    return img;
}

}  // namespace harness
