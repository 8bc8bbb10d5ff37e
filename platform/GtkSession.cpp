/*
 * Runs GTK on a thread of its own, guarded by one process-wide Session whose state moves from
 * Stopped to Starting, then to Running or Failed, under its mutex and condition variable.
 * StartGtkSession launches SessionThread and waits until the state leaves Starting. RunInGtk wraps
 * the work in a Job on the asker's stack, queues it as an idle source on the default context, and
 * blocks on the job's own condition variable until RunJob marks it done. StopGtkSession queues a
 * quit, joins the thread and leaves the state Failed, so no later start is tried.
 */
#include "platform/GtkSession.h"

#include "platform/DisplayLoss.h"
#include "platform/MessageBox.h"

#include <X11/Xlib.h>
#include <condition_variable>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <mutex>
#include <thread>

namespace {

enum class State { Stopped, Starting, Running, Failed };

struct Session {
    std::mutex m;
    std::condition_variable cv;
    State state = State::Stopped;
    std::thread thread;
    std::thread::id id;
    GMainLoop* loop = nullptr;
};

// Never destroyed: a box may be asked for while static objects are ending.
Session& S() {
    static Session* s = new Session;
    return *s;
}

struct Job {
    // Points at the asker's function, which outlives the job because RunInGtk returns only once
    // done is set.
    const std::function<void()>* work;
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
};

gboolean RunJob(gpointer data) {
    Job* job = static_cast<Job*>(data);
    (*job->work)();
    std::lock_guard<std::mutex> lock(job->m);
    // Set under the job's mutex so the waiting asker cannot miss the notification, and nothing of
    // the job is touched after the lock is released, since the asker may then return and end it.
    job->done = true;
    job->cv.notify_all();
    return G_SOURCE_REMOVE;
}

gboolean QuitLoop(gpointer data) {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_REMOVE;
}

// Always a source of the loop: g_main_context_invoke would run the function on
// the asking thread when the loop happens not to hold the context.
void AddToLoop(GSourceFunc function, gpointer data) {
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, function, data, nullptr);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

void SessionThread() {
    Session& s = S();
    gtk_disable_setlocale();
    bool opened = gtk_init_check(nullptr, nullptr);
    if (opened) {
        GdkDisplay* display = gdk_display_get_default();
        if (GDK_IS_X11_DISPLAY(display)) WatchGtkDisplayLoss(gdk_x11_display_get_xdisplay(display));
    }
    {
        std::lock_guard<std::mutex> lock(s.m);
        s.state = opened ? State::Running : State::Failed;
        // The loop exists before Running is published, so StopGtkSession finds a loop whenever it
        // sees Running.
        if (opened) s.loop = g_main_loop_new(nullptr, FALSE);
        s.cv.notify_all();
    }
    if (!opened) return;
    g_main_loop_run(s.loop);
}

} // namespace

bool StartGtkSession() {
    Session& s = S();
    std::unique_lock<std::mutex> lock(s.m);
    if (s.state == State::Running) return true;
    if (s.state == State::Failed || s.state == State::Starting) {
        // A second caller during a start waits for its outcome; a Failed state passes the wait at
        // once.
        s.cv.wait(lock, [&] { return s.state != State::Starting; });
        return s.state == State::Running;
    }
    if (IsHeadlessDisplay() || DisplayLost()) return false;
    s.state = State::Starting;
    s.thread = std::thread(SessionThread);
    s.id = s.thread.get_id();
    s.cv.wait(lock, [&] { return s.state != State::Starting; });
    if (s.state == State::Failed) {
        s.thread.join();
        // GTK opens a display once per process; a later try would fail alike.
        return false;
    }
    return true;
}

bool GtkSessionRunning() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().state == State::Running;
}

bool OnGtkThread() {
    std::lock_guard<std::mutex> lock(S().m);
    return S().state == State::Running && std::this_thread::get_id() == S().id;
}

bool RunInGtk(const std::function<void()>& work) {
    // Work asked for on the GTK thread itself runs directly: queuing it and waiting would block
    // the very loop that has to run it.
    if (OnGtkThread()) {
        work();
        return true;
    }
    if (!GtkSessionRunning()) return false;
    Job job;
    job.work = &work;
    AddToLoop(RunJob, &job);
    std::unique_lock<std::mutex> lock(job.m);
    job.cv.wait(lock, [&] { return job.done; });
    return true;
}

void StopGtkSession() {
    Session& s = S();
    GMainLoop* loop = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.m);
        if (s.state != State::Running) return;
        loop = s.loop;
        // Marked Stopped before the quit is queued, so RunInGtk refuses new work while the thread
        // winds down instead of queuing jobs that would never run.
        s.state = State::Stopped;
    }
    AddToLoop(QuitLoop, loop);
    s.thread.join();
    g_main_loop_unref(loop);
    std::lock_guard<std::mutex> lock(s.m);
    s.loop = nullptr;
    s.state = State::Failed; // GTK is not opened twice in one process
}

void ReturnFocusToProgramWindow() {
    const Window program = ProgramXWindow();
    GdkDisplay* display = gdk_display_get_default();
    if (!program || !display || !GDK_IS_X11_DISPLAY(display) || DisplayLost()) return;
    Display* x = gdk_x11_display_get_xdisplay(display);
    // The gone window's focus fell back to the root, or to nothing; a
    // window another program or the window manager focused keeps it.
    gdk_x11_display_error_trap_push(display);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    XWindowAttributes attributes{};
    if ((focus == None || focus == PointerRoot || focus == DefaultRootWindow(x)) &&
        XGetWindowAttributes(x, program, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(x, program, RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
}
