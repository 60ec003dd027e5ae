#pragma once

#include <QAbstractSpinBox>

#include <functional>

// A one-line integer edit with up and down buttons.
// - Typing is limited to digits, "+", "-", the decimal separator and control
//   keys other than Enter; any other key beeps and changes nothing.
// - The value is the integer in the text as it stands, or the minimum when the
//   text is not an integer, so an out-of-range value can be typed.
// - Stepping (buttons, Up/Down keys, the wheel) moves by 1 within the bounds.
// - Leaving the box pulls a value outside the bounds to the nearer one.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value WRITE setValue USER true)
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int minValue() const { return minValue_; }
    int maxValue() const { return maxValue_; }
    void setMinValue(int minimum) { minValue_ = minimum; }
    void setMaxValue(int maximum) { maxValue_ = maximum; }

    int value() const;
    // Sets the value pulled within the bounds.
    void setValue(int value);

    void stepBy(int steps) override;

    // For tests: replaces the beep of a refused key.
    using BeepHook = std::function<void()>;
    static void setBeepHook(BeepHook hook);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsAcceptedKey(const QKeyEvent& event) const;
    int Bounded(int value) const;

    int minValue_ = 0;
    int maxValue_ = 100;
    int wheelRemainder_ = 0;
};
