// The Windows suites run on one application object, as the program does.
#include "forms.h"
#include "windows_api.h"

#include <gtest/gtest.h>

namespace {

BOOL CALLBACK FailIfVisible(HWND window, LPARAM)
{
    if (IsWindowVisible(window)) {
        ADD_FAILURE() << "a visible window \"" << StringToUtf8(WindowText(window)) << "\" outlived its test";
        ShowWindow(window, SW_HIDE);
    }
    return TRUE;
}

constexpr UINT_PTR kWatchdogTimer = 0x5744;
constexpr UINT kWatchdogMilliseconds = 5000;
HHOOK watchdogHook = nullptr;

void CALLBACK CloseForgottenBox(HWND box, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(box, timer);
    ADD_FAILURE() << "a message box \"" << StringToUtf8(WindowText(GetDlgItem(box, 0xFFFF)))
                  << "\" was left open for " << kWatchdogMilliseconds / 1000 << " s; closing it";
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// Fails the running test and closes a message box that nothing closes: it
// would otherwise hang the run until CTest's time-out.
LRESULT CALLBACK WatchForForgottenBoxes(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && GetDlgItem(reinterpret_cast<HWND>(wParam), 0xFFFF))
        SetTimer(reinterpret_cast<HWND>(wParam), kWatchdogTimer, kWatchdogMilliseconds, CloseForgottenBox);
    return CallNextHookEx(watchdogHook, code, wParam, lParam);
}

// Fails a test that leaves a window on screen: the next test would find it
// active, or holding the focus.
class NoWindowLeftBehind : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        EnumThreadWindows(GetCurrentThreadId(), FailIfVisible, 0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    watchdogHook = SetWindowsHookExW(WH_CBT, WatchForForgottenBoxes, nullptr, GetCurrentThreadId());

    // A listener that fails tests must come before the one that prints them.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new NoWindowLeftBehind);
    listeners.Append(printer);
    return RUN_ALL_TESTS();
}
