// Watches for the next top-level X11 window with a given name to be mapped,
// then reports for a while each time its client area changes place on the
// screen. Prints "watching" once it is ready, "mapped X Y" when the window is
// mapped, and "moved X Y" for each later change, then ends.
// Usage: x11_window_moves NAME SECONDS-AFTER-MAPPING
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Windows come and go while they are watched; errors about those that have
// gone already are expected.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

std::string NetName(Display* display, Window window)
{
    const Atom property = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success
        && type == utf8 && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return name;
}

bool Place(Display* display, Window window, int& x, int& y)
{
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

bool Viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME SECONDS-AFTER-MAPPING\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const auto watchFor = std::chrono::milliseconds(static_cast<long>(std::atof(argv[2]) * 1000));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("watching\n");
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    Window target = 0;
    int lastX = 0, lastY = 0;
    Clock::time_point end = Clock::now() + std::chrono::seconds(60); // for the mapping

    const auto mapped = [&](Window window) {
        if (target || !Place(display, window, lastX, lastY) || NetName(display, window) != wanted)
            return;
        target = window;
        std::printf("mapped %d %d\n", lastX, lastY);
        std::fflush(stdout);
        end = Clock::now() + watchFor;
    };
    const auto maybeMoved = [&](Window window) {
        int x = 0, y = 0;
        if (!target || window != target || !Place(display, target, x, y) || (x == lastX && y == lastY))
            return;
        lastX = x;
        lastY = y;
        std::printf("moved %d %d\n", x, y);
        std::fflush(stdout);
    };

    while (Clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            switch (event.type) {
            case CreateNotify:
                if (event.xcreatewindow.parent == root && !target) {
                    const Window window = event.xcreatewindow.window;
                    XSelectInput(display, window, StructureNotifyMask);
                    XSync(display, False);
                    // Mapped before the selection took effect: it counts as mapped now.
                    if (Viewable(display, window))
                        mapped(window);
                }
                break;
            case MapNotify:
                if (event.xmap.window == event.xmap.event)
                    mapped(event.xmap.window);
                break;
            case ConfigureNotify:
                maybeMoved(event.xconfigure.window);
                break;
            case ReparentNotify:
                maybeMoved(event.xreparent.window);
                break;
            case GravityNotify:
                maybeMoved(event.xgravity.window);
                break;
            default:
                break;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
        if (left.count() <= 0)
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval timeout = {static_cast<time_t>(left.count() / 1000000),
                           static_cast<suseconds_t>(left.count() % 1000000)};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    XCloseDisplay(display);
    if (!target) {
        std::fprintf(stderr, "no window named %s was mapped\n", wanted.c_str());
        return 1;
    }
    return 0;
}
