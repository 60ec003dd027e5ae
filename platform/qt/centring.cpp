#include "centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

// Watches a window until its frame appears, then centres it and goes away.
// A window manager may frame a window around its client without moving it,
// so the first paint is watched as well as moves.
class FrameWatcher : public QObject {
public:
    explicit FrameWatcher(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool mayBeFramed = event->type() == QEvent::Move || event->type() == QEvent::Paint;
        if (watched == window_ && mayBeFramed && window_->frameGeometry() != window_->geometry()) {
            window_->removeEventFilter(this);
            CentreOnScreen(window_);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
};

} // namespace

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void RecentreWhenFramed(QWidget* window)
{
    new FrameWatcher(window);
}
