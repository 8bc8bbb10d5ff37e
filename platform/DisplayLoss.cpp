#include "platform/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <setjmp.h>

namespace {

std::atomic<bool> lost{false};
std::atomic<bool> windowGone{false};
// The connections whose loss the program survives (SDL's window, GTK's).
std::atomic<Display*> watched[2] = {nullptr, nullptr};
// The program's own window on SDL's connection.
std::atomic<Window> programWindow{0};
// Where SDL's handling of the display's events goes on when it faults on a
// reply the lost connection did not give (HandleDisplayEvents).
thread_local sigjmp_buf* escape = nullptr;
struct sigaction previousOnSegv, previousOnBus;

// Called first, for any connection; GTK's handler would end the process.
int NoteLoss(Display* display) {
    if (!lost.exchange(true))
        std::fprintf(stderr, "brindle4: lost the connection to the display %s; closing\n",
                     DisplayString(display));
    // Xlib ends the process after this for a connection nobody watches (the
    // one SDL keeps for itself to wake its own wait, which the program never
    // makes: see platform/WindowEvents.cpp), and from inside Xlib its exit
    // deadlocks in the X libraries' own clean-up: the process ends here instead.
    if (display != watched[0] && display != watched[1]) {
        std::fflush(nullptr);
        std::_Exit(1);
    }
    return 0;
}

// Requests that fail because the connection died come back as protocol
// errors too (the GL library reports its own this way), and Xlib's default
// answer to those is exit(): from inside the UI thread's drawing, with the
// game thread waiting on it, the exit handlers would wait for ever. Once the
// display is lost they are ignored; before, they go where they went.
// A request naming the program's window once it is gone fails the same way:
// the first such error tells that the window was destroyed from outside, and
// from then on the errors of SDL's connection (drawing into the gone window,
// taking it down) are ignored too.
std::atomic<XErrorHandler> previousErrorHandler{nullptr};

int IgnoreAfterLoss(Display* display, XErrorEvent* error) {
    if (lost) return 0;
    // SDL also names the window on a connection of its own (to wake its
    // event wait from other threads): an error about the gone window counts
    // on any connection. The GL library's are its extension's own
    // (GLXBadDrawable).
    const Window window = programWindow;
    const bool gone = error->error_code == BadWindow || error->error_code == BadDrawable ||
                      error->error_code >= FirstExtensionError;
    if (window && error->resourceid == window && (windowGone || gone)) {
        if (!windowGone.exchange(true))
            std::fprintf(stderr, "brindle4: the window was destroyed from outside; closing\n");
        return 0;
    }
    if (windowGone && display == watched[0]) return 0;
    XErrorHandler previous = previousErrorHandler;
    return previous ? previous(display, error) : 0;
}

// Called next, for a watched connection: returning keeps the process alive.
void KeepRunning(Display*, void*) {
    lost = true;
}

// A fault inside SDL's handling of the display's events once the display is
// lost is SDL reading a reply it did not get: the handling ends there. Xlib
// has returned by then (its locks are as they should be) and only SDL's own
// frames are left; nothing asks the dead connection anything afterwards.
// Any other fault goes where it went before, as it happens again on return.
void EscapeFault(int signal, siginfo_t*, void*) {
    if (lost && escape) {
        sigjmp_buf* to = escape;
        escape = nullptr;
        siglongjmp(*to, 1);
    }
    sigaction(signal, signal == SIGSEGV ? &previousOnSegv : &previousOnBus, nullptr);
}

void CatchFaultsAfterLoss() {
    static bool caught = false;
    if (caught) return;
    caught = true;
    struct sigaction action = {};
    action.sa_sigaction = EscapeFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &previousOnSegv);
    sigaction(SIGBUS, &action, &previousOnBus);
}

void Watch(Display* display, int slot) {
    watched[slot] = display;
    // A request written just as the server closes the connection raises
    // SIGPIPE, whose default ends the process on the spot. Ignored, the write
    // fails and Xlib reports the loss as it does when a read finds it.
    std::signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(NoteLoss);
    // GTK, opening its display, puts its own handler first: it stays next in line.
    XErrorHandler previous = XSetErrorHandler(IgnoreAfterLoss);
    if (previous != IgnoreAfterLoss) previousErrorHandler = previous;
    XSetIOErrorExitHandler(display, KeepRunning, nullptr);
}

} // namespace

void WatchDisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    programWindow = info.info.x11.window;
    Watch(info.info.x11.display, 0);
    CatchFaultsAfterLoss();
}

void WatchGtkDisplayLoss(void* xDisplay) {
    if (xDisplay) Watch(static_cast<Display*>(xDisplay), 1);
}

bool DisplayLost() {
    return lost;
}

bool ProgramWindowDestroyed() {
    return windowGone;
}

unsigned long ProgramXWindow() {
    return windowGone ? 0 : programWindow.load();
}

int ProgramDisplayToWaitOn() {
    Display* display = watched[0];
    if (!display || lost) return -1;
    XFlush(display);
    return ConnectionNumber(display);
}

bool HandleDisplayEvents(void (*handle)()) {
    if (lost) return false;
    sigjmp_buf here;
    if (sigsetjmp(here, 1) != 0) return false;
    escape = &here;
    handle();
    escape = nullptr;
    return !lost;
}

void ProbeProgramWindow() {
    Display* display = watched[0];
    const Window window = programWindow;
    if (lost || windowGone || !display || !window) return;
    // A gone window answers with BadWindow, which the handler above takes.
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
}
