// The far end of a FIFO, for tests that hand one to the program where a file belongs.
#pragma once

#ifndef _WIN32

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Steps in once the program has had the FIFO longer than `patience`: opens it both ways (which
// never waits), reads what comes for a second and closes it, so that an open, a read or a write
// that waited goes on and the test fails instead of hanging. Left before then, it never opens.
class FifoFarEnd {
public:
    FifoFarEnd(const QString& fifo, std::chrono::milliseconds patience)
        : FPath(QFile::encodeName(fifo)), FPatience(patience), FWorker([this] { Run(); })
    {
    }
    ~FifoFarEnd()
    {
        {
            const std::lock_guard lock(FMutex);
            FStop = true;
        }
        FWake.notify_all();
        FWorker.join();
    }
    FifoFarEnd(const FifoFarEnd&) = delete;
    FifoFarEnd& operator=(const FifoFarEnd&) = delete;

    // Whether the program waited on the FIFO so long that the far end had to step in.
    bool SteppedIn() const { return FSteppedIn; }

private:
    void Run()
    {
        {
            std::unique_lock lock(FMutex);
            if (FWake.wait_for(lock, FPatience, [this] { return FStop; }))
                return;
        }
        FSteppedIn = true;
        const int fd = ::open(FPath.constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0)
            return;
        // A writer that waited is drained; a reader that waited reads the end once it closes.
        char buffer[1 << 16];
        for (int i = 0; i < 100; ++i) {
            while (::read(fd, buffer, sizeof buffer) > 0) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(fd);
    }

    const QByteArray FPath;
    const std::chrono::milliseconds FPatience;
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FStop = false;
    std::atomic<bool> FSteppedIn{false};
    std::thread FWorker;  // last: it runs on the members above
};

#endif
