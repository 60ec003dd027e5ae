#pragma once

#include "printers.h"
#include "test_seams.h"
#include "uniVemtaro.h"

#include <memory>
#include <vector>

// A main window of its own for one test, hidden, with FormMain pointing at it
// and its OnCreate handler run, as after the program's start. The program's
// own way there, TApplication::CreateForm, is tested on its own.
class FormMainFixture {
public:
    FormMainFixture()
        : form_(std::make_unique<TFormMain>())
    {
        FormMain = form_.get();
        form_->FormCreate();
    }

    TFormMain& form() { return *form_; }
    String status() const { return form_->StatusBar->PanelText(0); }

private:
    std::unique_ptr<TFormMain> form_;
};

// What one message box showed while it was open.
struct ShownBox {
    String text;
    String statusWhileOpen;

    bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out)
{
    *out << "box ";
    PrintTo(box.text, out);
    *out << " with status ";
    PrintTo(box.statusWhileOpen, out);
}

// Records every message box while it exists: its text and the status line
// while it was open. Each box is then closed with its OK button.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(const TFormMain& form)
    {
        SetMessageBoxObserver([this, &form](const String& text) {
            shown.push_back({text, form.StatusBar->PanelText(0)});
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxObserver({}); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<ShownBox> shown;
};
