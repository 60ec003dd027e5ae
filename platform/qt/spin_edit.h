#pragma once

#include "spin_edit_rules.h"

#include <QAbstractSpinBox>

// A one-line integer edit with up and down buttons; TSpinEdit in controls.h
// describes what it does.
class QtSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue USER true)
public:
    explicit QtSpinEdit(QWidget* parent = nullptr);

    int minValue() const { return minValue_; }
    int maxValue() const { return maxValue_; }
    void setMinValue(int minimum) { minValue_ = minimum; }
    void setMaxValue(int maximum) { maxValue_ = maximum; }

    int value() const;
    // Sets the value pulled within the bounds.
    void setValue(int value);

    void stepBy(int steps) override;
    // Drops every character that typing would refuse, with a beep: this is
    // how pasted and dropped text is filtered.
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool IsAcceptedKey(const QKeyEvent& event) const;
    // The width the inner edit leaves for text under the current style.
    int TextRoom() const;
    // Falls back to Qt's own Fusion style when the desktop's style leaves no
    // room for two digits in the designed width (Adwaita puts both buttons
    // side by side).
    void EnsureTwoDigitsFit();

    int minValue_ = 0;
    int maxValue_ = 100;
    TWheelNotches wheelNotches_;
    bool restyling_ = false;
};
