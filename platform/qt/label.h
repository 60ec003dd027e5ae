#pragma once

#include <QLabel>

// A caption. It sizes itself to its text from its left and top edges, and
// reports clicks. QLabel::setText is not virtual, so the label cannot see every
// new caption at once: the text property and setFittedText fit it at once, a
// shown form refits its labels when one asks for a new layout, and a label
// refits itself whenever it is shown. A label marked as a link is presented to assistive
// technology as a link that can be pressed.
class QtLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool link READ isLink WRITE setLink)
    Q_PROPERTY(QString text READ text WRITE setFittedText)
public:
    explicit QtLabel(QWidget* parent = nullptr);

    bool isLink() const { return link_; }
    void setLink(bool link);

    void setFittedText(const QString& text);
    // Resizes the label to its caption, keeping its top-left corner.
    void FitToText();

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool link_ = false;
    bool pressed_ = false;
};
