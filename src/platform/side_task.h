#pragma once

#include "platform/heap_pages.h"

#include <QThreadPool>
#include <functional>
#include <future>
#include <memory>

// Work run on a thread of the program's pool while the caller goes on with
// its own; result() waits for it and gives what it returned. The pool keeps
// its threads between uses, so that starting the work costs no new thread.
// Leaving the scope early also waits for the work, since it may use what
// the caller holds.
template <class T>
class SideTask {
public:
    explicit SideTask(std::function<T()> work) {
        // The pool's thread holds the task, so that it outlives the caller's wait.
        auto task = std::make_shared<std::packaged_task<T()>>(std::move(work));
        result_ = task->get_future();
        QThreadPool::globalInstance()->start([task] {
            prefer_large_pages_in_thread_heap();
            (*task)();
        });
    }
    ~SideTask() {
        if (result_.valid()) result_.wait();
    }
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    T result() { return result_.get(); }

private:
    std::future<T> result_;
};
