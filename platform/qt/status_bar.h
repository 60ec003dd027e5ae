#pragma once

#include <QStatusBar>
#include <QString>

#include <vector>

class QLabel;

// A status bar made of text panels. It starts with one panel; the last panel
// stretches to the right edge of the bar.
class QtStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit QtStatusBar(QWidget* parent = nullptr);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    std::vector<QLabel*> panels_;
};
