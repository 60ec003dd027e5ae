#pragma once

#include <QApplication>
#include <QString>

#include <memory>
#include <vector>

class TForm;

// The application object: the Qt application plus the forms it owns and the
// title that message boxes carry.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The application title: derived once from the running executable's name.
    const QString& Title() const { return title_; }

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
    void Adopt(std::unique_ptr<TForm> form);

    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The one application object, set while it exists.
extern TApplication* Application;

// The title an executable gets: its file name up to the first dot, every
// letter after the first in lower case ("/opt/MyTool.exe" gives "Mytool").
QString ApplicationTitleFromPath(const QString& executablePath);
