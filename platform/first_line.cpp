#include "first_line.h"

#include <algorithm>

namespace {

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

String FirstLine(const String& text)
{
    return String(text.begin(), std::find_if(text.begin(), text.end(), IsLineBreak));
}
