// The real MessageBoxW as the program shows it, caught while on screen by a
// CBT hook: its text and title, its one OK button, no icon, its place, and
// where the focus goes after it.
#include "dialogs.h"
#include "win32_test_support.h"

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

// Shows real message boxes and reads them from a hook on the same thread. A box runs its own
// message loop and does not return before it is closed, so a TBoxCatcher has to exist before the
// call that shows it. When the box is activated, the hook copies its title, text, children, owner
// state and frame, then posts a press of OK; the call returns and the test examines the copy in
// caught. The hook finds its catcher through a static pointer, so only one may exist at a time.
constexpr int kBoxTextId = 0xFFFF;

struct TCaughtBox {
    String title;
    String text;
    std::vector<int> buttonIds;
    bool hasIcon = false;
    bool ownerDisabled = false;
    RECT frame{};
};

// Called by EnumChildWindows for each child, with the TCaughtBox to fill passed as data. Returning
// TRUE keeps the enumeration going to the last child.
BOOL CALLBACK ReadBoxChild(HWND child, LPARAM data)
{
    auto& box = *reinterpret_cast<TCaughtBox*>(data);
    wchar_t className[16] = L"";
    GetClassNameW(child, className, 16);
    if (_wcsicmp(className, L"Button") == 0)
        box.buttonIds.push_back(GetDlgCtrlID(child));
    // The text and the icon are both Static windows. The kind of static is a number in the low
    // style bits, not a flag, so it is masked out and compared whole.
    const auto style = GetWindowLongPtrW(child, GWL_STYLE);
    // The box is not on screen yet, so neither are its children: ask for the icon itself.
    if (_wcsicmp(className, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON
        && SendMessageW(child, STM_GETICON, 0, 0) != 0)
        box.hasIcon = true;
    return TRUE;
}

// Catches every message box of this thread while it exists, reads it and
// presses its OK button.
class TBoxCatcher {
public:
    TBoxCatcher()
    {
        // Set before the hook goes in, since the static hook function reaches this object only
        // through it. The destructor undoes the two in reverse order.
        current_ = this;
        hook_ = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~TBoxCatcher()
    {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    // A copy would remove the same hook a second time and clear the pointer under the original.
    TBoxCatcher(const TBoxCatcher&) = delete;
    TBoxCatcher& operator=(const TBoxCatcher&) = delete;

    std::vector<TCaughtBox> caught;

private:
    // For HCBT_ACTIVATE, wParam is the window about to become active.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        HWND box = reinterpret_cast<HWND>(wParam);
        // A dialog-based window is a #32770 too: a message box has the text static.
        if (code == HCBT_ACTIVATE && current_ && GetDlgItem(box, kBoxTextId)) {
            wchar_t className[16] = L"";
            GetClassNameW(box, className, 16);
            if (wcscmp(className, L"#32770") == 0)
                current_->Catch(box);
        }
        // Always passed on, so that other CBT hooks on this thread still see the event.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    void Catch(HWND box)
    {
        TCaughtBox read;
        read.title = WindowText(box);
        read.text = WindowText(GetDlgItem(box, kBoxTextId));
        EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&read));
        HWND owner = GetWindow(box, GW_OWNER);
        // Has to be read now: the owner is disabled only while the box is up.
        read.ownerDisabled = owner && !IsWindowEnabled(owner);
        GetWindowRect(box, &read.frame);
        caught.push_back(read);
        // Posted rather than sent: the box is still being activated inside this hook, so the press
        // waits until its message loop runs.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }

    static inline TBoxCatcher* current_ = nullptr;
    HHOOK hook_;
};

class SystemMessageBox : public ::testing::Test {
protected:
    ShownFormMain shown;
    TFormMain& form = shown.form();
};

} // namespace

TEST_F(SystemMessageBox, IsTheSystemBoxWithTheTextTheTitleAndOnlyOk)
{
    TBoxCatcher catcher;
    ShowMessage(u"Ошибка в поле ввода");
    ASSERT_EQ(catcher.caught.size(), 1u);
    const TCaughtBox& box = catcher.caught.front();
    EXPECT_EQ(box.text, u"Ошибка в поле ввода");
    EXPECT_EQ(box.title, Application->Title());
    EXPECT_EQ(box.buttonIds, std::vector<int>{IDOK});
    EXPECT_FALSE(box.hasIcon);
    EXPECT_TRUE(box.ownerDisabled) << "modal to the window";
}

TEST_F(SystemMessageBox, IsCentredOnTheScreen)
{
    // The window moved aside: the box centres on the screen, not on it.
    SetWindowPos(Hwnd(form), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    TBoxCatcher catcher;
    ShowMessage(u"Ошибка преобразования");
    ASSERT_EQ(catcher.caught.size(), 1u);
    const RECT& frame = catcher.caught.front().frame;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Hwnd(form), MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Sums of opposite edges are twice the centres; a difference of 1 is an odd pixel of rounding.
    EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 1);
}

TEST_F(SystemMessageBox, TheFocusComesBackToTheControlThatHadIt)
{
    // With an empty entry the command ends in a message box, which every case below needs.
    form.edtArray->SetText(u"");
    // The first two cases press the button by key, so it has the focus itself. The other two call
    // the command directly, which leaves the focus on another control for the box to take and give
    // back.
    const struct {
        const char* name;
        TControl* focused;
        std::function<void()> run;
    } cases[] = {
        {"Space on the button", form.Button1, [&] { PressKey(Hwnd(form.Button1), VK_SPACE); }},
        {"Enter on the button", form.Button1, [&] { PressKey(Hwnd(form.Button1), VK_RETURN); }},
        {"the command while the entry has the focus", form.edtArray, [&] { form.Button1Click(form.Button1); }},
        {"the command while the ball count has the focus", form.speComb, [&] { form.Button1Click(form.Button1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.focused->SetFocus();
        ProcessPendingMessages();
        // A new catcher per case starts its count from zero, and it is gone before the next case
        // creates its own.
        TBoxCatcher catcher;
        c.run();
        ProcessPendingMessages();
        EXPECT_EQ(catcher.caught.size(), 1u);
        EXPECT_TRUE(c.focused->Focused());
        EXPECT_EQ(GetActiveWindow(), Hwnd(form));
        EXPECT_TRUE(IsWindowEnabled(Hwnd(form)));
    }
}

TEST_F(SystemMessageBox, TheObserverSeesTheTextOfTheRealBox)
{
    std::vector<String> seen;
    SetMessageBoxObserver([&](const String& text) { seen.push_back(text); });
    ShowMessage(u"Массив пустой");
    // Removed before the test ends, because the observer holds a reference to the local vector.
    SetMessageBoxObserver({});
    EXPECT_EQ(seen, std::vector<String>{u"Массив пустой"});
    EXPECT_TRUE(IsWindowEnabled(Hwnd(form)));
}
