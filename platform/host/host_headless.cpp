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
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "backend.h"
#include "image_out.h"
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
};

const uint64_t kNever = ~uint64_t(0);

class Headless : public Backend {
public:
    Headless() {
        std::string path = layer::setting("LAYER_SCRIPT");
        if (!path.empty()) {
            std::ifstream f(path, std::ios::binary);
            if (!f) {
                std::fprintf(stderr, "layer: cannot read the input script %s\n", path.c_str());
            } else {
                std::stringstream ss;
                ss << f.rdbuf();
                std::vector<std::string> errors;
                script_ = parse_script(ss.str(), errors);
                for (auto& e : errors) std::fprintf(stderr, "layer: %s, %s (skipped)\n", path.c_str(), e.c_str());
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

    int open_surface(int width, int height, const std::string& title) override {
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
        queue_.pop_front();
        return true;
    }

    // Events are kept in the order of their times, equal times first come first.
    void push(uint64_t due, const Event& ev) {
        auto it = std::upper_bound(queue_.begin(), queue_.end(), due,
                                   [](uint64_t d, const Timed& t) { return d < t.due; });
        queue_.insert(it, Timed{due, ev});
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

    void key_events(uint64_t t, const KeyStroke& k, unsigned mods, bool down, bool repeat) {
        Event e = make(down ? EventType::KeyDown : EventType::KeyUp);
        e.vk = k.vk;
        e.scancode = k.scancode;
        e.mods = mods;
        e.repeat = repeat;
        push(t, e);
        if (down && k.text) {
            Event tx = make(EventType::Text);
            tx.codepoint = k.text;
            tx.mods = mods;
            push(t, tx);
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
            up = t + static_cast<uint64_t>(holdMs);
            for (uint64_t r = t + 500; r < up; r += 33) key_events(r, k, mods, true, true);
        }
        key_events(up, k, mods, false, false);
        for (size_t i = keys.size() - 1; i-- > 0;) {
            unsigned after = i > 0 ? keys[i - 1].mods : 0;
            key_events(up, keys[i], after, false, false);
        }
    }

    void mouse(EventType t, int x, int y, int button) {
        Event e = make(t);
        to_surface(x, y, e.x, e.y);
        e.button = button;
        if (t == EventType::MouseDown) buttons_ |= 1u << (button - 1);
        if (t == EventType::MouseUp) buttons_ &= ~(1u << (button - 1));
        e.buttons = buttons_;
        mouseX_ = x;
        mouseY_ = y;
        push(now_, e);
    }

    std::string out_path(const std::string& file) const {
        if (!file.empty() && file[0] == '/') return file;
        return outDir_ + "/" + file;
    }

    void snap(const std::string& file, bool all) {
        const HeadlessSurface* s = main_ptr();
        Picture p;
        if (s && s->presented) {
            p = all ? s->frame : crop(s->frame.px.data(), s->frame.w, s->frame.h, s->frame.w, s->cx, s->cy, s->cw, s->ch);
        }
        write_png(out_path(file), p);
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
            int n = c.a[4];
            mouse(EventType::MouseMove, c.a[0], c.a[1], 0);
            mouse(EventType::MouseDown, c.a[0], c.a[1], c.button);
            for (int i = 1; i <= n; i++) {
                // Step i of n lies i/n of the way, truncated toward the start.
                int x = c.a[0] + static_cast<int>(static_cast<long long>(c.a[2] - c.a[0]) * i / n);
                int y = c.a[1] + static_cast<int>(static_cast<long long>(c.a[3] - c.a[1]) * i / n);
                mouse(EventType::MouseMove, x, y, 0);
            }
            mouse(EventType::MouseUp, c.a[2], c.a[3], c.button);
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
