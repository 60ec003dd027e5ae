#pragma once

#include "text.h"

// A one-line field keeps only the first line of pasted or dropped text: up to
// its first line break (CR, LF, or the Unicode line and paragraph separators).
String FirstLine(const String& text);
