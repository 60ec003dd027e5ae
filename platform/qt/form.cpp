#include "form.h"

#include "centring.h"
#include "label.h"

#include <QShowEvent>

namespace {

constexpr qreal kDesignPixelsPerInch = 96.0;
constexpr qreal kPointsPerInch = 72.0;

// Forms give their fonts in points as designed at 96 pixels per inch. Fixing
// them in pixels keeps text and bounds in step whatever DPI the desktop
// reports; Qt's own scaling then enlarges both together.
void FixFontInPixels(QWidget* widget)
{
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(qRound(font.pointSizeF() * kDesignPixelsPerInch / kPointsPerInch));
    widget->setFont(font);
}

} // namespace

QtForm::QtForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setAutoFillBackground(true);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
}

void QtForm::ApplyDesign()
{
    setFixedSize(size());
    FixFontInPixels(this);
    // Parents come before their children, so inherited fonts are already in
    // pixels and only fonts set on a control itself are converted again.
    for (QWidget* child : findChildren<QWidget*>())
        FixFontInPixels(child);
    FitLabels();
}

void QtForm::FitLabels()
{
    for (QtLabel* label : findChildren<QtLabel*>())
        label->FitToText();
}

bool QtForm::event(QEvent* event)
{
    // A label whose caption changed asks its parent for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        FitLabels();
    return QWidget::event(event);
}

void QtForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
        RecentreWhenFramed(this);
    }
    activateWindow();
}
