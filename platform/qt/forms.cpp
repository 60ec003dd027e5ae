// Forms on Qt: the window is built by the form's compiled Designer file, and
// each named control gets its object on the program's side.
#include "forms.h"

#include "form.h"
#include "form_resource.h"
#include "label.h"
#include "one_line_edit.h"
#include "qt_text.h"
#include "spin_edit.h"
#include "status_bar.h"

#include <QLineEdit>
#include <QPushButton>

struct TForm::Native {
    std::unique_ptr<QtForm> window;
};

namespace {

template <class TControlClass>
std::unique_ptr<TControlClass> Wrap(QWidget* widget)
{
    return std::make_unique<TControlClass>(widget->objectName().toStdString(), widget);
}

// Raises the control's OnClick when the widget reports a click.
template <class TWidget, class TControlClass>
void ForwardClicks(TWidget* widget, TControlClass* control)
{
    QObject::connect(widget, &TWidget::clicked, widget, [control] {
        if (control->OnClick)
            control->OnClick(control);
    });
}

std::unique_ptr<TControl> MakeControl(QWidget* widget)
{
    if (auto* label = qobject_cast<QtLabel*>(widget)) {
        auto control = Wrap<TLabel>(label);
        ForwardClicks(label, control.get());
        return control;
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        // Enter presses a focused button, as on the desktop's dialogs.
        button->setAutoDefault(true);
        auto control = Wrap<TButton>(button);
        ForwardClicks(button, control.get());
        return control;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        MakeOneLineEdit(edit);
        return Wrap<TEdit>(edit);
    }
    if (auto* spin = qobject_cast<QtSpinEdit*>(widget))
        return Wrap<TSpinEdit>(spin);
    if (auto* bar = qobject_cast<QtStatusBar*>(widget))
        return Wrap<TStatusBar>(bar);
    return nullptr;
}

} // namespace

TForm::TForm(const TFormResource& resource)
    : native_(std::make_unique<Native>())
{
    native_->window = std::make_unique<QtForm>();
    resource.setup(native_->window.get());
    native_->window->ApplyDesign();
    handle_ = native_->window.get();

    for (QWidget* child : native_->window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->objectName().isEmpty())
            continue;
        if (auto control = MakeControl(child))
            components_.push_back(std::move(control));
    }
}

TForm::~TForm()
{
    // The widgets go first, so no signal of theirs can reach a control object
    // that is already gone.
    native_->window.reset();
    components_.clear();
}

String TForm::Caption() const
{
    return FromQString(native_->window->windowTitle());
}

void TForm::Show()
{
    native_->window->show();
}

void TForm::Close()
{
    native_->window->close();
}

bool TForm::Visible() const
{
    return native_->window->isVisible();
}
