// The installer's PATH helper itself: it edits the user's PATH in the
// registry and tells running programs, as Explorer needs to hand new consoles
// the new PATH.
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace {

constexpr wchar_t kFolder[] = L"C:\\users\\Public\\Тест пути\\Vemtaro";

std::optional<std::wstring> UserPath()
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"Path", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                     nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    RegGetValueW(HKEY_CURRENT_USER, L"Environment", L"Path", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                 nullptr, text.data(), &bytes);
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

void SetUserPath(const std::optional<std::wstring>& text)
{
    if (!text) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path");
        return;
    }
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Environment", L"Path", REG_EXPAND_SZ, text->c_str(),
                    static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
}

// A top-level window that counts the "Environment" settings changes it hears.
class TSettingsListener {
public:
    TSettingsListener()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VemtaroSettingsListener";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TSettingsListener() { DestroyWindow(window_); }
    TSettingsListener(const TSettingsListener&) = delete;
    TSettingsListener& operator=(const TSettingsListener&) = delete;

    int heard = 0;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SETTINGCHANGE && lParam
            && std::wstring(reinterpret_cast<const wchar_t*>(lParam)) == L"Environment")
            if (auto* self = reinterpret_cast<TSettingsListener*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
                ++self->heard;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

// Runs the tool, answering the messages it sends meanwhile; its exit status.
DWORD RunTool(const std::wstring& action)
{
    std::wstring command = L"\"" + win32_test::BesideThisProgram(VEMTARO_USER_PATH_FROM_TESTS) + L"\" " + action + L" \"" + kFolder + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 15000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    DWORD status = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

// Puts the user's PATH back however the test ends.
class UserPathTool : public ::testing::Test {
protected:
    std::optional<std::wstring> saved = UserPath();
    ~UserPathTool() override { SetUserPath(saved); }
};

} // namespace

TEST_F(UserPathTool, EditsThePathAndTellsRunningPrograms)
{
    SetUserPath(L"C:\\Tools");
    TSettingsListener listener;

    EXPECT_EQ(RunTool(L"add"), 0u);
    EXPECT_EQ(UserPath(), std::optional<std::wstring>(std::wstring(L"C:\\Tools;") + kFolder));
    EXPECT_EQ(listener.heard, 1) << "the change announced";

    EXPECT_EQ(RunTool(L"add"), 1u) << "nothing to add";
    EXPECT_EQ(listener.heard, 1) << "nothing announced";

    EXPECT_EQ(RunTool(L"remove"), 0u);
    EXPECT_EQ(UserPath(), std::optional<std::wstring>(L"C:\\Tools"));
    EXPECT_EQ(listener.heard, 2);

    EXPECT_EQ(RunTool(L"remove"), 1u) << "nothing to remove";
    EXPECT_EQ(RunTool(L"move"), 2u) << "a usage error";
}

TEST_F(UserPathTool, APathMadeForTheFolderGoesWithIt)
{
    SetUserPath(std::nullopt);
    EXPECT_EQ(RunTool(L"add"), 0u);
    EXPECT_EQ(UserPath(), std::optional<std::wstring>(kFolder));
    EXPECT_EQ(RunTool(L"remove"), 0u);
    EXPECT_EQ(UserPath(), std::nullopt);
}
