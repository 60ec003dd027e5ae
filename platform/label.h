#pragma once

#include <QLabel>

// A caption. It sizes itself to its text from its left and top edges, and
// reports clicks.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the label fits itself to each new caption.
    void setText(const QString& text);

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();
};
