#pragma once

#include <QLabel>

// A caption. It sizes itself to its text from its left and top edges, and
// reports clicks. A label marked as a link is presented to assistive
// technology as a link that can be pressed.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool link READ isLink WRITE setLink)
public:
    explicit TLabel(QWidget* parent = nullptr);

    bool isLink() const { return link_; }
    void setLink(bool link);

    // Hides QLabel::setText so that the label fits itself to each new caption.
    void setText(const QString& text);

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();

    bool link_ = false;
};
