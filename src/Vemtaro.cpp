#include "application.h"
#include "uniVemtaro.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(VEMTARO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vemtaro.svg")));
    Application->CreateForm(FormMain);
    return Application->Run();
}
