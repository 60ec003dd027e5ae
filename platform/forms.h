#pragma once

#include "controls.h"
#include "text.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A form as designed: the window's caption, size, frame and fonts, and every
// control with its bounds and initial values. The application compiles its
// forms in from their Designer files (cmake/Forms.cmake) and hands them to
// TForm; each backend holds them in its own shape.
struct TFormResource;

// A window made from its form resource. Each backend defines the members
// that are not defined here.
class TForm : public TObject {
public:
    // Creates the window and its controls from the form resource, hidden.
    explicit TForm(const TFormResource& resource);
    ~TForm() override;

    // The OnCreate handler, run once the form and its controls exist.
    virtual void FormCreate() {}

    String Caption() const;
    void Show();
    void Close();
    bool Visible() const;
    // The backend's native window: a QWidget* with Qt, an HWND on Windows.
    void* Handle() const { return handle_; }

    // The control of that name, or nullptr.
    TControl* FindComponent(std::string_view name) const
    {
        for (const auto& control : components_)
            if (control->Name() == name)
                return control.get();
        return nullptr;
    }

protected:
    // The control of that name and kind, for binding a form's fields to its
    // controls. A missing control means the resource does not match the code.
    template <class TControlClass>
    TControlClass* Component(std::string_view name) const
    {
        auto* control = dynamic_cast<TControlClass*>(FindComponent(name));
        if (!control)
            throw std::logic_error("the form has no control " + std::string(name) + " of that kind");
        return control;
    }

private:
    struct Native;
    std::unique_ptr<Native> native_;
    void* handle_ = nullptr;
    std::vector<std::unique_ptr<TControl>> components_;
};

// The application object: it owns the forms and runs the message loop.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    // The title that message boxes carry: the executable's file name up to its
    // first dot, every letter after the first in lower case.
    const String& Title() const { return title_; }

    // Creates a form, points reference at it before its OnCreate handler runs,
    // and keeps it until the application ends. The first form created becomes
    // the main form.
    template <class TFormClass>
    void CreateForm(TFormClass*& reference)
    {
        auto form = std::make_unique<TFormClass>();
        reference = form.get();
        Adopt(std::move(form));
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until it is closed.
    int Run();

private:
    void Adopt(std::unique_ptr<TForm> form)
    {
        TForm* created = form.get();
        forms_.push_back(std::move(form));
        if (!mainForm_)
            mainForm_ = created;
        created->FormCreate();
    }

    struct Native;
    std::unique_ptr<Native> native_;
    String title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

// The title an executable gets: its file name up to the first dot, every
// letter after the first in lower case ("/opt/MyTool.exe" gives "Mytool").
String ApplicationTitleFromPath(const String& executablePath);
