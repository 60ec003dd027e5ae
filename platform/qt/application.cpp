#include "forms.h"

#include "qt_text.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TApplication* Application = nullptr;

struct TApplication::Native {
    QApplication application;
    QTranslator qtTexts;

    Native(int& argc, char** argv)
        : application(argc, argv)
    {
    }
};

namespace {

// Forms are designed in "MS Sans Serif", which Linux does not have. Liberation
// Sans has the metrics of Arial, close to it; without the mapping the fallback
// family is so wide that captions are cut off.
void SubstituteDesignFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// How the desktop knows the program: its desktop entry and its icon, when the
// executable carries one.
void IdentifyToTheDesktop()
{
    QGuiApplication::setDesktopFileName(QStringLiteral(VEMTARO_APP_ID));
    const QString icon = QStringLiteral(":/icons/vemtaro.svg");
    if (QFileInfo::exists(icon))
        QApplication::setWindowIcon(QIcon(icon));
}

// The program speaks Russian whatever the desktop's language, so the texts
// that Qt itself shows (context menus, the OK button) are Russian too.
void SpeakRussian(QTranslator& translator)
{
    if (translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

} // namespace

String LowerCase(const String& text)
{
    return FromQString(ToQString(text).toLower());
}

TApplication::TApplication(int& argc, char** argv)
    : native_(std::make_unique<Native>(argc, argv))
{
    Application = this;
    title_ = ApplicationTitleFromPath(FromQString(QApplication::applicationFilePath()));
    SubstituteDesignFonts();
    IdentifyToTheDesktop();
    SpeakRussian(native_->qtTexts);
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->Show();
    return QApplication::exec();
}
