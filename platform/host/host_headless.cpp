// host_headless.cpp - the back-end without a display.
//
// Each surface keeps the last frame presented to it.  Input comes from the
// script that LAYER_SCRIPT names (format: platform/README.md); without one the
// run closes its windows at the first wait.  Time is virtual and starts at 0:
// it moves only when the script waits (`wait`, `ticks`, `hold`) or when the
// program sleeps.  Snapshots (PNG) and recordings (GIF) go to LAYER_OUT.
//
// The script runs whenever the program asks for an event and none is queued:
// its commands queue events, take pictures, or start a wait.  While a `wait MS`
// runs, a program that waits with a timeout (a timer pending) finds the clock
// moved to its deadline; while `ticks N` runs, every such wait and every sleep
// counts as one tick and moves the clock to its deadline, and a wait without a
// timeout ends the ticks at once.  When the script has run out, every surface
// gets Close; script_finished() then tells the layer to end a program that
// goes on waiting.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "backend.h"
#include "image_out.h"
#include "run_status.h"
#include "script.h"
#include "settings.h"

namespace host {

namespace {

struct HeadlessSurface {
    std::string title;
    int w = 0, h = 0;
    Picture frame;               // the whole surface as last presented
    int cx = 0, cy = 0, cw = 0, ch = 0;   // its client rectangle
    bool presented = false;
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
        std::string path = layer::setting("LAYER_SCRIPT");
        if (!path.empty()) {
            // A script that cannot be read fails the run; its commands do not run.
            std::error_code ec;
            std::ifstream f;
            if (std::filesystem::is_directory(path, ec)) {
                layer::run_failed("the input script %s is a folder, not a file", path.c_str());
            } else if (f.open(path, std::ios::binary), !f) {
                layer::run_failed("cannot read the input script %s: %s", path.c_str(), std::strerror(errno));
            } else {
                std::stringstream ss;
                ss << f.rdbuf();
                if (f.bad()) {
                    layer::run_failed("cannot read the input script %s", path.c_str());
                } else {
                    std::vector<std::string> errors;
                    int refused = 0;
                    script_ = parse_script(ss.str(), errors, &refused);
                    for (auto& e : errors) std::fprintf(stderr, "layer: %s, %s (skipped)\n", path.c_str(), e.c_str());
                    if (refused) layer::mark_run_failed();   // those pictures will be missing
                }
            }
        }
        outDir_ = layer::setting("LAYER_OUT", ".");
        std::atexit([] {
            if (!instance_ || !instance_->recorder_.active()) return;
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
    void present(int id, const Frame& f, int cx, int cy, int cw, int ch) override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end() || !f.pixels) return;
        HeadlessSurface& s = it->second;
        crop_into(s.frame, f.pixels, f.width, f.height, f.stride, 0, 0, f.width, f.height);
        s.w = f.width;
        s.h = f.height;
        s.cx = cx; s.cy = cy; s.cw = cw; s.ch = ch;
        s.presented = true;
        if (id == main_surface()) recordDirty_ = true;
        record_poll(false);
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

    // The steps of a drag and the repeats of a held key are made one at a
    // time: the next is queued when the program takes the one before, so a
    // drag of a million steps or a key held for hours keeps a few events in
    // memory.  The stream's last queued event carries `more`.
    struct Stream {
        enum Kind { None, DragSteps, Repeats } kind = None;
        uint64_t due = 0;          // DragSteps: the drag's time; Repeats: the next repeat
        uint64_t up = 0;           // Repeats: the release
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, n = 0, i = 0, button = 0;
        KeyStroke key;
        unsigned mods = 0;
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

    // Picture names lie inside LAYER_OUT (the script refuses others).
    std::string out_path(const std::string& file) const { return outDir_ + "/" + file; }

    void snap(const std::string& file, bool all) {
        const HeadlessSurface* s = main_ptr();
        Picture p;
        if (s && s->presented) {
            p = all ? s->frame : crop(s->frame.px.data(), s->frame.w, s->frame.h, s->frame.w, s->cx, s->cy, s->cw, s->ch);
        }
        if (!write_png(out_path(file), p)) layer::mark_run_failed();   // write_png told why
    }

    // The client area of the main surface as last presented, into shot_
    // (empty when nothing was presented yet).
    const Picture& recorded_picture() {
        const HeadlessSurface* s = main_ptr();
        if (!s || !s->presented) {
            shot_ = Picture();
            return shot_;
        }
        crop_into(shot_, s->frame.px.data(), s->frame.w, s->frame.h, s->frame.w, s->cx, s->cy, s->cw, s->ch);
        return shot_;
    }

    // Adds a GIF frame when the picture changed and the interval has passed
    // (or at the end of the recording, whatever the interval).  It runs when
    // a picture is shown, so a frame is always the picture of its moment.
    void record_poll(bool ending) {
        if (!recorder_.active() || !recordDirty_) return;
        if (!ending && recorder_.has_frames() &&
            now_ < recorder_.last_time() + static_cast<uint64_t>(recorder_.interval()))
            return;
        const Picture& p = recorded_picture();
        if (p.w == 0) return;
        recordDirty_ = false;
        if (recorder_.has_frames() && p == recorder_.last()) return;
        recorder_.add(std::move(shot_), now_);   // shot_ gets the memory of the frame before
    }

    void run_command() {
        if (pc_ >= script_.size()) {
            for (auto& kv : surfaces_) {
                Event e;
                e.type = EventType::Close;
                e.surface = kv.first;
                push(now_, e);
            }
            finished_ = true;
            return;
        }
        const ScriptCommand& c = script_[pc_++];
        switch (c.kind) {
        case ScriptCommand::Key: press(c.keys, now_, 0); break;
        case ScriptCommand::Hold:
            press(c.keys, now_, c.a[0]);
            waitUntil_ = now_ + static_cast<uint64_t>(c.a[0]);
            break;
        case ScriptCommand::Type:
            for (uint32_t cp : utf8_decode(c.text)) {
                KeyStroke k;
                if (key_for_char(cp, k)) {
                    key_events(now_, k, k.mods, true, false);
                    key_events(now_, k, k.mods, false, false);
                } else {
                    Event tx = make(EventType::Text);
                    tx.codepoint = cp;
                    push(now_, tx);
                }
            }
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
                std::fprintf(stderr, "layer: script line %d: no menu item '%s'\n", c.line, c.text.c_str());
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
        case ScriptCommand::Snap: snap(c.text, false); break;
        case ScriptCommand::SnapAll: snap(c.text, true); break;
        case ScriptCommand::Record:
            if (recorder_.start(out_path(c.text), c.a[0])) {
                recordDirty_ = true;
                record_poll(true);
            } else {
                layer::mark_run_failed();   // the recorder told why
            }
            break;
        case ScriptCommand::EndRecord:
            recordDirty_ = true;
            record_poll(true);
            recorder_.finish();
            break;
        }
    }

    std::vector<ScriptCommand> script_;
    size_t pc_ = 0;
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
    Picture shot_;   // the picture a recording looks at, its memory kept from frame to frame
    bool recordDirty_ = false;
};

Headless* Headless::instance_ = nullptr;

}  // namespace

Backend* make_headless_backend() { return new Headless(); }

}  // namespace host
