#pragma once

#include <QWidget>

// The base of every window built from a form: a fixed-size window with a
// single border and a minimise box, the button-face background, fonts given
// for 96 pixels per inch, and centred on the desktop when it is first shown.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // The OnCreate handler, run once the form and its controls exist.
    virtual void FormCreate() {}

protected:
    // Call after the form's controls are built: fixes the client size to the
    // designed one and turns the designed point sizes into pixel sizes.
    void ApplyDesign();

    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
};
