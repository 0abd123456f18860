// Starts a program and reports how long it took until its first window was mapped on the X
// server (DISPLAY), and the program's peak resident memory.
//
//     startup_probe [--settle ms] [--timeout s] [--key KEY] program [arguments...]
//
// Prints "<milliseconds> <peak RSS in KiB>". The clock starts just before the fork; it stops
// when the server reports the map of a top-level window whose _NET_WM_PID is the child's.
// The program then runs for the settle time (default 500 ms, so that its first paint is in
// the peak too), is ended with SIGTERM, and its peak RSS is read from wait4().
// Meant for a bare X server without a window manager (Xvfb), where top-level windows are
// children of the root window.
//
// With --key (an X key name such as F3), after the settle time the first window gets the
// keyboard focus and the key is pressed through XTEST; two more figures follow: milliseconds
// from the key press to the map of the program's next window, and to the moment the program
// has drawn all of that window (the X server's damage reports cover it).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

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
#include <map>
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

// Gives the program's window the keyboard, presses the key and follows the program's next
// top-level window: created, mapped, then drawn until the damage reports cover it whole.
// waitMore waits for the server a little, and fails past the time limit.
template <class WaitMore>
void PressAndWatch(Display* display, Window focus, const char* keyName, pid_t child, Atom pidAtom,
                   double& toMap, double& toPainted, WaitMore waitMore)
{
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Fail("the X server has no DAMAGE extension");
    if (!XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor))
        Fail("the X server has no XTEST extension");
    const KeySym keySym = XStringToKeysym(keyName);
    const KeyCode code = keySym == NoSymbol ? 0 : XKeysymToKeycode(display, keySym);
    if (code == 0)
        Fail("unknown key name");
    XSetInputFocus(display, focus, RevertToParent, CurrentTime);
    XSync(display, False);
    usleep(300 * 1000);  // the program takes the focus and makes its window the active one
    while (XPending(display) > 0) {  // what happened before the key is not its doing
        XEvent event;
        XNextEvent(display, &event);
    }

    // Every top-level window made after the key is watched from its creation, so that no
    // drawing goes unseen; the first of them that the program maps is the one timed.
    std::map<Window, std::pair<Damage, Region>> created;
    Window shown = None;
    int width = 0, height = 0;
    const double pressed = Now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    while (toPainted < 0) {
        while (XPending(display) > 0 && toPainted < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                const Window window = event.xcreatewindow.window;
                XSelectInput(display, window, StructureNotifyMask);
                created[window] = {XDamageCreate(display, window, XDamageReportRawRectangles),
                                   XCreateRegion()};
            } else if (event.type == MapNotify && shown == None &&
                       created.count(event.xmap.window) != 0 &&
                       WindowPid(display, event.xmap.window, pidAtom) == child) {
                toMap = Now() - pressed;
                shown = event.xmap.window;
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, shown, &attributes);
                width = attributes.width;
                height = attributes.height;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
                const auto found = created.find(notify.drawable);
                if (found == created.end())
                    continue;
                XRectangle area{notify.area.x, notify.area.y, notify.area.width,
                                notify.area.height};
                const Region drawn = found->second.second;
                XUnionRectWithRegion(&area, drawn, drawn);
            }
            if (shown != None &&
                XRectInRegion(created[shown].second, 0, 0, width, height) == RectangleIn)
                toPainted = Now() - pressed;
        }
        if (toPainted < 0)
            waitMore();
    }
    for (auto& [window, watched] : created) {
        XDamageDestroy(display, watched.first);
        XDestroyRegion(watched.second);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    int settleMs = 500;
    double timeoutMs = 30000;
    const char* key = nullptr;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = static_cast<int>(Flag(argv[first + 1]));
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutMs = Flag(argv[first + 1]) * 1000;
        else if (std::strcmp(argv[first], "--key") == 0)
            key = argv[first + 1];
        else
            Fail("unknown option");
    }
    if (first >= argc)
        Fail("usage: startup_probe [--settle ms] [--timeout s] [--key KEY] program [arguments...]");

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
    Window window = None;
    pollfd server{ConnectionNumber(display), POLLIN, 0};
    const auto waitMore = [&](const char* what) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            Fail("the program ended before it showed a window");
        if (Now() - start > timeoutMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            Fail(what);
        }
        poll(&server, 1, 50);
    };
    while (mapped < 0) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                WindowPid(display, event.xmap.window, pidAtom) == child) {
                mapped = Now();
                window = event.xmap.window;
                break;
            }
        }
        if (mapped < 0)
            waitMore("no window within the time limit");
    }

    usleep(static_cast<useconds_t>(settleMs) * 1000);
    double keyToMap = -1, keyToPainted = -1;
    if (key != nullptr)
        PressAndWatch(display, window, key, child, pidAtom, keyToMap, keyToPainted,
                      [&] { waitMore("the key showed no painted window within the time limit"); });
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (key != nullptr)
        std::printf("%.2f %ld %.2f %.2f\n", mapped - start, usage.ru_maxrss, keyToMap,
                    keyToPainted);
    else
        std::printf("%.2f %ld\n", mapped - start, usage.ru_maxrss);
    return 0;
}
