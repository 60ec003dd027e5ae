// The console's decoder: UTF-8 that comes in pieces, cut anywhere, decodes
// as it would have whole, and what is not UTF-8 shows as U+FFFD.
#include "console_output.h"

#include "test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using win32_test::Utf8;

namespace {

std::wstring DecodedWhole(std::string_view bytes)
{
    Utf8Decoder decoder;
    std::wstring text = decoder.Decode(bytes);
    return text + decoder.Finish();
}

// Every way of cutting the bytes in two, and one byte at a time.
void ExpectTheSameWhereverCut(std::string_view bytes, const std::wstring& expected)
{
    EXPECT_EQ(Utf8(DecodedWhole(bytes)), Utf8(expected)) << "whole";
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        Utf8Decoder decoder;
        std::wstring text = decoder.Decode(bytes.substr(0, cut));
        text += decoder.Decode(bytes.substr(cut));
        text += decoder.Finish();
        EXPECT_EQ(Utf8(text), Utf8(expected)) << "cut after byte " << cut;
    }
    Utf8Decoder decoder;
    std::wstring text;
    for (const char byte : bytes)
        text += decoder.Decode(std::string_view(&byte, 1));
    EXPECT_EQ(Utf8(text + decoder.Finish()), Utf8(expected)) << "a byte at a time";
}

TEST(Utf8Decoder, DecodesAsWholeWhereverThePiecesEnd)
{
    const struct {
        const char* name;
        std::string_view bytes;
        std::wstring text;
    } cases[] = {
        {"ASCII", "2117362\n", L"2117362\n"},
        {"Cyrillic, two bytes each", "среда\t1\n", L"среда\t1\n"},
        {"the euro sign, three bytes", "€ 5", L"\u20AC 5"},
        {"beyond the first plane, four bytes and two units", "\xF0\x9F\x8E\xB2!", L"\U0001F3B2!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheSameWhereverCut(c.bytes, c.text);
    }
}

// Bytes of another encoding (a field of a file in code page 1251) and a
// character cut short at the end are no text: each shows as U+FFFD rather
// than as letters the program never meant.
TEST(Utf8Decoder, ShowsWhatIsNotUtf8AsReplacementCharacters)
{
    const struct {
        const char* name;
        std::string_view bytes;
        std::wstring text;
    } cases[] = {
        {"code page 1251", "\xF1\xF0\xE5\xE4\xE0 1", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD 1"},
        {"a lone continuation byte", "a\x80z", L"a\uFFFDz"},
        {"a character cut short at the end", "1 \xD1", L"1 \uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8(DecodedWhole(c.bytes)), Utf8(c.text));
    }
}

} // namespace
