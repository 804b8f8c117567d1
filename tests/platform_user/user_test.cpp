// The USER calls in this process, on the headless host: message order tables,
// timers, paint regions, fresh DCs, keys, the mouse, window texts, metrics,
// and the run-time's rand and itoa.  Host input is handed to the window code
// as the host would deliver it.
#include <gtest/gtest.h>
#include <windows.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "host.h"
#include "layer.h"
#include "user_internal.h"

namespace {

struct Rec {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// Messages in the order in which they reach RecordProc, sent and posted ones alike. Tests clear it
// and then use fixed indexes, so an extra message in front shifts what they compare.
std::vector<Rec> g_log;
bool g_paintBlue = false;
// Bounds of the last WM_PAINT. It is not reset between tests, so it means something only after a
// paint that the test has caused itself.
RECT g_rcPaint{0, 0, 0, 0};
int g_quitCode = 5;

// The message is logged before it is handled, so messages sent from inside the handling come after
// their cause: WM_PAINT stands before the WM_ERASEBKGND that BeginPaint sends.
LRESULT CALLBACK RecordProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    g_log.push_back(Rec{m, wp, lp});
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also validates the update region. Without it WM_PAINT would be handed out
        // again and again, and the loops that empty the queue would not end.
        HDC hdc = BeginPaint(h, &ps);
        g_rcPaint = ps.rcPaint;
        if (g_paintBlue) {
            HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
            // Larger than the biggest client area, 4096 by 4096, so whatever stays unpainted was
            // held back by the clipping of the DC and not by this rectangle.
            RECT all{0, 0, 5000, 5000};
            FillRect(hdc, &all, b);
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    }
    case WM_DESTROY:
        // Destroying a window of these classes leaves a WM_QUIT behind. Code that destroys one has
        // to remove or expect it.
        PostQuitMessage(g_quitCode);
        return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
}

// Registering a name twice fails, so the static flag lets every test call this. The two classes
// differ in style alone. Both erase in white, which the pixel checks rely on.
void register_classes() {
    static bool done = false;
    if (done) return;
    done = true;
    const struct { const char* name; UINT style; } classes[] = {
        {"Plain", 0}, {"Redraw", CS_HREDRAW | CS_VREDRAW}};
    for (auto& c : classes) {
        WNDCLASSA wc{};
        wc.style = c.style;
        wc.lpfnWndProc = RecordProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = c.name;
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
}

// Handles whatever is ready and returns without waiting. WM_QUIT is dropped here, so a window
// destroyed earlier cannot end a later test. A test that wants to see the quit message has to take
// it from the queue itself.
void pump() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) continue;
        // Turns key-down messages such as Enter into a WM_CHAR, which this same loop then
        // delivers.
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

std::vector<UINT> messages() {
    std::vector<UINT> v;
    for (auto& r : g_log) v.push_back(r.msg);
    return v;
}

// Each test gets its window, shown and painted, with the log cleared.
class Win : public ::testing::Test {
protected:
    // The sizes are outer sizes, frame included; left at the default they give a client area of
    // 720 by 520. A failed ASSERT returns from open alone, so the test body still runs, with a
    // null window.
    void open(const char* cls = "Plain", int w = CW_USEDEFAULT, int h = CW_USEDEFAULT) {
        register_classes();
        hwnd = CreateWindowExA(0, cls, "Test", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, w, h, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        ShowWindow(hwnd, SW_SHOWDEFAULT);
        // The first paint and the messages of showing are over before the log is cleared, so a
        // test sees just what it causes itself.
        UpdateWindow(hwnd);
        pump();
        g_log.clear();
    }
    // Some tests destroy the window themselves, hence the check. What is left in the queue is
    // thrown away without dispatching, including the WM_QUIT that the destruction has just posted.
    void TearDown() override {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        g_log.clear();
        g_paintBlue = false;
    }
    int surface() {
        layer::user::Window* w = layer::user::window(hwnd);
        return w ? w->surfaceId : 0;
    }
    // The event is a copy, so a caller can change one field and inject it again. Resize and Close
    // reach the window procedure before this returns, while the tests call pump before they look
    // for key and mouse messages.
    void inject(host::Event ev) {
        ev.surface = surface();
        layer::user::host_event(ev);
    }
    // Gives the key event alone. The host reports characters in a separate Text event, so a letter
    // makes no WM_CHAR unless the test injects that too.
    void key(int vk, int scan, unsigned mods, bool up = false, bool repeat = false) {
        host::Event e;
        e.type = up ? host::EventType::KeyUp : host::EventType::KeyDown;
        e.vk = vk;
        e.scancode = scan;
        e.mods = mods;
        e.repeat = repeat;
        inject(e);
    }
    // Here buttons is the set held after the event and button the one that changed: a left press
    // passes 1 and ButtonLeft, its release 0 and ButtonLeft.
    void mouse(host::EventType t, int x, int y, unsigned buttons = 0, int button = 0, unsigned mods = 0) {
        host::Event e;
        e.type = t;
        e.x = x;
        e.y = y;
        e.buttons = buttons;
        e.button = button;
        e.mods = mods;
        inject(e);
    }
    // Reads the window's backing store, not the picture shown by the host. Pixels are 0xRRGGBB, so
    // RGB(255, 0, 0) reads as 0xFF0000 although a COLORREF keeps red in its low byte. 0xDEAD
    // stands for no such pixel and differs from the colours that the tests expect.
    uint32_t pixel(int x, int y) {
        layer::Surface* s = layer::window_client_surface(hwnd);
        return (s && x >= 0 && y >= 0 && x < s->w && y < s->h) ? s->row(y)[x] : 0xDEADu;
    }
    HWND hwnd = nullptr;
};

// Message order ----------------------------------------------------------------

TEST(MessageOrder, CreateShowUpdate) {
    register_classes();
    g_log.clear();
    HWND h = CreateWindowExA(0, "Plain", "Order", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(h, nullptr);
    // These four are sent while CreateWindowExA runs; nothing has been pumped yet. The size is
    // therefore at index 2.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
    // WM_SIZE carries the client size.
    EXPECT_EQ(g_log[2].lp, MAKELPARAM(720, 520));
    g_log.clear();
    ShowWindow(h, SW_SHOWDEFAULT);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
    g_log.clear();
    UpdateWindow(h);   // the first paint comes before UpdateWindow returns
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    g_log.clear();
    UpdateWindow(h);   // nothing left to paint
    EXPECT_TRUE(g_log.empty());
    DestroyWindow(h);
    // Drops the quit message posted on WM_DESTROY, since this test has no fixture to clean up
    // after it.
    pump();
}

// The procedure is a static member of a local struct because a window procedure cannot capture
// anything. The variables it shares with the test must be static for the same reason.
TEST(MessageOrder, CreateStructCarriesTheArguments) {
    static CREATESTRUCTA seen;
    static int param = 7;
    struct P {
        static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
            // The structure is copied, since the pointer in lParam is good only during the
            // message.
            if (m == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCTA*>(lp);
            return DefWindowProcA(h, m, wp, lp);
        }
    };
    WNDCLASSA wc{};
    wc.lpfnWndProc = P::proc;
    wc.lpszClassName = "CreateArgs";
    ASSERT_NE(RegisterClassA(&wc), 0);
    // The class was registered as "CreateArgs": class names are matched without regard to case.
    HWND h = CreateWindowExA(0, "createargs", "Args", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                             nullptr, &param);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 20);
    EXPECT_EQ(seen.cx, 300);
    EXPECT_EQ(seen.cy, 200);
    EXPECT_STREQ(seen.lpszName, "Args");
    DestroyWindow(h);
}

TEST_F(Win, KeyGivesKeyDownCharKeyUp) {
    open();
    key('A', 0x1E, 0);
    host::Event t;
    t.type = host::EventType::Text;
    t.codepoint = 'a';
    inject(t);
    key('A', 0x1E, 0, true);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(g_log[0].wp, static_cast<WPARAM>('A'));
    EXPECT_EQ(g_log[1].wp, static_cast<WPARAM>('a'));
    // lParam: repeat count 1, scan code in bits 16..23; key-up sets bits 30 and 31.
    EXPECT_EQ(static_cast<DWORD>(g_log[0].lp), 0x001E0001u);
    // The cast keeps the low 32 bits. 0x1E << 16 is 0x001E0000, plus 1 for the count, plus
    // 0xC0000000 for bits 30 and 31.
    EXPECT_EQ(static_cast<DWORD>(g_log[2].lp), 0xC01E0001u);
}

TEST_F(Win, EnterTranslatesToACharacter) {
    open();
    // No Text event is injected, so character 13 can come only from TranslateMessage in pump. This
    // matches the script's enter key, which has no text of its own.
    key(VK_RETURN, 0x1C, 0);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
    EXPECT_EQ(g_log[1].wp, static_cast<WPARAM>(13));
}

// Here mods holds the modifiers that are down during the press, the key itself included: the row
// for Shift passes ModShift.
struct KeyCase {
    const char* name;
    int vk, scan;
    unsigned mods;
    UINT expected;
};

// Win is already a gtest Test, so the parameter comes from WithParamInterface. TestWithParam would
// bring in a second Test base.
class KeyKinds : public Win, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyKinds, MessageOfTheKey) {
    open();
    const KeyCase& c = GetParam();
    key(c.vk, c.scan, c.mods);
    pump();
    ASSERT_FALSE(g_log.empty());
    // Just the first message is compared, so a character that follows from the translation does
    // not disturb the row.
    EXPECT_EQ(g_log[0].msg, c.expected) << c.name;
    EXPECT_EQ(g_log[0].wp, static_cast<WPARAM>(c.vk));
    // The context bit 29 is set exactly when Alt is held.
    EXPECT_EQ((static_cast<DWORD>(g_log[0].lp) >> 29) & 1u, (c.mods & host::ModAlt) ? 1u : 0u);
}

// F10 is a system key without Alt, so its message is WM_SYSKEYDOWN while bit 29 stays clear. With
// Alt held, a plain letter becomes a system key as well.
INSTANTIATE_TEST_SUITE_P(Keys, KeyKinds, ::testing::Values(
    KeyCase{"shift", VK_SHIFT, 0x2A, host::ModShift, WM_KEYDOWN},
    KeyCase{"space", VK_SPACE, 0x39, 0, WM_KEYDOWN},
    KeyCase{"left", VK_LEFT, 0x4B, 0, WM_KEYDOWN},
    KeyCase{"up", VK_UP, 0x48, 0, WM_KEYDOWN},
    KeyCase{"right", VK_RIGHT, 0x4D, 0, WM_KEYDOWN},
    KeyCase{"down", VK_DOWN, 0x50, 0, WM_KEYDOWN},
    KeyCase{"shift+a", 'A', 0x1E, host::ModShift, WM_KEYDOWN},
    KeyCase{"ctrl+a", 'A', 0x1E, host::ModCtrl, WM_KEYDOWN},
    KeyCase{"f10", VK_F10, 0x44, 0, WM_SYSKEYDOWN},
    KeyCase{"alt", VK_MENU, 0x38, host::ModAlt, WM_SYSKEYDOWN},
    KeyCase{"alt+f", 'F', 0x21, host::ModAlt, WM_SYSKEYDOWN}),
    [](const ::testing::TestParamInfo<KeyCase>& i) {
        // gtest takes only letters, digits and underscores in a test name, so "shift+a" becomes
        // "shift_a". Two names that differ just in punctuation would collide here.
        std::string n = i.param.name;
        for (char& ch : n) if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(Win, AutoRepeatSetsThePreviousStateBit) {
    open();
    key(VK_SPACE, 0x39, 0);
    key(VK_SPACE, 0x39, 0, false, true);
    pump();
    std::vector<Rec> downs;
    // Picks out the key-downs, because translated characters may stand between them in the log.
    for (auto& r : g_log) if (r.msg == WM_KEYDOWN) downs.push_back(r);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ((static_cast<DWORD>(downs[0].lp) >> 30) & 1u, 0u);
    EXPECT_EQ((static_cast<DWORD>(downs[1].lp) >> 30) & 1u, 1u);
    key(VK_SPACE, 0x39, 0, true);
    pump();
}

// The changes dw and dh are counted from the default client area of 720 by 520. With paint false
// no WM_PAINT may come, and whole is then not looked at.
struct ResizeCase {
    const char* cls;
    int dw, dh;
    bool paint;
    bool whole;    // the whole client area, else only the new strip
};

class Resizes : public Win, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(Resizes, InvalidatesWhatTheClassStyleSays) {
    const ResizeCase& c = GetParam();
    open(c.cls);
    host::Event e;
    e.type = host::EventType::Resize;
    e.w = 720 + c.dw;
    e.h = 520 + c.dh;
    inject(e);
    // WM_SIZE must be in the log before pump runs. The paint, in contrast, is expected only after
    // it.
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log[0].msg, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(g_log[0].lp, MAKELPARAM(720 + c.dw, 520 + c.dh));
    pump();
    std::vector<UINT> expected{WM_SIZE};
    if (c.paint) { expected.push_back(WM_PAINT); expected.push_back(WM_ERASEBKGND); }
    EXPECT_EQ(messages(), expected);
    if (c.paint) {
        // For Plain and +100 columns the strip is {720, 0, 820, 520}, for +30 rows {0, 520, 720,
        // 550}. The formula holds for growth in one direction. Growth in both leaves an L-shaped
        // region whose bounds are the whole client area, so such a row would need other numbers.
        RECT want = c.whole ? RECT{0, 0, 720 + c.dw, 520 + c.dh} : RECT{c.dw > 0 ? 720 : 0, c.dh > 0 ? 520 : 0, 720 + c.dw, 520 + c.dh};
        EXPECT_EQ(g_rcPaint.left, want.left);
        EXPECT_EQ(g_rcPaint.top, want.top);
        EXPECT_EQ(g_rcPaint.right, want.right);
        EXPECT_EQ(g_rcPaint.bottom, want.bottom);
    }
    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, 720 + c.dw);
    EXPECT_EQ(rc.bottom, 520 + c.dh);
}

INSTANTIATE_TEST_SUITE_P(Styles, Resizes, ::testing::Values(
    ResizeCase{"Redraw", 100, 0, true, true},     // CS_HREDRAW: width changed, all of it
    ResizeCase{"Redraw", 0, -40, true, true},     // CS_VREDRAW: height changed, all of it
    ResizeCase{"Plain", 100, 0, true, false},     // style 0: only the new columns
    ResizeCase{"Plain", 0, 30, true, false},      // style 0: only the new rows
    ResizeCase{"Plain", -100, -40, false, false}  // style 0, smaller: nothing new to paint
));

TEST_F(Win, CloseDestroysAndQuits) {
    open();
    g_quitCode = 5;
    host::Event e;
    e.type = host::EventType::Close;
    inject(e);
    // RecordProc leaves WM_CLOSE to DefWindowProcA, which destroys the window, so the whole chain
    // has run before anything is pumped.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(hwnd));
    MSG m;
    // Taken directly from the queue, as pump would drop it. The value in wParam is the code given
    // to PostQuitMessage.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 5u);
}

TEST_F(Win, MinimiseAndRestoreRepaint) {
    open();
    host::Event e;
    e.type = host::EventType::Minimize;
    inject(e);
    pump();
    EXPECT_TRUE(IsIconic(hwnd));
    e.type = host::EventType::Restore;
    inject(e);
    pump();
    // The log covers both steps: minimising gives the first WM_SIZE and no paint, restoring gives
    // the second and a repaint of the full client area.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_SIZE, WM_SIZE, WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(g_log[0].wp, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(g_log[1].wp, static_cast<WPARAM>(SIZE_RESTORED));
    EXPECT_EQ(g_rcPaint.right, 720);
    EXPECT_EQ(g_rcPaint.bottom, 520);
}

TEST_F(Win, UncoverRepaintsThatRectangle) {
    open();
    host::Event e;
    e.type = host::EventType::Expose;
    e.x = 30; e.y = 40; e.w = 50; e.h = 60;
    inject(e);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(g_rcPaint.left, 30);
    EXPECT_EQ(g_rcPaint.top, 40);
    // The event has a position and a size, the paint rectangle has edges: 30 + 50 = 80 and 40 + 60
    // = 100.
    EXPECT_EQ(g_rcPaint.right, 80);
    EXPECT_EQ(g_rcPaint.bottom, 100);
}

// Timers ---------------------------------------------------------------------

int count_timers() {
    int n = 0;
    MSG m;
    // Other messages are dispatched as well, not just counted over: a WM_PAINT that nobody handles
    // would be returned again and the loop would not end.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_TIMER) n++;
        DispatchMessageA(&m);
    }
    return n;
}

// Time here moves through Sleep alone, so the counts are exact and don't depend on how fast the
// machine is.
TEST_F(Win, TimerDoesNotPileUp) {
    open();
    SetTimer(hwnd, 1, 50, nullptr);
    EXPECT_EQ(count_timers(), 0);      // not due yet
    Sleep(500);                         // ten periods pass without a look at the queue
    EXPECT_EQ(count_timers(), 1);      // one tick, not ten
    // One period after the late tick was taken the next one is due, so the missed periods are lost
    // and not made up for.
    Sleep(50);
    EXPECT_EQ(count_timers(), 1);
    KillTimer(hwnd, 1);
}

TEST_F(Win, NoTimerAfterKillTimer) {
    open();
    SetTimer(hwnd, 1, 50, nullptr);
    Sleep(60);
    EXPECT_TRUE(KillTimer(hwnd, 1));   // due, but killed before it was taken
    EXPECT_EQ(count_timers(), 0);
    Sleep(500);
    EXPECT_EQ(count_timers(), 0);
    EXPECT_FALSE(KillTimer(hwnd, 1));  // a timer that does not run: no harm
}

TEST_F(Win, PostedThenPaintThenTimer) {
    open();
    SetTimer(hwnd, 7, 20, nullptr);
    Sleep(30);
    // Invalidated before the message is posted, and with the timer already due, so the order found
    // below follows the kind of message and not the time at which it arose.
    InvalidateRect(hwnd, nullptr, FALSE);
    PostMessageA(hwnd, WM_USER + 1, 0, 0);
    MSG m;
    std::vector<UINT> order;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        // Noted when taken from the queue, not in the window procedure. Messages that are sent
        // during dispatch, such as an erase, therefore do not appear in this list.
        order.push_back(m.message);
        DispatchMessageA(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 1, WM_PAINT, WM_TIMER}));
    KillTimer(hwnd, 7);
}

TEST_F(Win, TimerPeriodHasAFloor) {
    open();
    SetTimer(hwnd, 2, 2, nullptr);     // shorter than the platform's 10 ms minimum
    Sleep(5);
    // A period of 2 ms would have been due by now. The tick comes at 5 + 5 = 10 ms.
    EXPECT_EQ(count_timers(), 0);
    Sleep(5);
    EXPECT_EQ(count_timers(), 1);
    KillTimer(hwnd, 2);
}

// Painting -------------------------------------------------------------------

TEST_F(Win, BeginPaintErasesOnlyTheUpdateRegion) {
    open();
    // Fills the client area with red outside of any paint, so that a pixel erased to white can be
    // told from one that was left alone.
    HDC hdc = GetDC(hwnd);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 720, 520};
    FillRect(hdc, &all, red);
    DeleteObject(red);
    ReleaseDC(hwnd, hdc);
    RECT r{10, 10, 20, 20};
    InvalidateRect(hwnd, &r, TRUE);
    // Delivers the paint at once without the queue, so no pump is needed before the pixels are
    // read.
    UpdateWindow(hwnd);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_EQ(pixel(15, 15), 0xFFFFFFu);   // erased with the white class brush
    EXPECT_EQ(pixel(9, 15), 0xFF0000u);
    EXPECT_EQ(pixel(20, 15), 0xFF0000u);   // right and bottom edges are outside
    EXPECT_EQ(pixel(15, 20), 0xFF0000u);
}

// The update region is the two rectangles, while rcPaint is the box around both, {0, 0, 110, 105}.
// The pixel at (50, 50) lies in that box but in neither rectangle, so it shows that clipping
// follows the region.
TEST_F(Win, PaintDrawsOnlyInsideTheUpdateRegion) {
    open();
    g_paintBlue = true;
    RECT a{0, 0, 10, 10}, b{100, 100, 110, 105};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_PAINT}));   // no erase asked for
    EXPECT_EQ(pixel(5, 5), 0x0000FFu);
    EXPECT_EQ(pixel(105, 102), 0x0000FFu);
    EXPECT_EQ(pixel(50, 50), 0xFFFFFFu);    // between the two rectangles
    EXPECT_EQ(g_rcPaint.right, 110);
}

TEST_F(Win, ValidateRectCancelsThePaint) {
    open();
    InvalidateRect(hwnd, nullptr, TRUE);
    // A null rectangle validates the whole client area. The erase asked for above goes with it: no
    // message at all may follow.
    ValidateRect(hwnd, nullptr);
    pump();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Win, GetDCGivesAFreshDefaultStateEachTime) {
    open();
    // The number of DCs in use before the test. Coming back to it after each ReleaseDC shows that
    // none is left over.
    int dcs = layer::live_dcs();
    HDC a = GetDC(hwnd);
    // These four values differ from the defaults, so anything carried over from one DC to the next
    // would show below.
    SetROP2(a, R2_XORPEN);
    SetTextColor(a, RGB(1, 2, 3));
    SetBkColor(a, RGB(4, 5, 6));
    SetBkMode(a, TRANSPARENT);
    ReleaseDC(hwnd, a);
    EXPECT_EQ(layer::live_dcs(), dcs);
    HDC b = GetDC(hwnd);
    EXPECT_EQ(GetROP2(b), R2_COPYPEN);
    EXPECT_EQ(GetTextColor(b), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(b), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(b), OPAQUE);
    EXPECT_EQ(GetCurrentObject(b, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(b, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    ReleaseDC(hwnd, b);
    EXPECT_EQ(layer::live_dcs(), dcs);
}

// Mouse ----------------------------------------------------------------------

TEST_F(Win, MouseOutsideTheClientAreaGivesNothingWithoutCapture) {
    open();
    mouse(host::EventType::MouseMove, -5, 10);
    mouse(host::EventType::MouseMove, 10, 600);
    // The client area is 720 wide, so x runs from 0 to 719 and 720 is the first column outside.
    // The move to (719, 519) further down is the last pixel inside.
    mouse(host::EventType::MouseMove, 720, 10);
    pump();
    EXPECT_TRUE(g_log.empty());
    mouse(host::EventType::MouseMove, 719, 519);
    pump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE}));
    EXPECT_EQ(g_log[0].lp, MAKELPARAM(719, 519));
}

TEST_F(Win, CaptureKeepsTheMouseAndSignsTheCoordinates) {
    open();
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(hwnd);
    EXPECT_EQ(GetCapture(), hwnd);
    mouse(host::EventType::MouseMove, -5, 600, 1);
    pump();
    ASSERT_EQ(messages(), (std::vector<UINT>{WM_MOUSEMOVE}));
    // The coordinates are packed as two 16-bit halves. -5 is stored as 0xFFFB, which LOWORD alone
    // reads as 65531; the cast to short brings the sign back.
    EXPECT_EQ(static_cast<short>(LOWORD(g_log[0].lp)), -5);
    EXPECT_EQ(static_cast<short>(HIWORD(g_log[0].lp)), 600);
    EXPECT_EQ(g_log[0].wp, static_cast<WPARAM>(MK_LBUTTON));
    g_log.clear();
    ReleaseCapture();
    // WM_CAPTURECHANGED arrives during ReleaseCapture itself, with nothing pumped.
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win, ButtonsAndModifiersInWParam) {
    open();
    mouse(host::EventType::MouseDown, 5, 6, 1, host::ButtonLeft, host::ModShift);
    mouse(host::EventType::MouseUp, 5, 6, 0, host::ButtonLeft);
    mouse(host::EventType::MouseDown, 5, 6, 2, host::ButtonRight, host::ModCtrl);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN}));
    EXPECT_EQ(g_log[0].wp, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    // The released button no longer counts as held, so wParam is 0 and just the message tells
    // which button it was.
    EXPECT_EQ(g_log[1].wp, 0u);
    EXPECT_EQ(g_log[2].wp, static_cast<WPARAM>(MK_RBUTTON | MK_CONTROL));
}

TEST_F(Win, DisabledWindowGetsNoInput) {
    open();
    EnableWindow(hwnd, FALSE);
    // Disabling the window may send messages of its own, so the log is cleared after it and not
    // before.
    g_log.clear();
    key('A', 0x1E, 0);
    mouse(host::EventType::MouseMove, 10, 10);
    host::Event c;
    c.type = host::EventType::Close;
    inject(c);
    pump();
    EXPECT_TRUE(g_log.empty());
    // The Close event is ignored along with the key and the mouse: the window outlives it.
    EXPECT_TRUE(IsWindow(hwnd));
    EnableWindow(hwnd, TRUE);
}

// Windows, texts, metrics ------------------------------------------------------

TEST_F(Win, DefaultSizeGivesTheDefaultClientArea) {
    open();
    RECT rc, wr;
    GetClientRect(hwnd, &rc);
    GetWindowRect(hwnd, &wr);
    EXPECT_EQ(rc.right, 720);
    EXPECT_EQ(rc.bottom, 520);
    // Outer = client + 2 sizing borders; + caption in height.
    EXPECT_EQ(wr.right - wr.left, 720 + 2 * GetSystemMetrics(SM_CXFRAME));
    // In numbers: 720 + 8 = 728 wide and 520 + 8 + 19 = 547 high.
    EXPECT_EQ(wr.bottom - wr.top, 520 + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION));
}

TEST_F(Win, ExplicitSizeIsTheOuterSize) {
    open("Plain", 400, 300);
    RECT rc;
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.right, 400 - 2 * 4);
    EXPECT_EQ(rc.bottom, 300 - 2 * 4 - 19);
    // AdjustWindowRect goes the other way: the client size 392 by 273, which is what 400 by 300
    // leaves inside, has to give the outer size again.
    RECT adj{0, 0, 392, 273};
    AdjustWindowRect(&adj, WS_OVERLAPPEDWINDOW, FALSE);
    EXPECT_EQ(adj.right - adj.left, 400);
    EXPECT_EQ(adj.bottom - adj.top, 300);
}

// Other tests use 4 and 19 as plain numbers in their frame sums, so a change here means changing
// those too.
TEST(Metrics, FixedCaptionAndBorders) {
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CYFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENU), 19);
}

TEST_F(Win, WindowTextCopiesAtMostCountMinusOne) {
    open();
    ASSERT_TRUE(SetWindowTextA(hwnd, "Hello"));
    char buf[8];
    // Filling with 'x' makes a missing terminator visible: with a count of 3 the result must be
    // two characters and a NUL.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetWindowTextA(hwnd, buf, 3), 2);
    EXPECT_STREQ(buf, "He");
    EXPECT_EQ(GetWindowTextA(hwnd, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "Hello");
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 5);
    // A count of 0 leaves no room even for the NUL, so nothing is reported as copied.
    EXPECT_EQ(GetWindowTextA(hwnd, buf, 0), 0);
}

TEST_F(Win, ChildControlsByIdentifier) {
    open();
    // For a child window the menu argument carries the control's identifier, which GetDlgItem and
    // GetDlgCtrlID use.
    HWND edit = CreateWindowExA(0, "EDIT", "12", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 6, 40, 20, hwnd,
                                reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    HWND ok = CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 50, 6, 40, 20, hwnd,
                              reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(GetDlgItem(hwnd, 1000), edit);
    EXPECT_EQ(GetDlgItem(hwnd, IDOK), ok);
    EXPECT_EQ(GetDlgItem(hwnd, 4242), nullptr);
    EXPECT_EQ(GetDlgCtrlID(edit), 1000);
    EXPECT_EQ(GetParent(edit), hwnd);
    char buf[16];
    GetWindowTextA(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "12");
    SetWindowTextA(edit, "345");
    GetWindowTextA(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "345");
    RECT rc;
    GetClientRect(edit, &rc);
    // The border of the edit control takes nothing from its client area: it stays 40 by 20.
    EXPECT_EQ(rc.right, 40);
    EXPECT_EQ(rc.bottom, 20);
    // SetFocus returns the window that had the focus before, here the parent, which got it when
    // open showed it.
    EXPECT_EQ(SetFocus(edit), hwnd);
    EXPECT_EQ(GetFocus(), edit);
    EnableWindow(edit, FALSE);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_EQ(GetFocus(), nullptr);      // a disabled window loses the focus
    DestroyWindow(hwnd);                 // children go with their parent
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_FALSE(IsWindow(ok));
}

// The dialog-item shorthands read and write the control's text; GetDlgItemInt
// takes only a whole decimal number that fits its type.
TEST_F(Win, DialogItemNumbers) {
    open();
    CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 40, 20, hwnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    struct Case { const char* text; BOOL isSigned; BOOL ok; UINT value; };
    // The limits are tried on both sides: 4294967295 is the greatest unsigned value and one more
    // fails; 2147483648 is one too many for a signed value, but its negative still fits. Blanks
    // around the number are accepted, a letter after it is not. A failure gives 0.
    const Case cases[] = {
        {"42", FALSE, TRUE, 42},         {"  -17 ", TRUE, TRUE, static_cast<UINT>(-17)},
        {"-17", FALSE, FALSE, 0},        {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0},
        {"-2147483648", TRUE, TRUE, 0x80000000u}, {"12a", FALSE, FALSE, 0}, {"", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetDlgItemTextA(hwnd, 7, c.text));
        // Starts as neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the
        // comparison.
        BOOL ok = -1;
        UINT v = GetDlgItemInt(hwnd, 7, &ok, c.isSigned);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // The value is passed as 4294967291, and the last argument makes it be written as the signed
    // -5.
    SetDlgItemInt(hwnd, 7, static_cast<UINT>(-5), TRUE);
    char buf[8];
    EXPECT_EQ(GetDlgItemTextA(hwnd, 7, buf, sizeof buf), 2u);
    EXPECT_STREQ(buf, "-5");
    EXPECT_EQ(GetDlgItemTextA(hwnd, 99, buf, sizeof buf), 0u);   // no such control
    EXPECT_STREQ(buf, "");
}

TEST(Windows, FailuresGiveNull) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSA wc{};
    EXPECT_EQ(RegisterClassA(&wc), 0);                // no procedure, no name
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "Twice";
    EXPECT_NE(RegisterClassA(&wc), 0);
    EXPECT_EQ(RegisterClassA(&wc), 0);                // already registered
    // The class exists here, so what makes the call fail is a child style without a parent.
    EXPECT_EQ(CreateWindowExA(0, "Twice", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_FALSE(DestroyWindow(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))));
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234))), nullptr);
}

TEST(Windows, WildSizesAreBounded) {
    register_classes();
    HWND h = CreateWindowExA(0, "Plain", "Huge", WS_OVERLAPPEDWINDOW, 0, 0, 100000, 100000, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    RECT rc;
    GetClientRect(h, &rc);
    // Too large a size is cut to 4096 and the window is still made, unlike the script's resize
    // command, which refuses such a size.
    EXPECT_EQ(rc.right, 4096);
    EXPECT_EQ(rc.bottom, 4096);
    // A negative width ends at 0, and a height near the top of the int range is limited without
    // overflowing.
    MoveWindow(h, 0, 0, -50, 2000000000, FALSE);
    GetClientRect(h, &rc);
    EXPECT_EQ(rc.right, 0);
    EXPECT_EQ(rc.bottom, 4096);
    DestroyWindow(h);
}

TEST(Windows, IconsAndCursorsOfTheSystemOnly) {
    EXPECT_NE(LoadIconA(nullptr, IDI_APPLICATION), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // The program's own module links no icons.
    EXPECT_EQ(LoadIconA(GetModuleHandleA(nullptr), IDI_APPLICATION), nullptr);
}

// Hooks of the menu and dialog code -----------------------------------------------

int g_barHeight = 0;
// The painter and the filter stay installed for the rest of the run, so these flags decide whether
// they do anything. The tests switch them on, and the fixture switches them off again.
bool g_paintOverlay = false;
bool g_eatKeys = false;
bool g_modalDone = false;

int bar_height(HWND) { return g_barHeight; }
// The frame is the composed picture with the menu strip on top, so the client area begins at row
// clientTop. The overlay turns its top left pixel green.
void overlay(HWND, layer::Surface& frame, int clientTop) {
    if (g_paintOverlay) frame.row(clientTop)[0] = 0x00FF00;
}
// Returning true uses up the event, so the window gets no message for it. Key releases pass even
// with the flag set.
bool eat_keys(const host::Event& ev, HWND) { return g_eatKeys && ev.type == host::EventType::KeyDown; }

// Raises the flag that ends the modal loop, then logs as usual, so the message that ended the loop
// is in the log too.
LRESULT CALLBACK ModalProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER + 7) g_modalDone = true;
    return RecordProc(h, m, wp, lp);
}

class Hooks : public Win {
protected:
    void SetUp() override {
        // The hooks are added once per process. Adding them for every test would make the same
        // painter and filter run several times.
        static bool installed = false;
        if (!installed) {
            layer::add_frame_painter(overlay);
            layer::add_event_filter(eat_keys);
            installed = true;
        }
    }
    void TearDown() override {
        // Called explicitly because this override replaces the one in Win. The window is gone
        // before the hook and the flags are reset.
        Win::TearDown();
        layer::set_menu_bar_height_hook(nullptr);
        g_barHeight = 0;
        g_paintOverlay = false;
        g_eatKeys = false;
    }
};

TEST_F(Hooks, MenuBarStripSitsAboveTheClientArea) {
    // The hook and its height are set before open, so that the outer size already allows for the
    // strip.
    layer::set_menu_bar_height_hook(bar_height);
    g_barHeight = 20;
    open();
    RECT rc, wr;
    GetClientRect(hwnd, &rc);
    GetWindowRect(hwnd, &wr);
    EXPECT_EQ(rc.bottom, 520);                       // the default client area stays
    EXPECT_EQ(wr.bottom - wr.top, 520 + 8 + 19 + 20); // the strip adds to the outer height
    EXPECT_EQ(layer::client_top(hwnd), 20);
    // Composes the picture that the host gets; without it the next line would not see the current
    // state.
    layer::present_windows();
    host::Frame shown = host::picture(layer::user::window(hwnd)->surfaceId);   // the picture the host shows
    // The picture holds the strip and the client area, 20 + 520 rows, but not the caption or the
    // borders. Row 20 is thus the first client row, and multiplying by stride finds its first
    // pixel.
    ASSERT_EQ(shown.height, 540);
    EXPECT_EQ(shown.pixels[0], 0xC0C0C0u);                        // the strip in the menu colour
    EXPECT_EQ(shown.pixels[20 * shown.stride], pixel(0, 0));      // then the client area
    // A taller strip takes its height from the client area, with WM_SIZE.
    g_barHeight = 40;
    // The hook's value has changed without the window knowing, so it has to be told. The outer
    // size stays, which leaves 540 - 40 = 500 rows for the client area.
    layer::window_frame_changed(hwnd);
    GetClientRect(hwnd, &rc);
    EXPECT_EQ(rc.bottom, 500);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log[0].msg, static_cast<UINT>(WM_SIZE));
}

TEST_F(Hooks, PaintersDrawOnThePictureNotOnTheClient) {
    open();
    uint32_t before = pixel(0, 0);
    g_paintOverlay = true;
    layer::window_frame_changed(hwnd);
    layer::present_windows();
    int surface = layer::user::window(hwnd)->surfaceId;
    EXPECT_EQ(host::picture(surface).pixels[0], 0x00FF00u);
    EXPECT_EQ(pixel(0, 0), before);                 // the backing store is untouched
    g_paintOverlay = false;
    // Needed again after the flag changes, so that the picture is composed anew without the
    // overlay. The client pixel can come back because the painter did not draw into the backing
    // store.
    layer::window_frame_changed(hwnd);
    layer::present_windows();
    EXPECT_EQ(host::picture(surface).pixels[0], before);   // gone with the overlay
}

TEST_F(Hooks, FiltersSeeEventsFirst) {
    open();
    g_eatKeys = true;
    key('A', 0x1E, 0);
    pump();
    EXPECT_TRUE(g_log.empty());
    g_eatKeys = false;
    key('A', 0x1E, 0);
    pump();
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_KEYDOWN}));
}

TEST_F(Hooks, ModalLoopRunsUntilItsFlag) {
    open();
    // Swaps the procedure of the live window. ModalProc passes everything on to RecordProc, so the
    // log works as before.
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ModalProc));
    // Cleared before each run, since the flag keeps its value from the run before.
    g_modalDone = false;
    PostMessageA(hwnd, WM_USER + 6, 0, 0);
    PostMessageA(hwnd, WM_USER + 7, 0, 0);
    // Returns true once dispatching the second message has raised the flag.
    EXPECT_TRUE(layer::run_modal_loop(&g_modalDone));
    EXPECT_EQ(messages(), (std::vector<UINT>{WM_USER + 6, WM_USER + 7}));
    // A quit message ends the loop and is kept for the outer loop.
    g_modalDone = false;
    PostQuitMessage(9);
    EXPECT_FALSE(layer::run_modal_loop(&g_modalDone));
    MSG m;
    // The loop must leave the quit message in the queue with its code, or the program's main loop
    // would never learn that it has to end.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 9u);
}

// Run-time -------------------------------------------------------------------

TEST(RunTime, RandIsThePlatformGenerator) {
    // s = 214013 * s + 2531011 mod 2^32 from s = 1, value = bits 16..30 of s:
    // s1 = 2745024 -> 41, s2 = 1210316419 -> 18467, ...
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    srand(1);
    for (int e : expected) EXPECT_EQ(rand(), e);
    srand(1);
    EXPECT_EQ(rand(), 41);   // the same sequence again from seed 1
}

TEST(RunTime, Itoa) {
    // The minus sign belongs to radix 10 alone: in radix 16, -1 is written as its 32 unsigned
    // bits. The lowest int is spelled as a difference because 2147483648 does not fit an int
    // literal.
    struct { int v, radix; const char* s; } cases[] = {
        {0, 10, "0"}, {123, 10, "123"}, {-45, 10, "-45"}, {255, 16, "ff"}, {5, 2, "101"},
        {-1, 16, "ffffffff"}, {2147483647, 10, "2147483647"}, {-2147483647 - 1, 10, "-2147483648"},
        {35, 36, "z"},
    };
    for (auto& c : cases) {
        // Room for the longest result, 32 binary digits and the NUL.
        char buf[40];
        EXPECT_STREQ(itoa(c.v, buf, c.radix), c.s) << c.v << " radix " << c.radix;
        EXPECT_STREQ(_itoa(c.v, buf, c.radix), c.s);
    }
    // Starts with a text in it, so the check shows that a refused radix empties the buffer.
    char buf[4] = "abc";
    EXPECT_STREQ(itoa(5, buf, 1), "");   // no such radix
    EXPECT_EQ(itoa(5, nullptr, 10), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless, with a script that only waits, so the test alone drives the
    // windows and time moves only by Sleep.
    std::string script = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                         "/user_test_" + std::to_string(getpid()) + ".script";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        // The wait has to outlast the Sleep calls of the whole run, or the script would end while
        // tests are still going on.
        std::fputs("wait 1000000000\n", f);
        std::fclose(f);
    }
    // The variables are set before the tests start, so the first window call already finds them.
    // Clearing LAYER_JOURNAL keeps a value of the caller's environment out of the run.
    setenv("LAYER_BACKEND", "headless", 1);
    setenv("LAYER_SCRIPT", script.c_str(), 1);
    unsetenv("LAYER_JOURNAL");
    ::testing::InitGoogleTest(&argc, argv);
    // The result is kept until the script file is removed. The process number in its name keeps
    // runs at the same time apart.
    int r = RUN_ALL_TESTS();
    std::remove(script.c_str());
    return r;
}
