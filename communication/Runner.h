#pragma once

#include <QObject>

#include <functional>

class QThread;

namespace fairlog {

// Runs slow work (a mail send, an FTP command) away from the screen. `work`
// runs on the runner's thread; `done` and anything posted with post() run
// on the thread that owns the runner, so they may touch the screen's state.
class Runner {
public:
    virtual ~Runner() = default;
    virtual void run(std::function<void()> work, std::function<void()> done) = 0;
    virtual void post(std::function<void()> fn) = 0;
};

// Runs everything at once on the caller's thread: the command line and the
// logic tests.
class InlineRunner : public Runner {
public:
    void run(std::function<void()> work, std::function<void()> done) override
    {
        work();
        if (done)
            done();
    }
    void post(std::function<void()> fn) override { fn(); }
};

// Runs work on one worker thread, one piece after the other, and delivers
// the results through the owner's event loop. The destructor waits for the
// running piece: set its cancel flag first.
class ThreadRunner : public QObject, public Runner {
    Q_OBJECT
public:
    explicit ThreadRunner(QObject* parent = nullptr);
    ~ThreadRunner() override;

    void run(std::function<void()> work, std::function<void()> done) override;
    void post(std::function<void()> fn) override;

private:
    QThread* thread_ = nullptr;
    QObject* worker_ = nullptr;
};

} // namespace fairlog
