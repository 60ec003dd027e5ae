#pragma once

// The Windows headers as the backend uses them: wide-character API, no min/max
// macros, Windows 10 declarations (per-monitor DPI).
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include "text.h"

#include <string>

// String is UTF-16 and so is wchar_t on Windows: the two are the same units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const String& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline String FromWide(const wchar_t* text, std::size_t length)
{
    return String(reinterpret_cast<const char16_t*>(text), length);
}

inline String FromWide(const wchar_t* text)
{
    return text ? FromWide(text, wcslen(text)) : String();
}

// A window's text, whatever its length.
String WindowText(HWND window);
