// Handing work to the UI thread from worker threads, and waiting on the UI thread without
// stopping it: every wait of the UI thread keeps serving the workers' calls, so that a worker
// that hands something over while the UI thread waits for it cannot deadlock. A wait takes no
// user input: a click or key press meanwhile is kept until the wait ended, so that it cannot
// start a second action inside the one waiting.
#pragma once

#include <functional>

namespace ui {

bool IsUiThread();
// Runs fn on the UI thread and returns when it has run (at once when called on it).
void SendToUi(const std::function<void()>& fn);
// Queues fn for the UI thread and returns at once.
void PostToUi(std::function<void()> fn);
// Waits until done() is true or timeoutMs have passed (a negative timeout waits as long as it
// takes), handling the UI thread's events other than user input meanwhile; answers done()'s
// last value.
bool PumpingWait(const std::function<bool()>& done, int timeoutMs);
// Sleeps for ms milliseconds the same way.
void PumpingSleep(int ms);

}  // namespace ui
