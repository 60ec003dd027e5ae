#include "windows_api.h"

String WindowText(HWND window)
{
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(window));
    std::wstring buffer(length + 1, L'\0');
    const int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return FromWide(buffer.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}
