// The ball count's spin edit on the real window: each way in reaches the spin
// edit's rules (tests/shared/test_entry_rules.cpp has them row by row).
#include "conversions.h"
#include "win32_test_support.h"

#include <functional>

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

class SpinEdit : public ::testing::Test {
protected:
    SpinEdit()
    {
        spin->SetFocus();
        ProcessPendingMessages();
    }

    void SetText(const String& text)
    {
        SetWindowTextW(field, Wide(text));
        SendMessageW(field, EM_SETSEL, 0, -1);
    }

    HWND UpDown() const { return GetWindow(field, GW_HWNDNEXT); }

    // A key pressed with Shift held, as the keyboard state reports it.
    void PressWithShift(UINT virtualKey)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        const BYTE shift = keys[VK_SHIFT];
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        PressKey(field, virtualKey, true);
        keys[VK_SHIFT] = shift;
        SetKeyboardState(keys);
    }

    ShownFormMain shown;
    TFormMain& form = shown.form();
    TSpinEdit* spin = form.speComb;
    HWND field = Hwnd(spin);
    BeepCounter beeps;
};

String DecimalSeparator()
{
    wchar_t separator[8] = L"";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return FromWide(separator);
}

} // namespace

TEST_F(SpinEdit, TypingTakesDigitsSignsAndTheSeparatorAndBeepsAtTheRest)
{
    const struct {
        String typed, text;
        int beeps;
    } cases[] = {
        {u"4a2", u"42", 1},
        {u"3" + DecimalSeparator() + u"5", u"3" + DecimalSeparator() + u"5", 0},
        {u"12\b3", u"13", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.typed));
        SetText(u"");
        beeps.count = 0;
        Type(field, c.typed);
        EXPECT_EQ(spin->Text(), c.text);
        EXPECT_EQ(beeps.count, c.beeps);
    }
}

TEST_F(SpinEdit, EnterAndKeypadEnterAreRefusedWithABeepAndRunNoCommand)
{
    for (const bool keypad : {false, true}) {
        SCOPED_TRACE(keypad ? "keypad Enter" : "Enter");
        SetText(u"36");
        form.edtIndex->SetText(u"");
        beeps.count = 0;
        PressKey(field, VK_RETURN, keypad);
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(spin->Text(), u"36");
        EXPECT_EQ(form.edtIndex->Text(), u"") << "Enter here is not the Get command";
        EXPECT_TRUE(spin->Focused());
    }
}

TEST_F(SpinEdit, PastingIsFilteredLikeTyping)
{
    const struct {
        String pasted, text;
        int beeps;
    } cases[] = {
        {u"42", u"42", 0},
        {u" 7 ", u"7", 1},
    };
    const struct {
        const char* name;
        std::function<void()> paste;
    } ways[] = {
        {"WM_PASTE", [this] { PostMessageW(field, WM_PASTE, 0, 0); }},
        {"Ctrl+V", [this] { PostMessageW(field, WM_CHAR, 0x16, 1); }},
        {"Shift+Insert", [this] { PressWithShift(VK_INSERT); }},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + StringToUtf8(c.pasted));
            PutOnClipboard(c.pasted);
            SetText(u"");
            beeps.count = 0;
            way.paste();
            ProcessPendingMessages();
            EXPECT_EQ(spin->Text(), c.text);
            EXPECT_EQ(beeps.count, c.beeps);
        }
    }
}

TEST_F(SpinEdit, KeysWheelAndButtonsStepWithinTheBounds)
{
    const auto pressUp = [this] { PressKey(field, VK_UP, true); };
    const auto pressDown = [this] { PressKey(field, VK_DOWN, true); };
    const auto pressPageUp = [this] { PressKey(field, VK_PRIOR, true); };
    const auto pressPageDown = [this] { PressKey(field, VK_NEXT, true); };
    const auto wheelUp = [this] { SendMessageW(field, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); };
    const auto wheelDownInHalves = [this] {
        SendMessageW(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
        SendMessageW(field, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA / 2)), 0);
    };
    const auto clickButton = [this](bool up) {
        RECT client;
        GetClientRect(UpDown(), &client);
        const LPARAM at = MAKELPARAM(client.right / 2, up ? client.bottom / 4 : client.bottom * 3 / 4);
        SendMessageW(UpDown(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(UpDown(), WM_LBUTTONUP, 0, at);
        ProcessPendingMessages();
    };
    const struct {
        const char* name;
        String start;
        std::function<void()> act;
        String text;
    } cases[] = {
        {"Up", u"36", pressUp, u"37"},
        {"Down", u"36", pressDown, u"35"},
        {"Up above the range", u"150", pressUp, u"99"},
        {"Page Up", u"36", pressPageUp, u"46"},
        {"Page Down", u"36", pressPageDown, u"26"},
        {"Page Up near the top", u"95", pressPageUp, u"99"},
        {"wheel up a notch", u"36", wheelUp, u"37"},
        {"wheel down in two halves", u"36", wheelDownInHalves, u"35"},
        {"upper button", u"36", [&] { clickButton(true); }, u"37"},
        {"lower button", u"36", [&] { clickButton(false); }, u"35"},
        {"upper button at the top", u"99", [&] { clickButton(true); }, u"99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.start);
        c.act();
        EXPECT_EQ(spin->Text(), c.text);
    }
    EXPECT_EQ(beeps.count, 0);
}

TEST_F(SpinEdit, SetValuePullsTheValueWithinTheBounds)
{
    const struct {
        int set;
        String text;
    } cases[] = {{36, u"36"}, {150, u"99"}, {0, u"1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        spin->SetValue(c.set);
        EXPECT_EQ(spin->Text(), c.text);
    }
}

TEST_F(SpinEdit, LeavingMakesTheTextTheValueTheCommandUses)
{
    const struct {
        String text, left;
    } cases[] = {
        {u"150", u"99"}, {u"007", u"007"}, {u"abc", u"1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(StringToUtf8(c.text));
        spin->SetFocus();
        SetText(c.text);
        form.edtArray->SetFocus();
        ProcessPendingMessages();
        EXPECT_EQ(spin->Text(), c.left);
        EXPECT_EQ(spin->Value(), StrToInt(c.left)) << "the box reads what it shows";
    }
}

TEST_F(SpinEdit, TheCommandUsesTheBallCountTheBoxShowsAfterLeavingIt)
{
    // 99999999999 reads as 1 while typed; once left it shows 99, and 99 it is.
    SetText(u"99999999999");
    form.Button1->SetFocus();
    ProcessPendingMessages();
    form.edtArray->SetText(u"1 2 40");
    MessageBoxRecorder boxes(form);
    form.Button1->Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(form.edtIndex->Text(), u"38") << "the index of 1 2 40 among 99 balls";
}
