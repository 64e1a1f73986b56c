#pragma once

// The threads the handlers run on, apart from the network threads, so a handler that waits on
// the database holds up only its own request. Each thread has a fixed index, which the handler
// gets as HttpRequest::worker to pick its own database connection. The queue is bounded: a
// request beyond it is refused at once (503) instead of waiting behind ten thousand others.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zt::server {

class WorkerPool {
public:
    using Task = std::function<void(std::int32_t worker)>;

    WorkerPool(int threads, std::size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, and the task dropped, when the queue is full or the pool stopped.
    bool TryPost(Task task);
    // Lets the tasks running finish, drops the ones waiting and joins the threads.
    void Stop();

private:
    void work(std::int32_t worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> queue_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace zt::server
