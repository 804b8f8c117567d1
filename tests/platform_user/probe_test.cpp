// The headless host and the window layer on input scripts, through the probe
// program (probe.cpp): what each script command makes the program see, the
// pictures it leaves, and the exit code.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <filesystem>
#include <sstream>

#include "harness.h"

namespace {

std::vector<std::string> lines(const harness::RunResult& r, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(r.stdout_text);
    for (std::string l; std::getline(in, l);)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

const uint32_t kBlue = 0x0000FF, kRed = 0xFF0000;

TEST(Probe, WithoutAScriptItClosesAfterTheFirstPaint) {
    harness::RunResult r = harness::run_program("probe", "", {{"LAYER_SCRIPT", ""}});
    EXPECT_EQ(r.exit_code, 3);   // PostQuitMessage(3) reaches the process
    EXPECT_EQ(lines(r, "paint"), (std::vector<std::string>{"paint 0 0 720 520"}));
    EXPECT_EQ(lines(r, "quit"), (std::vector<std::string>{"quit 3"}));
}

TEST(Probe, SnapWritesTheClientArea) {
    harness::RunResult r = harness::run_program("probe", "snap a.png\n");
    harness::Image a = r.snap("a.png");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.w, 720);
    EXPECT_EQ(a.h, 520);
    EXPECT_EQ(a.at(0, 0), kBlue);
    EXPECT_EQ(a.at(719, 519), kBlue);
    EXPECT_EQ(r.exit_code, 3);
}

TEST(Probe, TicksCountTimerPeriods) {
    // t starts the 50 ms timer; each tick paints one more red column.
    harness::RunResult r = harness::run_program("probe", "key t\nticks 5\nsnap a.png\nticks 2\nsnap b.png\n");
    auto t = lines(r, "timer");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0], "timer 1 t=50");
    EXPECT_EQ(t[4], "timer 5 t=250");
    EXPECT_EQ(t[6], "timer 7 t=350");
    harness::Image a = r.snap("a.png"), b = r.snap("b.png");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_EQ(a.at(4 * 5 - 1, 5), kRed);    // five columns of 4 pixels
    EXPECT_EQ(a.at(4 * 5, 5), kBlue);
    EXPECT_EQ(b.at(4 * 7 - 1, 5), kRed);
    EXPECT_EQ(b.at(4 * 7, 5), kBlue);
}

TEST(Probe, WaitLetsVirtualTimePass) {
    harness::RunResult r = harness::run_program("probe", "key t\nwait 500\nkey t\nwait 500\n");
    auto t = lines(r, "timer");
    ASSERT_EQ(t.size(), 10u);   // 500 ms of a 50 ms timer, then stopped
    EXPECT_EQ(t[9], "timer 10 t=500");
}

TEST(Probe, KeysReachTheWindow) {
    harness::RunResult r = harness::run_program("probe", "key space\nkey left\nkey alt+f\nkey f10\nkey shift+a\nhold x 600\n");
    EXPECT_EQ(lines(r, "key"), (std::vector<std::string>{
        "key 32 rep=0", "key 37 rep=0", "key 16 rep=0", "key 65 rep=0", "key 88 rep=0", "key 88 rep=1", "key 88 rep=1",
        "key 88 rep=1", "key 88 rep=1"}));
    // Alt itself, Alt+F and F10 are system keys.
    EXPECT_EQ(lines(r, "syskey"), (std::vector<std::string>{"syskey 18 rep=0", "syskey 70 rep=0", "syskey 121 rep=0"}));
    // Characters: space, 'A' (Shift held), and x with its repeats at 500, 533, 566 and 599 ms.
    EXPECT_EQ(lines(r, "char"), (std::vector<std::string>{"char 32", "char 65", "char 120", "char 120", "char 120",
                                                          "char 120", "char 120"}));
}

TEST(Probe, TypeSendsEachCharacter) {
    // Cyrillic Zhe (U+0416) has no key: it comes as text only, in code page 1251 (0xC6).
    harness::RunResult r = harness::run_program("probe", "type aB1 \xd0\x96\n");
    EXPECT_EQ(lines(r, "key"), (std::vector<std::string>{"key 65 rep=0", "key 66 rep=0", "key 49 rep=0", "key 32 rep=0"}));
    EXPECT_EQ(lines(r, "char"), (std::vector<std::string>{"char 97", "char 66", "char 49", "char 32", "char 198"}));
}

TEST(Probe, UncoverRepaintsThatRectangle) {
    harness::RunResult r = harness::run_program("probe", "uncover 10 20 30 40\n");
    EXPECT_EQ(lines(r, "paint"), (std::vector<std::string>{"paint 0 0 720 520", "paint 10 20 40 60"}));
}

TEST(Probe, ResizeWithClassStyleZeroPaintsTheNewPart) {
    harness::RunResult r = harness::run_program("probe", "resize 800 520\nsnap a.png\n");
    EXPECT_EQ(lines(r, "size"), (std::vector<std::string>{"size 0 720 520", "size 0 800 520"}));
    EXPECT_EQ(lines(r, "paint"), (std::vector<std::string>{"paint 0 0 720 520", "paint 720 0 800 520"}));
    harness::Image a = r.snap("a.png");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.w, 800);
    EXPECT_EQ(a.at(799, 0), kBlue);
}

TEST(Probe, ResizeWithRedrawStylesPaintsEverything) {
    harness::RunResult r = harness::run_program("probe", "resize 600 400\n", {{"PROBE_REDRAW", "1"}});
    EXPECT_EQ(lines(r, "paint"), (std::vector<std::string>{"paint 0 0 720 520", "paint 0 0 600 400"}));
}

TEST(Probe, MinimiseAndRestore) {
    harness::RunResult r = harness::run_program("probe", "minimize\nrestore\n");
    EXPECT_EQ(lines(r, "size"), (std::vector<std::string>{"size 0 720 520", "size 1 0 0", "size 0 720 520"}));
    EXPECT_EQ(lines(r, "paint"), (std::vector<std::string>{"paint 0 0 720 520", "paint 0 0 720 520"}));
}

TEST(Probe, CloseEndsWithTheQuitCode) {
    harness::RunResult r = harness::run_program("probe", "close\n");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(lines(r, "destroy").size(), 1u);
}

// Lines the program never reached because it had ended are told, and the
// run fails: the keys after the close never reach the window.
TEST(Probe, LinesAfterTheProgramEndedFailTheRun) {
    harness::RunResult r = harness::run_program("probe", "close\n# a comment\n\nwait 1000\nkey t\n");
    EXPECT_EQ(r.exit_code, 120);
    EXPECT_EQ(lines(r, "destroy").size(), 1u);
    EXPECT_TRUE(lines(r, "key").empty());
    EXPECT_NE(r.stderr_text.find("line 4: 'wait 1000' never ran: the program had ended"), std::string::npos)
        << r.stderr_text;
    EXPECT_TRUE(r.never_ran(5)) << r.stderr_text;
    EXPECT_FALSE(r.never_ran(2) || r.never_ran(3)) << "a comment or a blank line is no command";
}

// A program that does not end by itself once the script has closed its
// windows is ended by the layer with a status of its own (121), never 0, so
// that "closing ends with exit code 0" can fail.
TEST(Probe, AProgramThatIgnoresClosingIsEndedAtTheScriptsEnd) {
    harness::RunResult r = harness::run_program("probe", "key t\nticks 3\n", {{"PROBE_IGNORE_CLOSE", "1"}}, "", 60);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 121);
    EXPECT_EQ(lines(r, "close").size(), 1u);
    EXPECT_TRUE(lines(r, "destroy").empty());
    EXPECT_NE(r.stderr_text.find("did not end by itself (its window did not close)"), std::string::npos)
        << r.stderr_text;
}

TEST(Probe, AProgramThatDestroysItsWindowWithoutQuittingIsEndedWithItsOwnStatus) {
    harness::RunResult r = harness::run_program("probe", "key t\nticks 3\n", {{"PROBE_NO_QUIT", "1"}}, "", 60);
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 121);
    EXPECT_EQ(lines(r, "destroy").size(), 1u);
    EXPECT_TRUE(lines(r, "quit").empty());
    EXPECT_NE(r.stderr_text.find("did not end by itself (its windows are gone but it did not quit)"),
              std::string::npos)
        << r.stderr_text;
}

// A run whose script or outputs failed says so and ends with status 120,
// whatever the program's own code (the probe's is 3).
struct FailCase {
    const char* what;
    std::string script;
    harness::Env env;   // "@" in a value stands for a fresh folder of the test
    const char* message;
};

const FailCase kFailures[] = {
    {"a folder as the script", "", {{"LAYER_SCRIPT", "@"}}, "is a folder, not a file"},
    {"a missing script", "", {{"LAYER_SCRIPT", "@/missing.script"}}, "cannot read the input script"},
    {"a journal in a missing folder", "", {{"LAYER_JOURNAL", "@/no/such/folder/journal.txt"}},
     "cannot open the journal"},
    {"a journal that cannot be written", "", {{"LAYER_JOURNAL", "/dev/full"}}, "cannot write the journal"},
    {"a snapshot that cannot be written", "snap a.png\n", {{"LAYER_OUT", "@/file"}}, "cannot write"},
    {"a recording that cannot be started", "record a.gif\n", {{"LAYER_OUT", "@/file"}}, "cannot write"},
    {"a recording that cannot be written", "record a.gif\nwait 300\nendrecord\n", {{"LAYER_OUT", "@/full"}},
     "error writing"},
    {"a picture name with ..", "snap ../x.png\n", {}, "line 1: picture name '../x.png'"},
    {"an absolute picture name", "wait 10\nsnapall @/abs/x.png\n", {}, "line 2: picture name"},
    {"an absolute recording name", "record /x.gif\n", {}, "line 1: picture name '/x.gif'"},
    {"a script that cannot be read", "", {{"LAYER_SCRIPT", "/proc/self/mem"}},
     "cannot read the input script /proc/self/mem: Input/output error"},
    {"a line too long", "wait 1\n#" + std::string(1 << 20, 'x') + "\nsnap a.png\n", {},
     "line 2: the line is longer than 1048576 bytes: the script ends here"},
    {"a word too many", "snap x.png y\n", {}, "line 1: bad arguments to 'snap' (skipped)"},
    {"a recording of no interval", "record r.gif 0\n", {}, "line 1: bad arguments to 'record' (skipped)"},
    {"a menu item that is not there", "wait 10\nmenu File/Open\n", {}, "line 2: no menu item 'File/Open'"},
    {"the end of no recording", "endrecord\n", {}, "line 1: no recording to end"},
    {"a NUL byte in a picture name", std::string("snap n\0ul.png\n", 14), {}, "picture name 'n\\0ul.png' holds a NUL"},
};

TEST(Probe, FailedScriptsAndOutputsEndWithTheLayersStatus) {
    for (const FailCase& c : kFailures) {
        std::string dir = harness::temp_dir("probe-fail");
        {
            // "@/file" is a file, so nothing can be written under it
            FILE* f = std::fopen((dir + "/file").c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fclose(f);
            // "@/full/a.gif" is the full device: it opens, but no write succeeds
            std::filesystem::create_directory(dir + "/full");
            std::filesystem::create_symlink("/dev/full", dir + "/full/a.gif");
        }
        auto fill = [&](std::string v) {
            for (size_t at; (at = v.find('@')) != std::string::npos;) v.replace(at, 1, dir);
            return v;
        };
        harness::Env env;
        for (const auto& kv : c.env) env.emplace_back(kv.first, fill(kv.second));
        harness::RunResult r = harness::run_program("probe", fill(c.script), env, "", 60);
        EXPECT_FALSE(r.timed_out) << c.what;
        EXPECT_EQ(r.exit_code, 120) << c.what << "\n" << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.what << "\n" << r.stderr_text;
        EXPECT_NE(r.stderr_text.find("exit status 120"), std::string::npos) << c.what;
        EXPECT_FALSE(std::filesystem::exists(dir + "/abs")) << c.what << ": no folder made outside LAYER_OUT";
        EXPECT_FALSE(std::filesystem::exists(r.out_dir + "/n")) << c.what << ": no name cut at a NUL";
    }
}

// Names inside LAYER_OUT, sub-folders included, are written.
TEST(Probe, PictureNamesInsideTheOutputFolder) {
    harness::RunResult r = harness::run_program("probe", "snap sub/dir/a.png\nsnap x..y.png\n");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_TRUE(r.snap("sub/dir/a.png").ok());
    EXPECT_TRUE(r.snap("x..y.png").ok());
}

// A byte-order mark before the first line is skipped; lines end at CR LF or
// CR alone as at LF.
TEST(Probe, ByteOrderMarkAndLineEnds) {
    harness::RunResult r = harness::run_program("probe", "\xEF\xBB\xBFkey t\r\nticks 2\rsnap a.png\r");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(lines(r, "timer").size(), 2u);
    EXPECT_TRUE(r.snap("a.png").ok());
}

// The script may be a pipe: it is read as the program takes its commands.
TEST(Probe, ScriptFromAPipe) {
    std::string dir = harness::temp_dir("probe-fifo"), fifo = dir + "/script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        int fd = -1;   // opened once the program has opened its end
        for (int i = 0; i < 30000 && fd < 0; i++) {
            fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (fd < 0) return;
        fcntl(fd, F_SETFL, 0);
        const char part1[] = "key t\nticks 4\n", part2[] = "snap a.png\n";
        if (write(fd, part1, sizeof part1 - 1) < 0) {}
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (write(fd, part2, sizeof part2 - 1) < 0) {}
        close(fd);
    });
    harness::RunResult r = harness::run_program("probe", "", {{"LAYER_SCRIPT", fifo}}, "", 60);
    writer.join();
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text;
    EXPECT_EQ(lines(r, "timer").size(), 4u);
    EXPECT_TRUE(r.snap("a.png").ok());
}

// A name as long as the system allows is written, however deep its folders
// (each is made and opened from the one before, so the whole path may be
// longer still).
TEST(Probe, PictureNamesUpToThePathLimit) {
    std::string deep;
    while (deep.size() + 2 + 5 <= PATH_MAX - 1) deep += "d/";
    harness::RunResult r = harness::run_program("probe", "snap " + deep + "x.png\n");
    EXPECT_EQ(r.exit_code, 3) << r.stderr_text.substr(0, 300);
}

// A picture named as a file the run writes already (the recording being
// made, the journal) or reads its script from, however the name is spelled,
// is refused, and that file stays as it was.
TEST(Probe, APictureIsNeverWrittenOverAnotherFileOfTheRun) {
    struct Clash {
        const char* what;
        std::string script;
        const char* journal;   // in the test's folder, which is LAYER_OUT
        const char* link;      // a link to the journal, made first
        const char* message;
        const char* kept;      // the file that must stay, and how it starts
        std::string starts;
    };
    const std::string gif = "GIF89a", journal = "window class=\"Probe\"", script = "snap s.script\n";
    const Clash cases[] = {
        {"the recording", "record r.gif 50\nkey t\nticks 3\nsnap r.gif\nticks 3\nendrecord\n", nullptr, nullptr,
         "line 4: picture name 'r.gif' is the recording being made: refused", "r.gif", gif},
        {"the recording spelled otherwise", "record sub/r.gif\nkey t\nticks 3\nsnapall sub/./r.gif\nendrecord\n",
         nullptr, nullptr, "line 4: picture name 'sub/./r.gif' is the recording being made", "sub/r.gif", gif},
        {"the recording recorded again", "record r.gif\nrecord ./r.gif\nendrecord\n", nullptr, nullptr,
         "line 2: picture name './r.gif' is the recording being made", "r.gif", gif},
        {"the journal", "snap j.txt\n", "j.txt", nullptr, "line 1: picture name 'j.txt' is the journal: refused",
         "j.txt", journal},
        {"the journal through a link", "snap link.txt\n", "./j.txt", "link.txt", "picture name 'link.txt' is the journal",
         "j.txt", journal},
        {"the journal as a recording", "record j.txt\n", "j.txt", nullptr, "picture name 'j.txt' is the journal",
         "j.txt", journal},
        {"the script", script, nullptr, nullptr, "line 1: picture name 's.script' is the input script", "s.script",
         script},
    };
    for (const Clash& c : cases) {
        std::string dir = harness::temp_dir("probe-clash");
        std::ofstream(dir + "/s.script") << c.script;
        if (c.link) std::filesystem::create_symlink("j.txt", dir + "/" + c.link);
        harness::Env env{{"LAYER_OUT", dir}, {"LAYER_SCRIPT", dir + "/s.script"}};
        if (c.journal) env.emplace_back("LAYER_JOURNAL", dir + "/" + c.journal);
        harness::RunResult r = harness::run_program("probe", "", env, "", 60);
        EXPECT_EQ(r.exit_code, 120) << c.what << "\n" << r.stderr_text;
        EXPECT_NE(r.stderr_text.find(c.message), std::string::npos) << c.what << "\n" << r.stderr_text;
        std::ifstream f(dir + "/" + c.kept, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.compare(0, c.starts.size(), c.starts), 0) << c.what << ": " << c.kept << " was written over";
        if (c.starts == gif) {
            EXPECT_EQ(text.back(), ';') << c.what << ": the recording was finished";
        }
    }
}

// Stopped by a signal while it records, a run leaves no half-written GIF
// under the recording's name, nor its temporary file; a recording finished
// before stays; and the process ends by the signal, so that a shell reports
// 128 plus its number.
TEST(Probe, ASignalDuringARecordingLeavesNoHalfWrittenFile) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        std::string dir = harness::temp_dir("probe-signal"), out = dir + "/out";
        std::filesystem::create_directory(out);
        std::ofstream(dir + "/s.script") << "record done.gif 50\nkey t\nticks 3\nendrecord\n"
                                            "record r.gif 50\nticks 1000000000\n";
        std::string exe = harness::program_path("probe"), said = dir + "/stdout.txt";
        pid_t pid = fork();
        if (pid == 0) {
            setenv("LAYER_BACKEND", "headless", 1);
            setenv("LAYER_SCRIPT", (dir + "/s.script").c_str(), 1);
            setenv("LAYER_OUT", out.c_str(), 1);
            unsetenv("LAYER_JOURNAL");
            if (!std::freopen(said.c_str(), "w", stdout)) _exit(126);
            execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // "timer 100": the second recording has many frames
        bool recording = false;
        for (int i = 0; i < 3000 && !recording; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream f(said);
            std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            recording = text.find("timer 100 ") != std::string::npos;
        }
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(recording) << sig;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().filename().string());
        EXPECT_EQ(files, (std::vector<std::string>{"done.gif"})) << "signal " << sig;
    }
}

TEST(Probe, MouseInsideOnlyUnlessCaptured) {
    harness::RunResult r = harness::run_program("probe",
        "move 10 10\nmove -5 10\nmove 10 -3\nclick 700 500 right\nkey c\ndrag 10 10 -20 -10 2\n");
    // 0x200 move, 0x201/0x202 left button, 0x204/0x205 right button.
    EXPECT_EQ(lines(r, "mouse"), (std::vector<std::string>{
        "mouse 512 10 10 0", "mouse 512 700 500 0", "mouse 516 700 500 2", "mouse 517 700 500 0",
        "mouse 512 10 10 0", "mouse 513 10 10 1", "mouse 512 -5 0 1", "mouse 512 -20 -10 1",
        "mouse 514 -20 -10 0"}));
}

TEST(Probe, RecordWritesAnAnimatedGif) {
    harness::RunResult r = harness::run_program("probe", "record run.gif 50\nkey t\nticks 4\nendrecord\n");
    FILE* f = std::fopen((r.out_dir + "/run.gif").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char sig[6] = {};
    ASSERT_EQ(std::fread(sig, 1, 6, f), 6u);
    std::fclose(f);
    EXPECT_EQ(std::string(sig, 6), "GIF89a");
}

TEST(Probe, ObjectsJournalledAfterEachPresent) {
    harness::RunResult r = harness::run_program("probe", "key t\nticks 20\n");
    auto objs = r.journal_lines("objects ");
    ASSERT_GE(objs.size(), 20u);
    for (auto& l : objs) EXPECT_EQ(l, "objects gdi=0 dc=0");
}

}  // namespace
