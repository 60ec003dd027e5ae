#pragma once

#include "text.h"

#include <ostream>

// Lets GoogleTest show the program's strings as text in its failure messages.
inline void PrintTo(const String& text, std::ostream* out)
{
    *out << '"' << StringToUtf8(text) << '"';
}
