#pragma once

#include <string>
#include <string_view>

// The text of captions, entries and messages: UTF-16, as both desktops keep it.
using String = std::u16string;

// Conversions for the edges where text arrives or leaves as UTF-8 (build
// settings, file names, the shell). Malformed input becomes U+FFFD.
String Utf8ToString(std::string_view utf8);
std::string StringToUtf8(std::u16string_view text);

// The text with its letters in lower case, as the desktop maps them (each
// backend defines it with its toolkit's case mapping).
String LowerCase(const String& text);
