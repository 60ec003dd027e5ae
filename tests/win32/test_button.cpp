// The Get command from the keyboard: Space and Enter on the focused button.
#include "win32_test_support.h"

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

class ButtonKeys : public ::testing::Test {
protected:
    ButtonKeys() { form.edtArray->SetText(u"34 35 36"); }

    ShownFormMain shown;
    TFormMain& form = shown.form();
};

} // namespace

TEST_F(ButtonKeys, TheFocusStartsOnTheButton)
{
    EXPECT_TRUE(form.Button1->Focused());
}

TEST_F(ButtonKeys, SpaceEnterAndKeypadEnterOnTheFocusedButtonRunTheCommand)
{
    const struct {
        const char* name;
        UINT key;
        bool extended;
    } cases[] = {{"Space", VK_SPACE, false}, {"Enter", VK_RETURN, false}, {"keypad Enter", VK_RETURN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.edtIndex->SetText(u"");
        form.Button1->SetFocus();
        PressKey(Hwnd(form.Button1), c.key, c.extended);
        EXPECT_EQ(form.edtIndex->Text(), u"7140");
        EXPECT_TRUE(form.Button1->Focused());
    }
}

TEST_F(ButtonKeys, EnterElsewhereRunsNoCommand)
{
    for (TControl* control : {static_cast<TControl*>(form.edtArray), static_cast<TControl*>(form.edtIndex)}) {
        SCOPED_TRACE(control->Name());
        form.edtIndex->SetText(u"");
        control->SetFocus();
        PressKey(Hwnd(control), VK_RETURN);
        EXPECT_EQ(form.edtIndex->Text(), u"");
        EXPECT_TRUE(control->Focused());
    }
}

TEST_F(ButtonKeys, TabWalksTheFocusOrder)
{
    const TControl* designed[] = {form.speComb, form.edtArray, form.edtIndex, form.Button1};
    form.Button1->SetFocus();
    for (const TControl* next : designed) {
        SCOPED_TRACE(next->Name());
        PressKey(GetFocus(), VK_TAB);
        EXPECT_TRUE(next->Focused());
    }
}

TEST_F(ButtonKeys, ClickRunsTheCommand)
{
    form.Button1->Click();
    EXPECT_EQ(form.edtIndex->Text(), u"7140");
}
