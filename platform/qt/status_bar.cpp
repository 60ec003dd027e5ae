#include "status_bar.h"

#include <QLabel>

QtStatusBar::QtStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    // A form's status bar has a fixed size; a grip would suggest otherwise.
    setSizeGripEnabled(false);
    auto* panel = new QLabel(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    panel->setObjectName(QStringLiteral("panel0"));
    addWidget(panel, 1);
    panels_.push_back(panel);
}

QString QtStatusBar::panelText(int index) const
{
    return panels_.at(static_cast<std::size_t>(index))->text();
}

void QtStatusBar::setPanelText(int index, const QString& text)
{
    panels_.at(static_cast<std::size_t>(index))->setText(text);
}
