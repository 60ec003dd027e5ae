#pragma once

#include <QWidget>

// The window of a form: a fixed-size window with a single border and a
// minimise box, the button-face background, fonts given for 96 pixels per
// inch, and centred on the desktop when it is first shown. Screen readers see
// it as a window named by its caption.
class QtForm : public QWidget {
    Q_OBJECT
public:
    explicit QtForm(QWidget* parent = nullptr);

    // Call after the form's controls are built: fixes the client size to the
    // designed one and turns the designed point sizes into pixel sizes.
    void ApplyDesign();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FitLabels();
    // The button face of the desktop's palette as the background, and the
    // designed label colours kept readable on it.
    void ApplyColours();

    bool centred_ = false;
};
