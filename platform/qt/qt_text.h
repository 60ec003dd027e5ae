#pragma once

#include "text.h"

#include <QString>

// The program's text and Qt's are both UTF-16: these only change the type.
inline QString ToQString(const String& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline String FromQString(const QString& text)
{
    return text.toStdU16String();
}
