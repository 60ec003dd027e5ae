#include "label.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>

namespace {

// What a screen reader gets for a link label: the role of a link, its caption
// (the address) as its name, and a press action that clicks it.
class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TLabel* label)
        : QAccessibleWidget(label, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const auto* label = static_cast<const TLabel*>(widget());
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
            emit static_cast<TLabel*>(widget())->clicked();
    }
};

QAccessibleInterface* LinkAccessibleFactory(const QString& className, QObject* object)
{
    auto* label = qobject_cast<TLabel*>(object);
    if (className == QLatin1String("TLabel") && label && label->isLink())
        return new TLinkAccessible(label);
    return nullptr;
}

} // namespace

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TLabel::setLink(bool link)
{
    static const bool installed = [] {
        QAccessible::installFactory(LinkAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    link_ = link;
}

void TLabel::setText(const QString& text)
{
    QLabel::setText(text);
    FitToText();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TLabel::FitToText()
{
    // Keep the top-left corner, as the form placed it.
    resize(sizeHint());
}
