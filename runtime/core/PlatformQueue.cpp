/*
 * Holds callbacks from any thread in one process-wide queue guarded by a mutex.
 */
#include "core/PlatformQueue.h"

namespace rt {

PlatformQueue& PlatformQueue::instance() {
    static PlatformQueue q;
    return q;
}

void PlatformQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void PlatformQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the batch under the lock and running it after release lets a handler call post()
        // without deadlocking on the mutex.
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
}

bool PlatformQueue::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void PlatformQueue::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace rt
