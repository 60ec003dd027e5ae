// The Get command as the user sees it: the entry and the ball count in, the
// message boxes, the status line and the index out.
#include "form_fixture.h"
#include "messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace messages;

namespace {

struct GetCase {
    const char* name;
    String entry;
    int balls;
    std::vector<ShownBox> boxes; // text and status while open, in order
    String statusAfter;
    String index;
};

void PrintTo(const GetCase& c, std::ostream* out)
{
    *out << c.name;
}

String NumbersFromOneTo(int last)
{
    String text;
    for (int i = 1; i <= last; ++i)
        text += Utf8ToString(std::to_string(i)) + u' ';
    return text;
}

std::vector<GetCase> GetCases()
{
    return {
        {"FirstCombination", u"1 2 3", 36, {}, {}, u"1"},
        {"LastCombination", u"34 35 36", 36, {}, {}, u"7140"},
        {"IndexAboveTwoToThe32", u"93 94 95 96 97 98 99", 99, {}, {}, u"14887031544"},
        {"Hexadecimal", u"$A $B", 36, {}, {}, u"280"},
        {"Empty", u"", 36, {{kEntryBox, kEmpty}}, kEmpty, {}},
        {"OnlySpaces", u"   ", 36, {{kEntryBox, kEmpty}}, kEmpty, {}},
        {"SingleNumber", u"5", 36, {}, kNotImplemented, u"-1"},
        {"Descending", u"3 2 1", 36, {{kEntryBox, kAscending}}, kAscending, {}},
        {"EightNumbers", u"1 2 3 4 5 6 7 8", 36, {{kEntryBox, kTooMany}}, kTooMany, {}},
        {"AThousandNumbers", NumbersFromOneTo(1000), 36, {{kEntryBox, kTooMany}}, kTooMany, {}},
        {"AboveTheBallCount", u"1 2 40", 36, {{kEntryBox, kAboveBalls}}, kAboveBalls, {}},
        // A failed conversion ends the command after its own box.
        {"LetterLast", u"1 2 x", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"LetterAlone", u"x", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"NegativeThenLetter", u"-5 x", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"Tab", u"1\t2", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"Comma", u"1,2", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"CyrillicWords", u"один два", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"OutsideTheBasicPlane", u"1 2 \U0001F600", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"TooLargeForThirtyTwoBits", u"1 2 99999999999", 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        {"TenThousandDigits", String(10000, u'7'), 36, {{kConversionBox, kNotDigits}}, kNotDigits, {}},
        // Numbers below 1 are refused.
        {"Zero", u"0 1 2", 36, {{kEntryBox, kAtLeastOne}}, kAtLeastOne, {}},
        {"FarBelowOne", u"-2000000000 1 2", 36, {{kEntryBox, kAtLeastOne}}, kAtLeastOne, {}},
    };
}

class GetCommand : public ::testing::TestWithParam<GetCase> {};

} // namespace

TEST_P(GetCommand, OutcomeAsTheUserSeesIt)
{
    const GetCase& c = GetParam();
    FormMainFixture window;
    MessageBoxRecorder boxes(window.form());
    window.form().speComb->SetValue(c.balls);
    window.form().edtArray->SetText(c.entry);
    window.form().edtIndex->SetText(u"stale");

    window.form().Button1->Click();

    EXPECT_EQ(boxes.shown, c.boxes);
    EXPECT_EQ(window.status(), c.statusAfter);
    EXPECT_EQ(window.form().edtIndex->Text(), c.index);
}

INSTANTIATE_TEST_SUITE_P(Table, GetCommand, ::testing::ValuesIn(GetCases()),
                         [](const ::testing::TestParamInfo<GetCase>& info) { return std::string(info.param.name); });

TEST(GetCommandSequence, SuccessAfterFailureKeepsTheOldStatus)
{
    FormMainFixture window;
    MessageBoxRecorder boxes(window.form());

    window.form().edtArray->SetText(u"");
    window.form().Button1->Click();
    window.form().edtArray->SetText(u"1 2 3");
    window.form().Button1->Click();

    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(window.form().edtIndex->Text(), u"1");
    EXPECT_EQ(window.status(), kEmpty);
}

TEST(GetCommandSequence, FailureAfterSuccessLeavesNoOldIndex)
{
    FormMainFixture window;
    MessageBoxRecorder boxes(window.form());

    window.form().Button1->Click();
    ASSERT_EQ(window.form().edtIndex->Text(), u"1");
    window.form().edtArray->SetText(u"3 2 1");
    window.form().Button1->Click();

    EXPECT_EQ(window.form().edtIndex->Text(), u"");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kEntryBox);
}
