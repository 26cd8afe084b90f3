/*
 * Finds the UI thread as the application's thread and moves calls there through Qt's queued
 * invocation. Before an application exists, every thread counts as the UI thread and calls run at
 * once.
 */
#include "platform/ui/uithread.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <thread>

namespace ui {

bool IsUiThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void SendToUi(const std::function<void()>& fn) {
    if (IsUiThread()) {
        // A blocking queued call to the thread it is made on would wait on itself.
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

void PostToUi(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool PumpingWait(const std::function<bool()>& done, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const bool pump = IsUiThread() && QCoreApplication::instance();
    while (!done()) {
        // done() is asked once more, so a condition met right at the deadline still counts.
        if (timeoutMs >= 0 && Clock::now() >= deadline) return done();
        if (pump) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PumpingSleep(int ms) {
    PumpingWait([] { return false; }, ms);
}

}  // namespace ui
