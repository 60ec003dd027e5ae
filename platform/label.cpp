#include "label.h"

#include <QEvent>
#include <QMouseEvent>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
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
