// Runs a program in this process's own console, as a user's console runs it,
// and writes what the console then shows, one UTF-8 line for each of its
// lines, to a file. Started with a console of its own (CREATE_NEW_CONSOLE).
// Usage: console_host CODE-PAGE SCREEN-FILE STREAM-FILE STREAMS COMMAND-LINE
//   STREAMS: console (both streams to the console), errors (the standard
//   error to STREAM-FILE) or output (the standard output to STREAM-FILE).
// Its exit status is the program's, or 100 and more when it could not run it.
#include "test_helpers.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

using win32_test::Utf8;

namespace {

HANDLE Inheritable(const wchar_t* name, DWORD creation)
{
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The console's lines down to the cursor's, without their trailing spaces.
std::string ScreenLines(HANDLE screen)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    std::string lines;
    for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        lines += Utf8(line) + "\n";
    }
    return lines;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 6)
        return 100;
    const UINT codePage = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10));
    const std::wstring streams = argv[4];
    if (!SetConsoleOutputCP(codePage))
        return 101;
    HANDLE screen = Inheritable(L"CONOUT$", OPEN_EXISTING);
    HANDLE keyboard = Inheritable(L"CONIN$", OPEN_EXISTING);
    // Wide enough for every message on one line.
    SetConsoleScreenBufferSize(screen, COORD{250, 200});
    HANDLE file = streams == L"console" ? INVALID_HANDLE_VALUE : Inheritable(argv[3], CREATE_ALWAYS);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = keyboard;
    startup.hStdOutput = streams == L"output" ? file : screen;
    startup.hStdError = streams == L"errors" ? file : screen;
    PROCESS_INFORMATION process{};
    std::wstring command = argv[5];
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 102;
    const DWORD status = win32_test::ExitStatusOf(process);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);

    const std::string lines = ScreenLines(screen);
    HANDLE out = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (out == INVALID_HANDLE_VALUE || !WriteFile(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr))
        return 103;
    CloseHandle(out);
    return static_cast<int>(status);
}
