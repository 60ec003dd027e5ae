// The program started minimised or maximised, by a shortcut set so or by
// `start /min` and `start /max`, opens its window in that state.
#include "test_helpers.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace win32_test;

namespace {

// The program's window, once some other process shows it.
struct TFound {
    HWND window = nullptr;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[32] = L"";
    GetClassNameW(window, className, 32);
    if (process != GetCurrentProcessId() && std::wstring(className) == L"VemtaroForm" && IsWindowVisible(window)) {
        reinterpret_cast<TFound*>(found)->window = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForProgramWindow()
{
    for (int i = 0; i < 150; ++i) {
        TFound found;
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&found));
        if (found.window)
            return found.window;
        Sleep(100);
    }
    return nullptr;
}

bool Start(std::wstring command, const STARTUPINFOW& startup)
{
    STARTUPINFOW info = startup;
    info.cb = sizeof info;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Closes the window as its close button does and waits for its program to end.
void CloseProgram(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (process) {
        EXPECT_EQ(WaitForSingleObject(process, 15000), WAIT_OBJECT_0) << "the program did not end";
        CloseHandle(process);
    }
}

enum class TState { Normal, Minimised, Maximised };

const char* Describe(TState state)
{
    switch (state) {
    case TState::Minimised:
        return "minimised";
    case TState::Maximised:
        return "maximised";
    default:
        return "normal";
    }
}

TState StateOf(HWND window)
{
    return IsIconic(window) ? TState::Minimised : IsZoomed(window) ? TState::Maximised : TState::Normal;
}

} // namespace

TEST(StartState, TheFirstWindowTakesTheStateTheProgramWasStartedIn)
{
    const std::wstring program = L"\"" + BesideThisProgram(VEMTARO_PROGRAM_FROM_TESTS) + L"\"";
    const STARTUPINFOW plain{};
    const auto shownAs = [](WORD show) {
        STARTUPINFOW startup{};
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = show;
        return startup;
    };
    const struct {
        const char* route;
        std::wstring command;
        STARTUPINFOW startup;
        TState expected;
    } cases[] = {
        {"a shortcut set to minimised", program, shownAs(SW_SHOWMINNOACTIVE), TState::Minimised},
        {"a shortcut set to maximised", program, shownAs(SW_SHOWMAXIMIZED), TState::Maximised},
        {"a shortcut set to a normal window", program, shownAs(SW_SHOWNORMAL), TState::Normal},
        {"no show state at all", program, plain, TState::Normal},
        {"start /min", L"cmd.exe /c start \"\" /min " + program, plain, TState::Minimised},
        {"start /max", L"cmd.exe /c start \"\" /max " + program, plain, TState::Maximised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        ASSERT_TRUE(Start(c.command, c.startup)) << "cannot start the program";
        HWND window = WaitForProgramWindow();
        ASSERT_NE(window, nullptr) << "the program showed no window";
        EXPECT_STREQ(Describe(StateOf(window)), Describe(c.expected));
        CloseProgram(window);
    }
}
