// The one-line entry field on the real window: a paste reaches the first-line
// rule (tests/shared/test_entry_rules.cpp has it row by row), and no length
// limit cuts it.
#include "win32_test_support.h"

#include <gtest/gtest.h>

using namespace win32_test;

namespace {

class Edit : public ::testing::Test {
protected:
    Edit()
    {
        form.edtArray->SetFocus();
        ProcessPendingMessages();
    }

    void Paste(const String& text, UINT message = WM_PASTE, WPARAM wParam = 0)
    {
        PutOnClipboard(text);
        PostMessageW(field, message, wParam, 1);
        ProcessPendingMessages();
    }

    ShownFormMain shown;
    TFormMain& form = shown.form();
    HWND field = Hwnd(form.edtArray);
};

} // namespace

TEST_F(Edit, PastingKeepsOnlyTheFirstLine)
{
    const struct {
        String pasted, text;
    } cases[] = {
        {u"1 2 3\r\n4 5 6\r\n", u"1 2 3"},
        {u"1 2\u20283", u"1 2"},
    };
    for (const bool ctrlV : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(ctrlV ? "Ctrl+V " : "WM_PASTE ") + StringToUtf8(c.pasted));
            form.edtArray->SetText(u"");
            Paste(c.pasted, ctrlV ? WM_CHAR : WM_PASTE, ctrlV ? 0x16 : 0);
            EXPECT_EQ(form.edtArray->Text(), c.text);
        }
    }
}

TEST_F(Edit, APastedLineFromAFileGivesItsIndex)
{
    form.edtArray->SetText(u"");
    Paste(u"34 35 36\r\n");
    form.Button1->Click();
    EXPECT_EQ(form.edtIndex->Text(), u"7140");
}

TEST_F(Edit, TakesTextOfAnyLength)
{
    // Past the 32,767 characters a plain EDIT takes: the spaces are no numbers.
    const String entry = String(32761, u' ') + u"1 2 3 36";
    form.edtArray->SetText(u"");
    Paste(entry);
    EXPECT_EQ(form.edtArray->Text().size(), entry.size());
    form.Button1->Click();
    EXPECT_EQ(form.edtIndex->Text(), u"33");

    const String typedAtTheEnd = String(40000, u' ');
    form.edtArray->SetText(typedAtTheEnd);
    SendMessageW(field, EM_SETSEL, 40000, 40000);
    Type(field, u"7");
    EXPECT_EQ(form.edtArray->Text().size(), 40001u);
}
