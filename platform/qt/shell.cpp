#include "shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <cstring>

bool ShellExecuteA(const TForm* /*owner*/, const char* operation, const char* file,
                   const char* /*parameters*/, const char* /*directory*/, int /*showCommand*/)
{
    if (!operation || !file || std::strcmp(operation, "open") != 0)
        return false;
    // Handed to the desktop as an address, never to a command line.
    const QUrl address = QUrl::fromUserInput(QString::fromUtf8(file));
    return address.isValid() && QDesktopServices::openUrl(address);
}
