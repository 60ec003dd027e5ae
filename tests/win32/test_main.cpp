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

    // A listener that fails tests must come before the one that prints them.
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new NoWindowLeftBehind);
    listeners.Append(printer);
    return RUN_ALL_TESTS();
}
