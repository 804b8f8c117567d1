// The headless back-end on long drags and long holds: the program receives
// every step and every repeat, in order and at its time, while the back-end
// keeps only a few events queued.  The memory that the process holds through
// operator new is counted, and its peak while the events are taken must stay
// far below what queuing every event at once would take.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <unistd.h>

#include <vector>

#include "backend.h"
#include "script.h"

namespace {
std::atomic<long long> liveBytes{0}, peakBytes{0};

void* counted(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {}
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

namespace {

using host::Event;
using host::EventType;

// A back-end running `script`; the peak is counted from here on.
std::unique_ptr<host::Backend> start(const std::string& name, const std::string& script) {
    std::string path = std::string(::testing::TempDir()) + "/" + name + ".script";
    FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    std::fputs(script.c_str(), f);
    std::fclose(f);
    setenv("LAYER_SCRIPT", path.c_str(), 1);
    std::unique_ptr<host::Backend> b(host::make_headless_backend());
    unsetenv("LAYER_SCRIPT");
    peakBytes = liveBytes.load();
    return b;
}

// Far less than one event per step: a million queued events take tens of MB.
const long long kFlat = 256 * 1024;

TEST(LongScripts, DragOfAMillionStepsKeepsMemoryFlat) {
    const int n = 1000000;
    auto b = start("drag", "drag 0 5 " + std::to_string(n) + " 5 " + std::to_string(n) + "\n");
    long long base = liveBytes.load();
    Event ev;
    int moves = 0, downs = 0, ups = 0;
    bool inOrder = true;
    while (b->wait_event(ev, -1)) {
        if (ev.type == EventType::MouseMove) {
            // the move to the start, then step i at x = n * i / n = i
            if (ev.x != moves || ev.y != 5) inOrder = false;
            ++moves;
        } else if (ev.type == EventType::MouseDown) {
            if (moves != 1) inOrder = false;
            ++downs;
        } else if (ev.type == EventType::MouseUp) {
            if (moves != n + 1 || ev.x != n) inOrder = false;
            ++ups;
        }
    }
    EXPECT_TRUE(b->script_finished());
    EXPECT_EQ(moves, n + 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(b->now_ms(), 0u) << "a drag takes no time";
    EXPECT_LT(peakBytes.load() - base, kFlat);
}

TEST(LongScripts, KeyHeldForAnHourKeepsMemoryFlat) {
    const long long ms = 3600000;
    auto b = start("hold", "hold a " + std::to_string(ms) + "\nkey b\n");
    long long base = liveBytes.load();
    // Repeats at 500, 533, ... while before the release at `ms`.
    const long long repeats = (ms - 1 - 500) / 33 + 1;
    Event ev;
    long long downs = 0, texts = 0, ups = 0;
    bool onTime = true, bAfter = false;
    while (b->wait_event(ev, -1)) {
        if (ev.type == EventType::KeyDown && ev.vk == 'A') {
            uint64_t want = downs == 0 ? 0 : static_cast<uint64_t>(500 + 33 * (downs - 1));
            if (b->now_ms() != want || ev.repeat != (downs > 0)) onTime = false;
            ++downs;
        } else if (ev.type == EventType::Text && ev.codepoint == 'a') {
            ++texts;
        } else if (ev.type == EventType::KeyUp && ev.vk == 'A') {
            if (b->now_ms() != static_cast<uint64_t>(ms)) onTime = false;
            ++ups;
        } else if (ev.type == EventType::KeyDown && ev.vk == 'B') {
            bAfter = ups == 1;
        }
    }
    EXPECT_EQ(downs, repeats + 1);
    EXPECT_EQ(texts, repeats + 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(onTime);
    EXPECT_TRUE(bAfter) << "the next command runs after the release";
    EXPECT_LT(peakBytes.load() - base, kFlat);
}

// A line of 200,000 characters typed: each character's events come in
// order, the next queued when the program takes the one before; the memory
// follows the line's length, not the events'.
TEST(LongScripts, TypingALongLineKeepsMemoryFlat) {
    std::string text;
    while (text.size() < 200000) text += "aB1 \xd0\x96";   // Cyrillic Zhe has no key: text only
    std::vector<uint32_t> want = host::utf8_decode(text), typed;
    typed.reserve(want.size());
    auto b = start("type", "type " + text + "\nkey enter\n");
    long long base = liveBytes.load();
    Event ev;
    long long downs = 0, ups = 0;
    bool paired = true, enterAfter = false;
    while (b->wait_event(ev, -1)) {
        if (ev.type == EventType::Text) typed.push_back(ev.codepoint);
        if (ev.type == EventType::KeyDown && ev.vk == 0x0D) enterAfter = typed.size() == want.size();
        if (ev.type == EventType::KeyDown && ev.vk != 0x10 && ev.vk != 0x0D) {
            paired = paired && downs == ups;
            ++downs;
        }
        if (ev.type == EventType::KeyUp && ev.vk != 0x10 && ev.vk != 0x0D) ++ups;
    }
    EXPECT_TRUE(typed == want) << "every character, in order";
    EXPECT_EQ(downs, static_cast<long long>(text.size() / 6 * 4));   // four of each six bytes have a key
    EXPECT_TRUE(paired) << "each key is released before the next is pressed";
    EXPECT_TRUE(enterAfter) << "the next command runs after the last character";
    EXPECT_LT(peakBytes.load() - base, 4 * static_cast<long long>(text.size()) + kFlat);
}

// An endless line (/dev/zero as the script) is refused at 1 MiB: the script
// ends there, the run fails, and the memory stays near the limit.
TEST(LongScriptsDeathTest, AnEndlessLineIsRefused) {
    EXPECT_EXIT(
        {
            alarm(60);   // (a script read whole would never end)
            setenv("LAYER_SCRIPT", "/dev/zero", 1);
            std::unique_ptr<host::Backend> b(host::make_headless_backend());
            long long base = liveBytes.load();
            Event ev;
            while (b->wait_event(ev, -1)) {}
            long long used = peakBytes.load() - base;
            std::fprintf(stderr, "finished %d, %s\n", b->script_finished(),
                         used < 4 * static_cast<long long>(host::ScriptLines::kMaxLine) ? "flat" : "grew");
            std::exit(0);
        },
        testing::ExitedWithCode(120),
        "/dev/zero, line 1: the line is longer than 1048576 bytes: the script ends here\nfinished 1, flat\n");
}
}  // namespace
