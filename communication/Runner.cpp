/*
 * Each run() piece is queued to a worker object that lives on a private QThread. When the piece
 * finishes, its `done` is queued back onto the runner itself, so it runs on the thread that owns
 * the runner. post() queues straight onto that owner thread. One worker thread means pieces run in
 * the order they were queued.
 */
#include "communication/Runner.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

namespace fairlog {

ThreadRunner::ThreadRunner(QObject* parent) : QObject(parent), thread_(new QThread), worker_(new QObject)
{
    worker_->moveToThread(thread_);
    thread_->start();
}

ThreadRunner::~ThreadRunner()
{
    // wait() blocks until the running piece returns and the thread stops. The worker is deleted
    // only after that, once no thread still uses it.
    thread_->quit();
    thread_->wait();
    delete worker_;
    delete thread_;
}

void ThreadRunner::run(std::function<void()> work, std::function<void()> done)
{
    // The guard is checked on the worker thread after work() returns, so `done` is queued only
    // while the runner object still exists.
    QPointer<ThreadRunner> self(this);
    QMetaObject::invokeMethod(
        worker_,
        [self, work = std::move(work), done = std::move(done)]() mutable {
            work();
            // Back on the owner's thread; dropped when the runner is gone.
            if (self)
                QMetaObject::invokeMethod(
                    self.data(),
                    [done = std::move(done)] {
                        if (done)
                            done();
                    },
                    Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void ThreadRunner::post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

} // namespace fairlog
