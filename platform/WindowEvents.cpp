#include "platform/WindowEvents.h"

#include "platform/Cp932.h"
#include "platform/DisplayLoss.h"
#include "platform/InputDevices.h"
#include "platform/SdlPresenter.h"
#include "platform/Termination.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

std::atomic<Uint32> wakeEvent{0};
bool started = false;
bool closedForLostDisplay = false;
bool closedForTermination = false;

// A message for the UI thread ends its wait on the window's events.
class cSdlWake : public cMessageArrival {
public:
    void MessageArrived() override {
        SDL_Event e{};
        e.type = wakeEvent.load();
        SDL_PushEvent(&e);
    }
};
cSdlWake sdlWake;

// The UI thread never waits inside SDL. Under the dummy driver of headless
// runs SDL's wait looks every millisecond. Under X11 it sleeps on the
// window's connection, and SDL_PushEvent from another thread wakes it by a
// message sent over a second connection SDL keeps for itself, which the
// program can't watch: when the display goes while the UI thread waits, the
// next frame or message handed over from another thread meets that dead
// connection first, and Xlib ends the process on the spot, without the
// orderly close. So every event put into SDL's queue raises this signal
// instead, and the wait is on it (and, under X11, on the window's
// connection, for the display's own events).
struct EventSignal {
    int fd = -1; // an eventfd, or -1 where SDL's own wait is used
};
EventSignal eventSignal;

int RaiseEventSignal(void*, SDL_Event*) {
    const std::uint64_t one = 1;
    // A full counter is a raised signal as well.
    [[maybe_unused]] const ssize_t written = ::write(eventSignal.fd, &one, sizeof one);
    return 1;
}

// The drivers whose wait needs no wake-up over a connection of SDL's own.
bool WaitsOnSignal() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
           std::strcmp(driver, "x11") == 0;
}

LPARAM KeyLParam(const SDL_KeyboardEvent& k, bool down) {
    LPARAM l = 1; // repeat count
    if (k.repeat) l |= LPARAM{1} << 30;
    if (!down) l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
    return l;
}

} // namespace

bool StartWindowEvents() {
    if (started) return true;
    // The close box gives a window event only; SDL_QUIT then means a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return false;
    }
    wakeEvent = type;
    OpenLiveJoysticks();
    if (WaitsOnSignal()) {
        eventSignal.fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (eventSignal.fd >= 0) SDL_AddEventWatch(RaiseEventSignal, nullptr);
    }
    SetMessageArrivalHook(&sdlWake);
    started = true;
    return true;
}

void StopWindowEvents() {
    if (!started) return;
    SetMessageArrivalHook(nullptr);
    if (eventSignal.fd >= 0) {
        SDL_DelEventWatch(RaiseEventSignal, nullptr);
        ::close(eventSignal.fd);
        eventSignal.fd = -1;
    }
    CloseLiveJoysticks();
    ReleaseLiveKeys();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    started = false;
}

int VirtualKeyFromSdl(int key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_DELETE:
        return VK_DELETE;
    default:
        return 0;
    }
}

int PumpWindowEvents(HWND target, cSdlPresenter* presenter) {
    int posted = 0;
    auto post = [&](UINT message, WPARAM w, LPARAM l) {
        if (target && PostMessageA(target, message, w, l)) ++posted;
    };
    // What the display has comes into SDL's queue here, once; a display lost
    // on the way stops it there and leaves the rest of the queue to handle.
    HandleDisplayEvents(SDL_PumpEvents);
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        switch (e.type) {
        case SDL_QUIT:
            post(WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) post(WM_CLOSE, 0, 0);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED && presenter) presenter->Redraw();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) post(WM_ACTIVATEAPP, 1, 0);
            // A window that went away (another program may destroy it) hides and loses the focus first.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                ProbeProgramWindow();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseLiveKeys(); // their key-up events go to another window
                post(WM_ACTIVATEAPP, 0, 0);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = VirtualKeyFromSdl(e.key.keysym.sym);
            bool down = e.type == SDL_KEYDOWN;
            if (vk) {
                SetLiveKeyHeld(vk, down);
                post(down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(vk), KeyLParam(e.key, down));
            }
            break;
        }
        case SDL_JOYDEVICEADDED:
            LiveJoystickAdded(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            LiveJoystickRemoved(e.jdevice.which);
            break;
        default:
            break; // wake-ups and frame notices only end the wait
        }
    }
    // A termination signal closes the program as its close box would, once.
    if (TerminationRequested() && !closedForTermination) {
        closedForTermination = true;
        post(WM_CLOSE, 0, 0);
    }
    // A lost display, or the window destroyed from outside, closes the
    // program as its close box would, once.
    if ((DisplayLost() || ProgramWindowDestroyed()) && !closedForLostDisplay) {
        closedForLostDisplay = true;
        post(WM_CLOSE, 0, 0);
    }
    RefreshLiveJoysticks();
    if (presenter) presenter->RenderPending();
    return posted;
}

void WaitWindowEvents(DWORD timeoutMs) {
    if (eventSignal.fd < 0) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
        return;
    }
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t lowered = ::read(eventSignal.fd, &count, sizeof count);
    // What the driver has (the display's events, a signal, a joystick) comes
    // into the queue here; after it the display's connection holds nothing
    // read and not handled.
    HandleDisplayEvents(SDL_PumpEvents);
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    pollfd waits[2] = {{eventSignal.fd, POLLIN, 0}, {ProgramDisplayToWaitOn(), POLLIN, 0}};
    ::poll(waits, waits[1].fd >= 0 ? 2 : 1, static_cast<int>(timeoutMs));
}

void SetPresenterTitle(cSdlPresenter* presenter, const std::string& titleCp932) {
    if (presenter && presenter->Window())
        SDL_SetWindowTitle(presenter->Window(), Cp932ToUtf8(titleCp932).c_str());
}
