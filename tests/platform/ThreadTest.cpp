/*
 * Tests PlatformThread suspension. A busy worker stops at its next ThreadSafePoint. A worker
 * waiting in GetMessageA is held at once, and a message posted to it waits. A thread that is
 * suspended by the handler of its own send stays stopped until resumed. A thread inside a
 * SendRefusalScope gets sends answered with 0 instead of deadlocking. Suspend and Resume return
 * the count held before the call, so nested suspensions need matching resumptions.
 */
#include "platform/Thread.h"

#include "fixtures/WaitUntil.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ThreadControl, BusyWorkerStopsAtItsSafePointAndResumes) {
    std::atomic<long> counter{0};
    // The worker calls ThreadSafePoint in every pass, so a suspension takes hold between two
    // increments.
    auto worker = PlatformThread::Start([&]() -> DWORD {
        while (!IsThreadStopRequested()) {
            ++counter;
            ThreadSafePoint();
        }
        return 1;
    });
    ASSERT_TRUE(WaitUntil([&] { return counter > 10; }));
    // 0 is the count before this call; the worker stops at its next safe point.
    EXPECT_EQ(worker->Suspend(), 0);
    long stopped = counter;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // A counter unchanged over 30 ms shows the worker really stopped, not just that Suspend
    // returned.
    EXPECT_EQ(counter.load(), stopped);
    // Counts nest: two suspensions need two resumptions.
    EXPECT_EQ(worker->Suspend(), 1);
    // From 2 back to 1: still suspended, so the counter must not move.
    EXPECT_EQ(worker->Resume(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(counter.load(), stopped);
    EXPECT_EQ(worker->Resume(), 1);
    EXPECT_TRUE(WaitUntil([&] { return counter > stopped + 10; }));
    EXPECT_EQ(worker->Resume(), 0); // not suspended: nothing to undo
    worker->RequestStop();
    ASSERT_TRUE(worker->WaitEnd(5000));
    EXPECT_EQ(worker->ExitCode(), 1u);
    // Once the thread has ended, Suspend returns -1 instead of a count.
    EXPECT_EQ(worker->Suspend(), -1);
}

TEST(ThreadControl, WorkerWaitingForMessagesIsSuspendedAtOnceAndHandlesNothingUntilResumed) {
    std::atomic<int> handled{0};
    auto worker = PlatformThread::Start([&]() -> DWORD {
        MSG msg;
        while (GetMessageA(&msg, nullptr, 0, 0)) ++handled;
        return 0;
    });
    // The worker is blocked in GetMessageA and has no safe point to reach, yet the suspension
    // holds at once.
    EXPECT_EQ(SuspendThreadById(worker->Id()), 0);
    PostThreadMessageA(worker->Id(), WM_USER, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(handled.load(), 0);
    // Returns 1, the count before, which ends the suspension; only then is the queued WM_USER
    // handled.
    EXPECT_EQ(ResumeThreadById(worker->Id()), 1);
    EXPECT_TRUE(WaitUntil([&] { return handled == 1; }));
    // WM_QUIT makes GetMessageA return 0, which ends the loop.
    PostThreadMessageA(worker->Id(), WM_QUIT, 0, 0);
    EXPECT_TRUE(worker->WaitEnd(5000));
}

// Lets the window procedure reach the worker that sent to it.
std::unique_ptr<PlatformThread>* sender = nullptr;
std::atomic<int> suspendResult{-9};

LRESULT SuspendSenderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The handler of a send suspends the very thread that waits in the send,
    // as the UI thread does around a modal dialog.
    if (message == WM_USER + 2) {
        // Suspends the worker from inside the handler of its own send; the send still gets the
        // answer 5.
        suspendResult = (*sender)->Suspend();
        return 5;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(ThreadControl, SenderSuspendedByTheHandlerStaysStoppedUntilResumed) {
    RegisterWindowClass("SuspendSender", SuspendSenderProc);
    suspendResult = -9;
    HWND w = CreateWindowA("SuspendSender", "main");
    std::atomic<LRESULT> answer{0};
    std::unique_ptr<PlatformThread> worker = PlatformThread::Start([&]() -> DWORD {
        answer = SendMessageA(w, WM_USER + 2, 0, 0);
        return 0;
    });
    // This runs before this thread starts pumping, and the send is only handled while pumping, so
    // the handler never finds sender null.
    sender = &worker;
    MSG msg;
    while (suspendResult == -9) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(suspendResult.load(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The answer is there, but the worker does not go on while suspended.
    EXPECT_EQ(answer.load(), 0);
    EXPECT_FALSE(worker->HasEnded());
    worker->Resume();
    EXPECT_TRUE(worker->WaitEnd(5000));
    EXPECT_EQ(answer.load(), 5);
    DestroyWindow(w);
}

TEST(ThreadControl, ThreadWaitingForAWorkerRefusesItsSends) {
    RegisterWindowClass("Refuser", DefWindowProcA);
    HWND w = CreateWindowA("Refuser", "main");
    std::atomic<LRESULT> answer{-1};
    std::atomic<bool> go{false};
    auto worker = PlatformThread::Start([&]() -> DWORD {
        while (!go) Sleep(1);
        answer = SendMessageA(w, WM_USER + 5, 0, 0);
        return 0;
    });
    {
        SendRefusalScope refusing;
        go = true;
        // This thread does not pump while it waits: the send must not hang.
        EXPECT_TRUE(worker->WaitEnd(5000));
    }
    // A refused send returns 0 to the sender instead of the window procedure's answer.
    EXPECT_EQ(answer.load(), 0);
    DestroyWindow(w);
}

} // namespace
