// How a session that receives on worker threads reaches the thread of the form that owns it.
#pragma once

#include <functional>

// The window layer supplies both; foundation does not link it. post queues a function for the
// owner's thread and returns at once. wait waits on the owner's thread until done() holds or
// timeoutMs have passed, running what was posted meanwhile, and answers done()'s last value.
struct OwnerThread {
    std::function<void(std::function<void()>)> post;
    std::function<bool(const std::function<bool()>& done, int timeoutMs)> wait;
};
