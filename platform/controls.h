#pragma once

#include "text.h"

#include <functional>
#include <string>

// The base of everything that can send an event.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler; Sender is the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A control that a form made while reading its resource. The native control
// belongs to the form's window; this object stands for it and lives as long as
// the form. Each backend defines the members that are not defined here.
class TControl : public TObject {
public:
    TControl(std::string name, void* handle)
        : name_(std::move(name))
        , handle_(handle)
    {
    }

    // The name the control has in the form resource.
    const std::string& Name() const { return name_; }
    // The backend's native control: a QWidget* with Qt, an HWND on Windows.
    void* Handle() const { return handle_; }

    bool Focused() const;
    void SetFocus();

private:
    std::string name_;
    void* handle_;
};

// A caption; it fits itself to its text. OnClick runs when it is clicked.
class TLabel : public TControl {
public:
    using TControl::TControl;

    String Caption() const;
    void SetCaption(const String& caption);

    TNotifyEvent OnClick;
};

// A one-line text field.
class TEdit : public TControl {
public:
    using TControl::TControl;

    String Text() const;
    void SetText(const String& text);
};

// A push button. OnClick runs when the user presses it or Click is called.
class TButton : public TControl {
public:
    using TControl::TControl;

    String Caption() const;
    // Presses the button as the user would.
    void Click();

    TNotifyEvent OnClick;
};

// A one-line integer edit with up and down buttons.
// - Typing is limited to digits, "+", "-", the decimal separator and control
//   keys other than Enter; any other key beeps and changes nothing. Pasted
//   text is filtered the same way.
// - Value() is the integer in the text as it stands, or MinValue() when the
//   text is not an integer, so an out-of-range value can be typed.
// - Stepping (buttons, Up/Down keys, the wheel) moves by 1 within the bounds.
// - Leaving the box makes its text the value that Value() reads: an integer
//   outside the bounds, of any length, goes to the nearer bound, and any other
//   text that is not an integer becomes MinValue().
class TSpinEdit : public TControl {
public:
    using TControl::TControl;

    int MinValue() const;
    int MaxValue() const;
    int Value() const;
    // Sets the value pulled within the bounds.
    void SetValue(int value);
    String Text() const;
};

// A status bar made of text panels; the last panel stretches to the right
// edge of the bar.
class TStatusBar : public TControl {
public:
    using TControl::TControl;

    int PanelCount() const;
    String PanelText(int index) const;
    void SetPanelText(int index, const String& text);
};
