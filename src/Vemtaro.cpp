#include "application.h"
#include "uniVemtaro.h"

#include <QIcon>

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vemtaro.svg")));
    Application->CreateForm(FormMain);
    const int exitCode = Application->Run();
    return exitCode;
}
