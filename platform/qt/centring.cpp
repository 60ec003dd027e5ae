#include "centring.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#if defined(VEMTARO_X11_FRAMES) && QT_CONFIG(xcb)
#define VEMTARO_CENTRE_X11 1
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QPointer>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>
#endif

namespace {

// Puts the client area where it must be for a frame with these margins around
// it to be centred on the window's screen. The position is the client's own,
// so the window manager keeps the client there and builds the frame around it.
void PlaceClient(QWidget* window, const QMargins& frame)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect outer(QPoint(), window->size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

#ifdef VEMTARO_CENTRE_X11

// A top-level window on the X server, and what its window manager says of it.
class X11Window {
public:
    static std::optional<X11Window> Of(QWidget* window)
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return std::nullopt;
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return std::nullopt;
        return X11Window(x11->connection(), static_cast<xcb_window_t>(window->winId()),
                         window->devicePixelRatioF());
    }

    xcb_window_t Id() const { return window_; }
    xcb_atom_t ExtentsAtom() const { return extents_; }

    // True when a window manager runs that estimates frames on request.
    bool ManagerEstimatesFrames() const
    {
        const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
        // The check window belongs to the running manager and names itself;
        // a manager that died leaves the root's property naming nothing.
        const auto manager = Cardinals(root_, check, XCB_ATOM_WINDOW, 1);
        if (manager.size() != 1 || Cardinals(manager[0], check, XCB_ATOM_WINDOW, 1) != manager)
            return false;
        const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS");
        for (const std::uint32_t supported : Cardinals(root_, Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096)) {
            if (supported == request)
                return true;
        }
        return false;
    }

    // Asks the window manager to publish the extents that it would give the
    // frame of this still unmapped window.
    void RequestExtents() const
    {
        xcb_delete_property(connection_, window_, extents_);
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_send_event(connection_, false, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // The frame's extents as the window manager publishes them, in the
    // window's own (device-independent) pixels.
    std::optional<QMargins> Extents() const
    {
        const auto values = Cardinals(window_, extents_, XCB_ATOM_CARDINAL, 4);
        if (values.size() != 4)
            return std::nullopt;
        // The property holds left, right, top, bottom.
        const auto logical = [this](std::uint32_t pixels) { return qRound(pixels / ratio_); };
        return QMargins(logical(values[0]), logical(values[2]), logical(values[1]), logical(values[3]));
    }

private:
    X11Window(xcb_connection_t* connection, xcb_window_t window, qreal ratio)
        : connection_(connection)
        , window_(window)
        , ratio_(ratio > 0 ? ratio : 1.0)
    {
        const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(connection_, window_);
        if (xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection_, cookie, nullptr)) {
            root_ = geometry->root;
            std::free(geometry);
        }
        extents_ = Atom("_NET_FRAME_EXTENTS");
    }

    xcb_atom_t Atom(const char* name) const
    {
        const xcb_intern_atom_cookie_t cookie
            = xcb_intern_atom(connection_, false, static_cast<std::uint16_t>(qstrlen(name)), name);
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr)) {
            atom = reply->atom;
            std::free(reply);
        }
        return atom;
    }

    std::vector<std::uint32_t> Cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                         std::uint32_t count) const
    {
        std::vector<std::uint32_t> values;
        if (!window || !property)
            return values;
        const xcb_get_property_cookie_t cookie
            = xcb_get_property(connection_, false, window, property, type, 0, count);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
            if (reply->type == type && reply->format == 32) {
                const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                values.assign(data, data + xcb_get_property_value_length(reply) / 4);
            }
            std::free(reply);
        }
        return values;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    qreal ratio_;
};

// The estimate comes back within a round trip to the window manager; a
// manager too busy to answer in this time gets the late placement instead.
constexpr auto kEstimateWait = std::chrono::seconds(1);

std::optional<QMargins> EstimateFrame(const X11Window& window)
{
    if (!window.ManagerEstimatesFrames())
        return std::nullopt;
    window.RequestExtents();
    const auto deadline = std::chrono::steady_clock::now() + kEstimateWait;
    do {
        if (const auto extents = window.Extents())
            return extents;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// A window mapped without a frame estimate: when a window manager frames it
// and publishes the frame's extents, the window is placed once more from
// them, and the watch ends.
class FrameExtentsWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    FrameExtentsWatcher(QWidget* window, const X11Window& x11)
        : QObject(window)
        , window_(window)
        , x11_(x11)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~FrameExtentsWatcher() override
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (done_ || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window != x11_.Id() || notify->atom != x11_.ExtentsAtom()
            || notify->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        if (const auto extents = x11_.Extents(); extents && window_) {
            done_ = true;
            PlaceClient(window_, *extents);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    X11Window x11_;
    bool done_ = false;
};

#endif // VEMTARO_CENTRE_X11

} // namespace

void CentreOnScreen(QWidget* window)
{
#ifdef VEMTARO_CENTRE_X11
    if (const auto x11 = X11Window::Of(window)) {
        if (const auto frame = EstimateFrame(*x11)) {
            PlaceClient(window, *frame);
        } else {
            PlaceClient(window, QMargins());
            new FrameExtentsWatcher(window, *x11);
        }
        return;
    }
#endif
    // Elsewhere the frame is known before the window is shown, or there is none.
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    PlaceClient(window, QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                 frame.right() - client.right(), frame.bottom() - client.bottom()));
}
