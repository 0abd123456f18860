// Starts a program and reports how long it took until its first window was mapped on the X
// server (DISPLAY), and the program's peak resident memory.
//
//     startup_probe [--settle ms] [--timeout s] program [arguments...]
//
// Prints "<milliseconds> <peak RSS in KiB>". The clock starts just before the fork; it stops
// when the server reports the map of a top-level window whose _NET_WM_PID is the child's.
// The program then runs for the settle time (default 500 ms, so that its first paint is in
// the peak too), is ended with SIGTERM, and its peak RSS is read from wait4().
// Meant for a bare X server without a window manager (Xvfb), where top-level windows are
// children of the root window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A window may vanish between its map and our question about it.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

long WindowPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}

[[noreturn]] void Fail(const char* message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message);
    std::exit(2);
}

// A number written with a point whatever the locale (from_chars ignores it), all of it.
double Flag(const char* text)
{
    double value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end)
        Fail("an option's value is not a number");
    return value;
}

}  // namespace

int main(int argc, char* argv[])
{
    int settleMs = 500;
    double timeoutMs = 30000;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = static_cast<int>(Flag(argv[first + 1]));
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = Flag(argv[first + 1]) * 1000;
        else
            Fail("unknown option");
    }
    if (first >= argc)
        Fail("usage: startup_probe [--settle ms] [--timeout s] program [arguments...]");

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Fail("cannot open the display");
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = Now();
    const pid_t child = fork();
    if (child < 0)
        Fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }

    double mapped = -1;
    pollfd server{ConnectionNumber(display), POLLIN, 0};
    while (mapped < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                WindowPid(display, event.xmap.window, pidAtom) == child) {
                mapped = Now();
                break;
            }
        }
        if (mapped >= 0)
            break;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            Fail("the program ended before it showed a window");
        if (Now() - start > timeoutMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            Fail("no window within the time limit");
        }
        poll(&server, 1, 50);
    }

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    std::printf("%.2f %ld\n", mapped - start, usage.ru_maxrss);
    return 0;
}
