// host_headless.cpp - the back-end without a display.
//
// Each surface keeps the last frame presented to it.  Input comes from the
// script that LAYER_SCRIPT names (format: platform/README.md); without one the
// run closes its windows at the first wait.  Time is virtual and starts at 0:
// it moves only when the script waits (`wait`, `ticks`, `hold`) or when the
// program sleeps.  Snapshots (PNG) and recordings (GIF) go to LAYER_OUT.
//
// The script runs whenever the program asks for an event and none is queued:
// its commands, read a line at a time as they are needed, queue events, take
// pictures, or start a wait.  While a `wait MS`
// runs, a program that waits with a timeout (a timer pending) finds the clock
// moved to its deadline; while `ticks N` runs, every such wait and every sleep
// counts as one tick and moves the clock to its deadline, and a wait without a
// timeout ends the ticks at once.  When the script has run out, every surface
// gets Close; script_finished() then tells the layer to end a program that
// goes on waiting.  A program that ends before its script leaves lines never
// run: they are told at the end of the process, and the run fails.
//
// A surface keeps the picture presented to it (the caller hands it over and
// gets the memory of the one before), and a recording reads its frames there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "backend.h"
#include "image_out.h"
#include "journal.h"
#include "out_files.h"
#include "run_status.h"
#include "script.h"
#include "settings.h"

namespace host {

namespace {

struct HeadlessSurface {
    std::string title;
    int w = 0, h = 0;
    std::vector<uint32_t> frame;          // the whole surface as last presented
    int fw = 0, fh = 0;                   // its size
    int cx = 0, cy = 0, cw = 0, ch = 0;   // its client rectangle
    bool presented = false;
    Frame whole() const { return Frame{frame.data(), fw, fh, fw}; }
    Frame client() const { return clip(whole(), cx, cy, cw, ch); }
};

struct Timed {
    uint64_t due;
    Event ev;
    bool more = false;   // taking it lets the running stream make its next step
};

const uint64_t kNever = ~uint64_t(0);

class Headless : public Backend {
public:
    Headless() {
        layer::run_status_begin();
        scriptPath_ = layer::setting("LAYER_SCRIPT");
        if (!scriptPath_.empty()) open_script();
        outDir_ = layer::setting("LAYER_OUT", ".");
        std::atexit([] {
            if (!instance_) return;
            instance_->tell_lines_not_run();
            if (!instance_->recorder_.active()) return;
            instance_->recordDirty_ = true;
            instance_->record_poll(true);
            instance_->recorder_.finish();
        });
        instance_ = this;
    }
    ~Headless() override {
        if (instance_ == this) instance_ = nullptr;   // the end-of-run handler finds no back-end
    }

    int open_surface(int width, int height, const std::string& title, bool) override {
        int id = nextId_++;
        HeadlessSurface& s = surfaces_[id];
        s.title = title;
        s.w = width;
        s.h = height;
        return id;
    }
    void close_surface(int id) override { surfaces_.erase(id); }
    void set_title(int id, const std::string& title) override {
        auto it = surfaces_.find(id);
        if (it != surfaces_.end()) it->second.title = title;
    }
    void resize_surface(int id, int width, int height) override {
        auto it = surfaces_.find(id);
        if (it != surfaces_.end()) { it->second.w = width; it->second.h = height; }
    }
    void present(int id, std::vector<uint32_t>& pixels, int width, int height, int cx, int cy, int cw,
                 int ch) override {
        auto it = surfaces_.find(id);
        size_t n = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
        if (it == surfaces_.end() || n == 0 || pixels.size() < n) return;
        HeadlessSurface& s = it->second;
        s.frame.swap(pixels);   // kept; the caller makes the next picture in the memory of this one's
        pixels.resize(n);
        s.w = s.fw = width;
        s.h = s.fh = height;
        s.cx = cx; s.cy = cy; s.cw = cw; s.ch = ch;
        s.presented = true;
        if (id == main_surface()) recordDirty_ = true;
        record_poll(false);
    }
    Frame picture(int id) const override {
        auto it = surfaces_.find(id);
        return it != surfaces_.end() && it->second.presented ? it->second.whole() : Frame{nullptr, 0, 0, 0};
    }
    void capture_mouse(int, bool) override {}

    bool wait_event(Event& ev, int timeoutMs) override {
        if (timeoutMs != 0) idlePolls_ = 0;
        for (;;) {
            if (pop_due(ev)) { idlePolls_ = 0; return true; }
            if (!finished_ && !blocked()) { run_command(); continue; }
            uint64_t next = queue_.empty() ? kNever : queue_.front().due;
            if (ticks_ > 0) {
                if (timeoutMs < 0) { ticks_ = 0; continue; }
                if (timeoutMs == 0) return idle_poll();
                uint64_t deadline = now_ + static_cast<uint64_t>(timeoutMs);
                if (next <= deadline) { advance(next); continue; }
                advance(deadline);
                --ticks_;
                return false;
            }
            if (waitUntil_ > now_ || next != kNever) {
                uint64_t target = std::min(waitUntil_ > now_ ? waitUntil_ : kNever, next);
                if (timeoutMs == 0) return idle_poll();
                // A deadline that falls on the end of the wait is still
                // inside it: the program's timer fires before the script goes on.
                if (timeoutMs > 0 && now_ + static_cast<uint64_t>(timeoutMs) <= target) {
                    advance(now_ + static_cast<uint64_t>(timeoutMs));
                    return false;
                }
                advance(target);
                continue;
            }
            // The script has run out and every event is delivered.
            if (timeoutMs > 0) advance(now_ + static_cast<uint64_t>(timeoutMs));
            return false;
        }
    }

    uint64_t now_ms() override { return now_; }
    void sleep_ms(int ms) override {
        idlePolls_ = 0;
        advance(now_ + static_cast<uint64_t>(std::max(ms, 0)));
        if (ticks_ > 0) --ticks_;
    }
    bool headless() const override { return true; }
    bool script_finished() const override { return finished_ && queue_.empty(); }

private:
    static Headless* instance_;

    bool blocked() const { return ticks_ > 0 || waitUntil_ > now_ || !queue_.empty(); }

    // A program that only polls would never let a `wait` end: after many
    // empty polls in a row the clock moves on by a millisecond.
    bool idle_poll() {
        if (++idlePolls_ >= 10000) {
            idlePolls_ = 0;
            advance(now_ + 1);
        }
        return false;
    }

    void advance(uint64_t t) {
        if (t > now_) now_ = t;
    }

    bool pop_due(Event& ev) {
        if (queue_.empty() || queue_.front().due > now_) return false;
        ev = queue_.front().ev;
        bool more = queue_.front().more;
        queue_.pop_front();
        if (more) stream_step();
        return true;
    }

    // Events are kept in the order of their times, equal times first come first.
    void push(uint64_t due, const Event& ev, bool more = false) {
        auto it = std::upper_bound(queue_.begin(), queue_.end(), due,
                                   [](uint64_t d, const Timed& t) { return d < t.due; });
        queue_.insert(it, Timed{due, ev, more});
    }

    // The steps of a drag, the repeats of a held key and the characters
    // typed are made one at a time: the next is queued when the program
    // takes the one before, so a drag of a million steps, a key held for
    // hours or a line of a million characters keeps a few events in memory.
    // The stream's last queued event carries `more`.
    struct Stream {
        enum Kind { None, DragSteps, Repeats, Chars } kind = None;
        uint64_t due = 0;          // DragSteps, Chars: the command's time; Repeats: the next repeat
        uint64_t up = 0;           // Repeats: the release
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, n = 0, i = 0, button = 0;
        KeyStroke key;
        unsigned mods = 0;
        std::string text;          // Chars: the UTF-8 text, typed up to byte `at`
        size_t at = 0;
    };

    void stream_step() {
        Stream& st = stream_;
        if (st.kind == Stream::DragSteps) {
            if (st.i <= st.n) {
                // Step i of n lies i/n of the way, truncated toward the start.
                int x = st.x1 + static_cast<int>(static_cast<long long>(st.x2 - st.x1) * st.i / st.n);
                int y = st.y1 + static_cast<int>(static_cast<long long>(st.y2 - st.y1) * st.i / st.n);
                ++st.i;
                mouse(EventType::MouseMove, x, y, 0, st.due, true);
            } else {
                st.kind = Stream::None;
                mouse(EventType::MouseUp, st.x2, st.y2, st.button, st.due, false);
            }
        } else if (st.kind == Stream::Repeats) {
            if (st.due < st.up) {
                key_events(st.due, st.key, st.mods, true, true, true);
                st.due += 33;
            } else {
                st.kind = Stream::None;
            }
        } else if (st.kind == Stream::Chars) {
            // A character with a key is typed on it; others come as text only.
            uint32_t cp = utf8_next(st.text, st.at);
            bool more = st.at < st.text.size();
            KeyStroke k;
            if (key_for_char(cp, k)) {
                key_events(st.due, k, k.mods, true, false);
                key_events(st.due, k, k.mods, false, false, more);
            } else {
                Event tx = make(EventType::Text);
                tx.codepoint = cp;
                push(st.due, tx, more);
            }
            if (!more) st = Stream();
        }
    }

    int main_surface() const {
        for (auto& kv : surfaces_) return kv.first;   // the oldest open surface
        return 0;
    }
    const HeadlessSurface* main_ptr() const {
        auto it = surfaces_.find(main_surface());
        return it == surfaces_.end() ? nullptr : &it->second;
    }

    Event make(EventType t) const {
        Event e;
        e.type = t;
        e.surface = main_surface();
        return e;
    }

    void to_surface(int x, int y, int& sx, int& sy) const {
        const HeadlessSurface* s = main_ptr();
        sx = x + (s ? s->cx : 0);
        sy = y + (s ? s->cy : 0);
    }

    // `more` marks the last event queued (see Stream).
    void key_events(uint64_t t, const KeyStroke& k, unsigned mods, bool down, bool repeat, bool more = false) {
        Event e = make(down ? EventType::KeyDown : EventType::KeyUp);
        e.vk = k.vk;
        e.scancode = k.scancode;
        e.mods = mods;
        e.repeat = repeat;
        bool text = down && k.text;
        push(t, e, more && !text);
        if (text) {
            Event tx = make(EventType::Text);
            tx.codepoint = k.text;
            tx.mods = mods;
            push(t, tx, more);
        }
    }

    // Presses the modifiers and the key at `t`; for a hold, repeats the key
    // and releases everything at t + holdMs.
    void press(const std::vector<KeyStroke>& keys, uint64_t t, int holdMs) {
        unsigned mods = 0;
        for (size_t i = 0; i + 1 < keys.size(); i++) {
            mods = keys[i].mods;
            key_events(t, keys[i], mods, true, false);
        }
        const KeyStroke& k = keys.back();
        mods = k.mods;
        key_events(t, k, mods, true, false);
        uint64_t up = t;
        if (holdMs > 0) {
            // The repeats, from t + 500 every 33 ms while before the release,
            // come one at a time; the first is queued now.
            up = t + static_cast<uint64_t>(holdMs);
            stream_ = Stream();
            stream_.kind = Stream::Repeats;
            stream_.due = t + 500;
            stream_.up = up;
            stream_.key = k;
            stream_.mods = mods;
            stream_step();
        }
        key_events(up, k, mods, false, false);
        for (size_t i = keys.size() - 1; i-- > 0;) {
            unsigned after = i > 0 ? keys[i - 1].mods : 0;
            key_events(up, keys[i], after, false, false);
        }
    }

    void mouse(EventType t, int x, int y, int button) { mouse(t, x, y, button, now_, false); }
    void mouse(EventType t, int x, int y, int button, uint64_t due, bool more) {
        Event e = make(t);
        to_surface(x, y, e.x, e.y);
        e.button = button;
        if (t == EventType::MouseDown) buttons_ |= 1u << (button - 1);
        if (t == EventType::MouseUp) buttons_ &= ~(1u << (button - 1));
        e.buttons = buttons_;
        mouseX_ = x;
        mouseY_ = y;
        push(due, e, more);
    }

    // A command of the script that cannot run: told with its line, and the
    // run fails.
    void line_failed(int line, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
        std::fprintf(stderr, "layer: %s, line %d: ", scriptPath_.c_str(), line);
        va_list ap;
        va_start(ap, fmt);
        std::vfprintf(stderr, fmt, ap);
        va_end(ap);
        std::fputc('\n', stderr);
        layer::mark_run_failed();
    }

    // The file a picture name (inside LAYER_OUT: the script refuses others)
    // stands for, its folders made; false, told, when it cannot be written
    // or is a file the run writes already (or reads its script from).
    bool picture_file(const ScriptCommand& c, OutFile& where) {
        std::string path = outDir_ + "/" + c.text, error;
        if (!where.locate(path, error)) {
            line_failed(c.line, "cannot write %s: %s", shown_name(path).c_str(), error.c_str());
            return false;
        }
        const char* taken = nullptr;
        const PendingFile& rec = recorder_.output();
        if (recorder_.active() && rec.open_now() && (where.same_file(rec.target()) || where.same_file(rec.temp_id())))
            taken = "the recording being made";
        else if (where.same_file(file_id_of_fd(layer::journal_fd())))
            taken = "the journal";
        else if (script_ && where.same_file(file_id_of_fd(script_->fd())))
            taken = "the input script";
        if (taken) {
            line_failed(c.line, "picture name '%s' is %s: refused", shown_name(c.text).c_str(), taken);
            return false;
        }
        return true;
    }

    void snap(const ScriptCommand& c, bool all) {
        const HeadlessSurface* s = main_ptr();
        if (!s || !s->presented) {
            line_failed(c.line, "nothing to write to %s: no picture shown yet", shown_name(c.text).c_str());
            return;
        }
        OutFile where;
        std::string error;
        if (picture_file(c, where) && !write_png(where, all ? s->whole() : s->client(), error))
            line_failed(c.line, "cannot write %s: %s", shown_name(where.path()).c_str(), error.c_str());
    }

    void record(const ScriptCommand& c) {
        OutFile where;
        if (!picture_file(c, where)) return;
        std::string path = where.path(), error;
        if (!recorder_.start(std::move(where), c.a[0], error)) {
            line_failed(c.line, "cannot write %s: %s", shown_name(path).c_str(), error.c_str());
            return;
        }
        recordDirty_ = true;
        record_poll(true);
    }

    // Adds a GIF frame when the picture changed and the interval has passed
    // (or at the end of the recording, whatever the interval).  It runs when
    // a picture is shown, so a frame is always the picture of its moment,
    // read where the surface keeps it.
    void record_poll(bool ending) {
        if (!recorder_.active() || !recordDirty_) return;
        if (!ending && recorder_.has_frames() &&
            now_ < recorder_.last_time() + static_cast<uint64_t>(recorder_.interval()))
            return;
        const HeadlessSurface* s = main_ptr();
        Frame p = s && s->presented ? s->client() : Frame{nullptr, 0, 0, 0};
        if (p.width == 0) return;
        recordDirty_ = false;
        if (recorder_.same_as_last(p)) return;
        recorder_.add(p, now_);
    }

    // The script, opened at the start; one that cannot be read fails the
    // run, and its commands do not run.
    void open_script() {
        int fd = open(scriptPath_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0) {
            layer::run_failed("cannot read the input script %s: %s", scriptPath_.c_str(), std::strerror(errno));
        } else if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            layer::run_failed("the input script %s is a folder, not a file", scriptPath_.c_str());
            close(fd);
        } else {
            script_ = std::make_unique<ScriptLines>(fd);
        }
    }

    // The next command of the script, read when it is needed; false at its
    // end.  A line that cannot be read is told and skipped, and fails the
    // run; a line too long or a failed read ends the script there.
    bool next_command(ScriptCommand& c) {
        if (!script_ || scriptEnded_) return false;
        std::string raw, why;
        for (;;) {
            switch (script_->next(raw)) {
            case ScriptLines::Line:
                switch (parse_line(raw, script_->number(), c, why)) {
                case LineKind::Command: return true;
                case LineKind::Nothing: continue;
                case LineKind::Bad: line_failed(script_->number(), "%s (skipped)", why.c_str()); continue;
                }
                continue;
            case ScriptLines::TooLong:
                line_failed(script_->number(), "the line is longer than %zu bytes: the script ends here",
                            ScriptLines::kMaxLine);
                break;
            case ScriptLines::Failed:
                layer::run_failed("cannot read the input script %s: %s", scriptPath_.c_str(),
                                  std::strerror(script_->error()));
                break;
            case ScriptLines::End: break;
            }
            scriptEnded_ = true;
            return false;
        }
    }

    // At the end of the process, when the program ended before its script:
    // the commands never reached are told (those there to be read without
    // waiting for a writer, the first few), and the run fails.
    void tell_lines_not_run() {
        if (finished_ || !script_ || scriptEnded_) return;
        scriptEnded_ = true;
        const int kTold = 10;
        int told = 0;
        std::string raw, why;
        ScriptCommand c;
        while (script_->next_ready(raw) == ScriptLines::Line) {
            if (parse_line(raw, script_->number(), c, why) == LineKind::Nothing) continue;
            if (told == kTold) {
                std::fprintf(stderr, "layer: %s: lines from %d on never ran either\n", scriptPath_.c_str(),
                             script_->number());
                break;
            }
            line_failed(script_->number(), "'%s' never ran: the program had ended", shown_name(raw).c_str());
            told++;
        }
    }

    void run_command() {
        ScriptCommand c;
        if (!next_command(c)) {
            for (auto& kv : surfaces_) {
                Event e;
                e.type = EventType::Close;
                e.surface = kv.first;
                push(now_, e);
            }
            finished_ = true;
            return;
        }
        switch (c.kind) {
        case ScriptCommand::Key: press(c.keys, now_, 0); break;
        case ScriptCommand::Hold:
            press(c.keys, now_, c.a[0]);
            waitUntil_ = now_ + static_cast<uint64_t>(c.a[0]);
            break;
        case ScriptCommand::Type:
            if (c.text.empty()) break;
            stream_ = Stream();
            stream_.kind = Stream::Chars;
            stream_.due = now_;
            stream_.text = std::move(c.text);
            stream_step();
            break;
        case ScriptCommand::Move: mouse(EventType::MouseMove, c.a[0], c.a[1], 0); break;
        case ScriptCommand::Down: mouse(EventType::MouseDown, mouseX_, mouseY_, c.button); break;
        case ScriptCommand::Up: mouse(EventType::MouseUp, mouseX_, mouseY_, c.button); break;
        case ScriptCommand::Click:
            mouse(EventType::MouseMove, c.a[0], c.a[1], 0);
            mouse(EventType::MouseDown, c.a[0], c.a[1], c.button);
            mouse(EventType::MouseUp, c.a[0], c.a[1], c.button);
            break;
        case ScriptCommand::Drag: {
            mouse(EventType::MouseMove, c.a[0], c.a[1], 0);
            mouse(EventType::MouseDown, c.a[0], c.a[1], c.button, now_, true);
            stream_ = Stream();
            stream_.kind = Stream::DragSteps;
            stream_.due = now_;
            stream_.x1 = c.a[0];
            stream_.y1 = c.a[1];
            stream_.x2 = c.a[2];
            stream_.y2 = c.a[3];
            stream_.n = c.a[4];
            stream_.i = 1;
            stream_.button = c.button;
            break;
        }
        case ScriptCommand::Resize: {
            const HeadlessSurface* s = main_ptr();
            Event e = make(EventType::Resize);
            e.w = c.a[0] + (s ? s->w - s->cw : 0);
            e.h = c.a[1] + (s ? s->h - s->ch : 0);
            push(now_, e);
            break;
        }
        case ScriptCommand::Minimize: push(now_, make(EventType::Minimize)); break;
        case ScriptCommand::Restore: push(now_, make(EventType::Restore)); break;
        case ScriptCommand::Uncover: {
            Event e = make(EventType::Expose);
            to_surface(c.a[0], c.a[1], e.x, e.y);
            e.w = c.a[2];
            e.h = c.a[3];
            push(now_, e);
            break;
        }
        case ScriptCommand::Menu: {
            std::vector<std::pair<int, int>> points;
            MenuPathResolver resolve = menu_path_resolver();
            if (!resolve || !resolve(main_surface(), c.text, points)) {
                line_failed(c.line, "no menu item '%s'", shown_name(c.text).c_str());
                break;
            }
            for (const auto& p : points) {
                mouse(EventType::MouseMove, p.first, p.second, 0);
                mouse(EventType::MouseDown, p.first, p.second, ButtonLeft);
                mouse(EventType::MouseUp, p.first, p.second, ButtonLeft);
            }
            break;
        }
        case ScriptCommand::Close: push(now_, make(EventType::Close)); break;
        case ScriptCommand::Wait: waitUntil_ = now_ + static_cast<uint64_t>(c.a[0]); break;
        case ScriptCommand::Ticks: ticks_ = c.a[0]; break;
        case ScriptCommand::Snap: snap(c, false); break;
        case ScriptCommand::SnapAll: snap(c, true); break;
        case ScriptCommand::Record: record(c); break;
        case ScriptCommand::EndRecord:
            if (!recorder_.active()) {
                line_failed(c.line, "no recording to end");
                break;
            }
            recordDirty_ = true;
            record_poll(true);
            recorder_.finish();
            break;
        }
    }

    std::string scriptPath_;
    std::unique_ptr<ScriptLines> script_;   // none: no script, or it cannot be read
    bool scriptEnded_ = false;              // every line read (or the rest cannot be)
    std::string outDir_;
    std::map<int, HeadlessSurface> surfaces_;
    int nextId_ = 1;
    std::deque<Timed> queue_;
    Stream stream_;
    uint64_t now_ = 0;
    uint64_t waitUntil_ = 0;
    int ticks_ = 0;
    bool finished_ = false;
    int idlePolls_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    unsigned buttons_ = 0;
    GifRecorder recorder_;
    bool recordDirty_ = false;
};

Headless* Headless::instance_ = nullptr;

}  // namespace

Backend* make_headless_backend() { return new Headless(); }

}  // namespace host
