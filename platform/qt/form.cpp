#include "form.h"

#include "centring.h"
#include "label.h"
#include "readable_colours.h"

#include <QAccessibleWidget>
#include <QApplication>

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

// Designed label colours keep their hue and reach this contrast on any
// desktop palette, dark ones included.
constexpr double kLabelContrast = 3.0;
constexpr char kDesignedColour[] = "designedTextColour";

// A form is a window to assistive technology, named by its caption; a plain
// widget would be reported as a filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* FormAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QtForm") && object && object->isWidgetType())
        return new FormAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

QtForm::QtForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    static const bool accessible = [] {
        QAccessible::installFactory(FormAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAutoFillBackground(true);
    ApplyColours();
    // Qt tells a new desktop palette to the application and to widgets
    // inside windows, not to the windows themselves.
    qApp->installEventFilter(this);
}

bool QtForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        ApplyColours();
    return QWidget::eventFilter(watched, event);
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
    ApplyColours();
}

void QtForm::ApplyColours()
{
    const QColor buttonFace = QApplication::palette(this).color(QPalette::Button);
    QPalette face = palette();
    face.setColor(QPalette::Window, buttonFace);
    setPalette(face);

    for (QtLabel* label : findChildren<QtLabel*>()) {
        QVariant designed = label->property(kDesignedColour);
        if (!designed.isValid()) {
            if (!label->palette().isBrushSet(QPalette::Active, QPalette::WindowText))
                continue; // the desktop's own text colour
            designed = label->palette().color(QPalette::Active, QPalette::WindowText);
            label->setProperty(kDesignedColour, designed);
        }
        const QColor readable = ReadableOn(designed.value<QColor>(), buttonFace, kLabelContrast);
        QPalette text = label->palette();
        text.setColor(QPalette::Active, QPalette::WindowText, readable);
        text.setColor(QPalette::Inactive, QPalette::WindowText, readable);
        label->setPalette(text);
    }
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
    }
    activateWindow();
}
