// Uninstall.exe: the program's uninstaller, whose exit status is true. The
// pages and steps of the uninstall are NSIS's, in Uninstall.dat beside it; an
// NSIS uninstaller started as it is copies itself away, starts the copy and
// ends at once with 0, before anything is removed and whatever the copy then
// does. This one runs a copy of Uninstall.dat itself, waits for it and ends
// with its status: 0 when everything is removed, 1 when the user cancelled,
// 2 when it changed nothing (a program of the folder was running).
//
// A running program cannot delete its own file, so Uninstall.exe and its
// folder, and the folders above it that the installer made, go just after it
// has ended: a copy of it in the temporary folder waits for that and removes
// them.
//
// Usage: Uninstall.exe [/S]          as NSIS's own uninstaller takes it
//        Uninstall.exe --remove-after HANDLE FOLDER...   (its copy)
#include "uninstall_steps.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#ifndef VEMTARO_UNINSTALL_KEY
#error "VEMTARO_UNINSTALL_KEY must name the uninstall entry's registry key"
#endif

namespace {

constexpr wchar_t kSteps[] = L"Uninstall.dat";
// Where the installer notes the outermost folder it made for the program.
constexpr wchar_t kMadeFolderValue[] = L"MadeFolder";
constexpr wchar_t kRemoveAfter[] = L"--remove-after";
// NSIS's own status when a script gives up: nothing was changed.
constexpr DWORD kNothingChanged = 2;

std::wstring FolderOf(const std::wstring& file)
{
    return file.substr(0, file.find_last_of(L'\\'));
}

std::wstring ThisProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// A new folder of this run's own under the user's temporary folder.
std::wstring NewTemporaryFolder()
{
    wchar_t temporary[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    const std::wstring base = std::wstring(temporary, length) + L"~vemtaro-uninstall-";
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::wstring folder = base + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
    }
    return {};
}

std::wstring RegistryText(const wchar_t* value)
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, VEMTARO_UNINSTALL_KEY, value, RRF_RT_REG_SZ, nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return {};
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, VEMTARO_UNINSTALL_KEY, value, RRF_RT_REG_SZ, nullptr, text.data(), &bytes)
        != ERROR_SUCCESS)
        return {};
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// Starts command and, unless asked not to, waits for its end; its status, or
// nothing changed when it did not start.
DWORD Run(std::wstring command, bool inheritHandles, bool wait)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, inheritHandles ? TRUE : FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return kNothingChanged;
    DWORD status = 0;
    if (wait) {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &status);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// Deletes a file that a program that has just ended may still hold a moment.
void DeleteSoon(const std::wstring& file)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (DeleteFileW(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND
            || GetLastError() == ERROR_PATH_NOT_FOUND)
            return;
        Sleep(100);
    }
}

// Removes a folder when it is empty, though a program that has just ended may
// still hold it a moment; false when it holds something.
bool RemoveFolderSoon(const std::wstring& folder)
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (RemoveDirectoryW(folder.c_str()))
            return true;
        const DWORD error = GetLastError();
        if (error == ERROR_DIR_NOT_EMPTY)
            return false;
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return true;
        Sleep(100);
    }
    return false;
}

// The copy's work: once the uninstaller has ended, its file and the folders.
int RemoveAfter(HANDLE uninstaller, const std::vector<std::wstring>& folders)
{
    WaitForSingleObject(uninstaller, 60 * 1000);
    CloseHandle(uninstaller);
    if (folders.empty())
        return 0;
    DeleteSoon(folders.front() + L"\\Uninstall.exe");
    // Each only when empty: a folder that holds something else stays.
    for (const std::wstring& folder : folders)
        if (!RemoveFolderSoon(folder))
            break;
    return 0;
}

// Hands the removal of this program's file and folders to a copy of it in
// temporary, which waits for this one to end.
void RemoveWhenEnded(const std::wstring& self, const std::wstring& temporary, const std::vector<std::wstring>& folders)
{
    const std::wstring copy = temporary + L"\\Uninstall.exe";
    HANDLE selfProcess = nullptr;
    if (!CopyFileW(self.c_str(), copy.c_str(), FALSE)
        || !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &selfProcess, SYNCHRONIZE,
                            TRUE, 0))
        return;
    std::wstring command = Quoted(copy) + L" " + kRemoveAfter + L" "
        + std::to_wstring(reinterpret_cast<std::uintptr_t>(selfProcess));
    for (const std::wstring& folder : folders)
        command += L" " + Quoted(folder);
    Run(command, true, false);
    CloseHandle(selfProcess);
}

int Uninstall()
{
    const std::wstring self = ThisProgram();
    const std::wstring installFolder = FolderOf(self);
    const std::wstring steps = installFolder + L"\\" + kSteps;
    if (GetFileAttributesW(steps.c_str()) == INVALID_FILE_ATTRIBUTES)
        return static_cast<int>(kNothingChanged);
    // Read now: the uninstall takes the entry away.
    const std::vector<std::wstring> folders = FoldersToRemove(installFolder, RegistryText(kMadeFolderValue));

    const std::wstring temporary = NewTemporaryFolder();
    const std::wstring stepsCopy = temporary + L"\\Un.exe";
    if (temporary.empty() || !CopyFileW(steps.c_str(), stepsCopy.c_str(), FALSE)) {
        RemoveFolderSoon(temporary);
        return static_cast<int>(kNothingChanged);
    }
    // "_?=" last: NSIS then runs in place for that folder, and waits.
    const std::wstring arguments = ArgumentsOfUninstall(GetCommandLineW());
    const DWORD status = Run(Quoted(stepsCopy) + (arguments.empty() ? L"" : L" " + arguments) + L" _?=" + installFolder,
                             false, true);
    DeleteSoon(stepsCopy);
    if (status == 0)
        RemoveWhenEnded(self, temporary, folders);
    else
        RemoveFolderSoon(temporary);
    return static_cast<int>(status);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    int status = 0;
    if (arguments && count >= 3 && std::wstring(arguments[1]) == kRemoveAfter) {
        const auto handle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::wcstoull(arguments[2], nullptr, 10)));
        status = RemoveAfter(handle, std::vector<std::wstring>(arguments + 3, arguments + count));
    } else {
        status = Uninstall();
    }
    LocalFree(arguments);
    return status;
}
