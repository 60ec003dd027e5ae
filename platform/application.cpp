#include "application.h"

#include "form.h"

#include <QFileInfo>
#include <QFont>

TApplication* Application = nullptr;

namespace {

// Forms are designed in "MS Sans Serif", which Linux does not have. Liberation
// Sans has the metrics of Arial, close to it; without the mapping the fallback
// family is so wide that captions are cut off.
void SubstituteDesignFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace

QString ApplicationTitleFromPath(const QString& executablePath)
{
    const QString fileName = QFileInfo(executablePath).fileName();
    const QString stem = fileName.left(fileName.indexOf(u'.'));
    return stem.left(1) + stem.mid(1).toLower();
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    Application = this;
    title_ = ApplicationTitleFromPath(QApplication::applicationFilePath());
    SubstituteDesignFonts();
}

TApplication::~TApplication()
{
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_)
        mainForm_ = created;
    created->FormCreate();
}

int TApplication::Run()
{
    if (mainForm_)
        mainForm_->show();
    return exec();
}
