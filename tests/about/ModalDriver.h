// Answers modal windows from a timer while a test waits in their event loop, the way a
// user would, and closes whatever is left after a deadline so that a test fails instead
// of hanging.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class ModalDriver : public QObject {
public:
    // Gets the active modal window; true when it has done its part. A step that opens
    // another modal window must do so queued, so that the timer keeps running.
    using Step = std::function<bool(QWidget* modal)>;

    explicit ModalDriver(std::deque<Step> steps, int deadlineMs = 10000)
        : FSteps(std::move(steps)), FDeadline(deadlineMs)
    {
        FClock.start();
        connect(&FTimer, &QTimer::timeout, this, &ModalDriver::Poll);
        FTimer.start(20);
    }

    bool Finished() const { return FSteps.empty(); }
    bool TimedOut() const { return FTimedOut; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (FClock.hasExpired(FDeadline)) {
            FTimedOut = true;
            if (modal)
                modal->close();
            return;
        }
        if (modal && !FSteps.empty() && FSteps.front()(modal))
            FSteps.pop_front();
    }

    std::deque<Step> FSteps;
    qint64 FDeadline;
    QElapsedTimer FClock;
    QTimer FTimer;
    bool FTimedOut = false;
};
