#pragma once

// Small helpers of the Windows test programs and their tools.

#include <windows.h>

#include <string>
#include <string_view>

namespace win32_test {

// UTF-16 as UTF-8, for messages and output.
inline std::string Utf8(std::wstring_view text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// A file of the build, by its path from the folder of the running program.
inline std::wstring BesideThisProgram(std::wstring_view relativePath)
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    path.resize(path.find_last_of(L'\\') + 1);
    return path.append(relativePath);
}

// A started process waited for to its end: its exit status, its handles closed.
inline DWORD ExitStatusOf(const PROCESS_INFORMATION& process)
{
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

} // namespace win32_test
