#include "label.h"

#include <QAccessible>

#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>

namespace {

// What a screen reader gets for a link label: the role of a link, its caption
// (the address) as its name, and a press action that clicks it.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(QtLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const QtLabel*>(widget());
        if (kind == QAccessible::Name && label->accessibleName().isEmpty())
            return label->text();
        if (kind == QAccessible::Value)
            return label->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            emit static_cast<QtLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* LinkAccessibleFactory(const QString& className, QObject* object)
{
    auto* label = qobject_cast<QtLabel*>(object);
    if (className == QLatin1String("QtLabel") && label && label->isLink())
        return new TLinkAccessible(label);
    return nullptr;
}

} // namespace

QtLabel::QtLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void QtLabel::setLink(bool link)
{
    static const bool installed = [] {
        QAccessible::installFactory(LinkAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    link_ = link;
}

bool QtLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Show)
        FitToText();
    return handled;
}

void QtLabel::setFittedText(const QString& text)
{
    QLabel::setText(text);
    FitToText();
}

void QtLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void QtLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void QtLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A click is a press and a release on the label; moving off it first cancels.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

void QtLabel::FitToText()
{
    // Keep the top-left corner, as the form placed it.
    if (size() != sizeHint())
        resize(sizeHint());
}
