#include "spin_edit_rules.h"

#include "conversions.h"

#include <algorithm>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// An optional sign and at least one decimal digit, of any length.
bool IsDecimalInteger(const String& text)
{
    const std::size_t digits = (!text.empty() && (text[0] == u'+' || text[0] == u'-')) ? 1 : 0;
    return digits < text.size()
        && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(), IsDigit);
}

int Bounded(long long value, int minValue, int maxValue)
{
    return static_cast<int>(std::clamp<long long>(value, minValue, std::max(minValue, maxValue)));
}

} // namespace

bool SpinEditAcceptsTypedCharacter(char16_t character, char16_t decimalSeparator)
{
    if (character == u'\r' || character == u'\n')
        return false;
    if (character < 0x20)
        return true;
    return IsDigit(character) || character == u'+' || character == u'-' || character == decimalSeparator;
}

String SpinEditPastedText(const String& pasted, char16_t decimalSeparator, bool& refused)
{
    String kept;
    refused = false;
    for (const char16_t c : pasted) {
        if (c >= 0x20 && SpinEditAcceptsTypedCharacter(c, decimalSeparator))
            kept += c;
        else
            refused = true;
    }
    return kept;
}

int SpinEditValue(const String& text, int minValue)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return minValue;
    }
}

String SpinEditTextOnLeaving(const String& text, int minValue, int maxValue)
{
    int value = 0;
    try {
        value = StrToInt(text);
    } catch (const EConvertError&) {
        // Digits too many for 32 bits lie beyond the bound on their side.
        if (IsDecimalInteger(text))
            return IntToStr(text[0] == u'-' ? minValue : std::max(minValue, maxValue));
        return IntToStr(minValue);
    }
    const int bounded = Bounded(value, minValue, maxValue);
    return bounded == value ? text : IntToStr(bounded);
}

int SpinEditBounded(int value, int minValue, int maxValue)
{
    return Bounded(value, minValue, maxValue);
}

int SpinEditStepped(int value, int steps, int minValue, int maxValue)
{
    return Bounded(static_cast<long long>(value) + steps, minValue, maxValue);
}

int TWheelNotches::Turn(int delta)
{
    const long long turned = static_cast<long long>(remainder_) + delta;
    // Division truncates towards zero, so a part notch keeps its sign.
    const long long notches = turned / kNotch;
    remainder_ = static_cast<int>(turned - notches * kNotch);
    return static_cast<int>(notches);
}
