#include "form.h"

#include "centring.h"
#include "label.h"
#include "readable_colours.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>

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

TRgb ToRgb(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor ToQColor(TRgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// A colour that the form file sets on a widget, as read the first time: the
// palette the window then sets for it must not pass for a design later on.
std::optional<TRgb> DesignedColour(QWidget* widget, QPalette::ColorRole role, const char* property)
{
    QVariant designed = widget->property(property);
    if (!designed.isValid()) {
        designed = widget->palette().isBrushSet(QPalette::Active, role)
            ? widget->palette().color(QPalette::Active, role)
            : QColor();
        widget->setProperty(property, designed);
    }
    const QColor colour = designed.value<QColor>();
    return colour.isValid() ? std::optional<TRgb>(ToRgb(colour)) : std::nullopt;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, TRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, ToQColor(colour));
    palette.setColor(QPalette::Inactive, role, ToQColor(colour));
    widget->setPalette(palette);
}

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
    const QPalette desktop = QApplication::palette(this);
    const QColor buttonFace = desktop.color(QPalette::Button);
    QPalette face = palette();
    face.setColor(QPalette::Window, buttonFace);
    setPalette(face);

    for (QtLabel* label : findChildren<QtLabel*>()) {
        const auto designed = DesignedColour(label, QPalette::WindowText, "designedTextColour");
        SetColour(label, QPalette::WindowText,
                  CaptionColour(designed, ToRgb(desktop.color(QPalette::WindowText)), ToRgb(buttonFace)));
    }
    for (QLineEdit* field : findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        const auto text = DesignedColour(field, QPalette::Text, "designedTextColour");
        const auto base = DesignedColour(field, QPalette::Base, "designedBaseColour");
        if (!text && !base)
            continue; // the desktop's own pair
        const TRgb background = base.value_or(ToRgb(desktop.color(QPalette::Base)));
        SetColour(field, QPalette::Base, background);
        SetColour(field, QPalette::Text, FieldTextColour(text, ToRgb(desktop.color(QPalette::Text)), background));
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
