#pragma once

#include "message_box.h"
#include "qt_printers.h"
#include "uniVemtaro.h"

#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A main window created the way the program creates it: FormMain points at it
// before its OnCreate handler runs.
class FormMainFixture {
public:
    FormMainFixture()
        : form_(std::make_unique<TFormMain>())
    {
        FormMain = form_.get();
        form_->FormCreate();
    }

    TFormMain& form() { return *form_; }
    QString status() const { return form_->StatusBar->panelText(0); }

private:
    std::unique_ptr<TFormMain> form_;
};

// What one message box showed while it was open.
struct ShownBox {
    QString text;
    QString statusWhileOpen;
};

// Records every message box while it exists, reading each one and closing it
// with its OK button as a user would.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(const TFormMain& form)
    {
        SetMessageBoxObserver([this, &form](QMessageBox& box) {
            shown.push_back({box.text(), form.StatusBar->panelText(0)});
            box.button(QMessageBox::Ok)->click();
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxObserver({}); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<ShownBox> shown;
};
