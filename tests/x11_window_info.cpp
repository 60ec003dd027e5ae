// Prints where an X11 window lies, as the X server has it, in one line:
//   CLIENT-X CLIENT-Y WIDTH HEIGHT  OUTER-X OUTER-Y OUTER-WIDTH OUTER-HEIGHT  EXTENTS
// The outer window is the outermost ancestor below the root: the window
// manager's frame when there is one, else the window itself. EXTENTS are the
// four numbers of _NET_FRAME_EXTENTS (left, right, top, bottom), or "none".
// Usage: x11_window_info WINDOW-ID
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Rectangle {
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
};

bool AbsoluteGeometry(Display* display, Window window, Rectangle& rectangle)
{
    Window root = 0;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &rectangle.width, &rectangle.height, &border, &depth))
        return false;
    Window child = 0;
    return XTranslateCoordinates(display, window, root, 0, 0, &rectangle.x, &rectangle.y, &child);
}

Window Outermost(Display* display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (!parent || parent == root)
            return window;
        window = parent;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);

    Rectangle client, outer;
    if (!AbsoluteGeometry(display, window, client)
        || !AbsoluteGeometry(display, Outermost(display, window), outer)) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    std::printf("%d %d %u %u  %d %d %u %u  ", client.x, client.y, client.width, client.height,
                outer.x, outer.y, outer.width, outer.height);

    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success
        && type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data);
        std::printf("%ld %ld %ld %ld\n", values[0], values[1], values[2], values[3]);
    } else {
        std::printf("none\n");
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return 0;
}
