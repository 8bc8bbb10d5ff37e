// The window's events become the messages the main window handles: the close
// box WM_CLOSE, a termination signal WM_CLOSE, the focus WM_ACTIVATEAPP, keys
// WM_KEYDOWN / WM_KEYUP with virtual-key codes; a posted message wakes a wait.
// On a real (virtual) X display the wait also ends for the display's own
// events, and a display that goes while the UI thread waits, with other
// threads handing frames over, or in the middle of SDL's handling of its
// events, is noted without ending the process.
#include "platform/WindowEvents.h"
#include "fixtures/Xvfb.h"
#include "platform/Clock.h"
#include "platform/DisplayLoss.h"
#include "platform/SdlPresenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

LRESULT Ignore(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
}

TEST(WindowEvents, EventsBecomeTheMessagesOfTheMainWindow) {
    ASSERT_TRUE(StartWindowEvents());
    ASSERT_TRUE(RegisterWindowClass("WindowEventsTest", Ignore));
    HWND window = CreateWindowA("WindowEventsTest", "");
    ASSERT_NE(window, nullptr);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_LEFT, 1);
    PushKey(SDL_KEYUP, SDLK_z);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK); // no code: nothing posted
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(PumpWindowEvents(window, nullptr), 7);

    struct Seen {
        UINT message;
        WPARAM w;
    };
    std::vector<Seen> seen;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) seen.push_back({msg.message, msg.wParam});
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WM_ACTIVATEAPP, 0},   {WM_ACTIVATEAPP, 1}, {WM_KEYDOWN, VK_ESCAPE},
        {WM_KEYDOWN, VK_LEFT}, {WM_KEYUP, 'Z'},     {WM_CLOSE, 0},
        {WM_CLOSE, 0}};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].message, expected[i].first) << i;
        EXPECT_EQ(seen[i].w, expected[i].second) << i;
    }

    // A message posted from another thread ends the wait early.
    DWORD ui = GetCurrentThreadId();
    std::thread other([ui] {
        Sleep(20);
        PostThreadMessageA(ui, WM_USER + 1, 0, 0);
    });
    DWORD start = timeGetTime();
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && timeGetTime() - start < 5000)
        WaitWindowEvents(3000);
    EXPECT_LT(timeGetTime() - start, 2000u);
    other.join();

    DestroyWindow(window);
    UnregisterWindowClass("WindowEventsTest");
    StopWindowEvents();
}

// Voluntary context switches of the calling thread: each wait that blocks is one.
long VoluntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    return -1;
}

TEST(WindowEvents, WithoutAWindowSystemTheWaitBlocksInsteadOfPollingAndAnyEventEndsIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_TRUE(StartWindowEvents());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // SDL itself would look every millisecond here: some hundred wake-ups.
    long before = VoluntarySwitches();
    ASSERT_GE(before, 0);
    WaitWindowEvents(300);
    EXPECT_LT(VoluntarySwitches() - before, 20);
    // An event pushed from another thread (as a frame handed over is) ends it.
    Uint32 type = SDL_RegisterEvents(1);
    std::thread other([type] {
        Sleep(20);
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    });
    DWORD start = timeGetTime();
    WaitWindowEvents(5000);
    EXPECT_LT(timeGetTime() - start, 2500u);
    other.join();
    StopWindowEvents();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The player's window on an X server of its own, the way the player opens it.
// Each scenario runs in a child process: a display lost stays lost for the
// process, and Xlib's clean-up at exit would wait for the dead connection.
struct OnX11 {
    XvfbServer x;
    cSdlPresenter presenter;
    bool Open() {
        if (!x.Start()) return false;
        ::setenv("DISPLAY", x.Display().c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        // Xvfb has no GPU: SDL's own software renderer, not Mesa's threads.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        return presenter.Open("", 64, 48, false) && StartWindowEvents();
    }
    // Drains what is waiting, as the UI thread's pump does.
    void Pump() {
        PumpWindowEvents(nullptr, &presenter);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Ends the child; the server, which holds the child's end of the test's pipe, first.
    [[noreturn]] void End(int status) {
        x.Stop();
        std::fflush(nullptr);
        std::_Exit(status);
    }
};

// The wait ends for an event of the display (the window moved by another
// client) and for a frame handed over from another thread, each long before
// the wait's limit (however long the mover takes to start).
void WaitEndsOnX11() {
    OnX11 on;
    if (!on.Open()) on.End(2);
    on.Pump();
    constexpr DWORD kLimit = 60000;
    const std::string window = std::to_string(ProgramXWindow());
    std::thread mover([&] {
        Sleep(20);
        on.x.Run("xdotool windowmove " + window + " 17 19");
    });
    DWORD start = timeGetTime();
    WaitWindowEvents(kLimit);
    const bool movedWoke = timeGetTime() - start < kLimit / 2;
    mover.join();
    on.Pump();
    std::thread game([&] {
        Sleep(20);
        const std::vector<std::uint32_t> frame(64 * 48, 0x123456);
        on.presenter.Present(frame.data(), 64, 48);
    });
    start = timeGetTime();
    WaitWindowEvents(kLimit);
    const bool handedOverWoke = timeGetTime() - start < kLimit / 2;
    game.join();
    on.End(movedWoke && handedOverWoke ? 0 : 3);
}

TEST(WindowEvents, OnX11TheWaitEndsForTheDisplaysEventsAndForFramesFromOtherThreads) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WaitEndsOnX11(), ::testing::ExitedWithCode(0), "");
}

// The server ends while the UI thread waits and another thread keeps handing
// frames over (as the game thread does): the loss is noted and the UI thread
// goes on pumping, to close in order.
void LoseTheDisplayWhileWaiting() {
    OnX11 on;
    if (!on.Open()) on.End(2);
    std::atomic<bool> done{false};
    std::thread game([&] {
        std::vector<std::uint32_t> frame(64 * 48);
        for (std::uint32_t n = 0; !done; ++n) {
            frame[0] = n; // each frame differs: each is handed over
            on.presenter.Present(frame.data(), 64, 48);
            Sleep(1);
        }
    });
    std::thread stopper([&] {
        Sleep(200);
        on.x.Stop();
    });
    int pumpsAfterLoss = 0;
    for (DWORD start = timeGetTime(); timeGetTime() - start < 60000 && pumpsAfterLoss < 20;) {
        PumpWindowEvents(nullptr, &on.presenter);
        WaitWindowEvents(50);
        if (DisplayLost()) ++pumpsAfterLoss;
    }
    done = true;
    game.join();
    stopper.join();
    on.End(pumpsAfterLoss == 20 ? 0 : 3);
}

TEST(WindowEvents, OnX11ADisplayLostWhileTheUiThreadWaitsIsNotedAndThePumpGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoseTheDisplayWhileWaiting(), ::testing::ExitedWithCode(0),
                "lost the connection to the display");
}

// The server ends in the middle of SDL's handling of the display's events,
// between two requests that wait for replies, as a focus event's keyboard
// check makes them, and the handling reads the reply it did not get without
// looking, as SDL does there: the handling ends at that fault, the loss is
// noted, and the pump after it turns the loss into a close.
OnX11* handled = nullptr;
std::atomic<bool> wentOnAfterTheMissingReply{false};

// Reads as SDL's code does, which is not built with the undefined-behaviour
// checks: the null reply faults here too instead of being reported.
[[gnu::no_sanitize_undefined]] void HandleAsSdlDoesAFocusEvent() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(handled->presenter.Window(), &info)) return;
    XSync(info.info.x11.display, False);
    handled->x.Stop();
    // The answer to this request is null when it fails (the modifier map's
    // is whatever its stack held). No atom has this number: the name is not
    // known on this side, only the server could tell.
    const char* name = XGetAtomName(info.info.x11.display, 0x1fffffff);
    std::printf("an atom named %c...\n", name[0]);
    wentOnAfterTheMissingReply = true;
}

void LoseTheDisplayInTheMiddleOfTheHandling() {
    OnX11 on;
    if (!on.Open()) on.End(2);
    on.Pump();
    handled = &on;
    const bool handledThrough = HandleDisplayEvents(HandleAsSdlDoesAFocusEvent);
    const bool noted = !handledThrough && !wentOnAfterTheMissingReply && DisplayLost();
    // Nothing more is asked of the dead connection, and the close is posted.
    RegisterWindowClass("WindowEventsTest", Ignore);
    HWND window = CreateWindowA("WindowEventsTest", "");
    PumpWindowEvents(window, &on.presenter);
    WaitWindowEvents(10);
    MSG msg;
    bool closed = false;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) closed = closed || msg.message == WM_CLOSE;
    on.End(noted && closed ? 0 : 3);
}

TEST(WindowEvents, OnX11ADisplayLostInTheMiddleOfSdlsHandlingStopsItThereAndClosesInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(LoseTheDisplayInTheMiddleOfTheHandling(), ::testing::ExitedWithCode(0),
                "lost the connection to the display");
}

} // namespace
