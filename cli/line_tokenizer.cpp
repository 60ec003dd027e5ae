#include "line_tokenizer.h"

#include <algorithm>

LineTokenizer::LineTokenizer(const TokenizerSettings& settings)
    : settings_(settings),
      byFields_(settings.mainFields != nullptr),
      fieldsWanted_(0)
{
    classes_.fill(kOther);
    for (char c = '0'; c <= '9'; ++c)
        classes_[static_cast<unsigned char>(c)] = kDigit;
    for (const char c : {' ', '\t', ',', ';', '-', '\r'})
        classes_[static_cast<unsigned char>(c)] = kSeparator;
    classes_['+'] = kPlus;
    if (!settings_.dashSeparates)
        classes_['-'] = kOther;
    if (byFields_) {
        fieldsWanted_ = settings_.mainFields->last();
        if (settings_.bonusFields)
            fieldsWanted_ = std::max(fieldsWanted_, settings_.bonusFields->last());
        if (settings_.delimiter) {
            classes_[static_cast<unsigned char>(*settings_.delimiter)] = kDelimiter;
        } else {
            for (const char c : {' ', '\t', ',', ';', '\r'})
                classes_[static_cast<unsigned char>(c)] = kDelimiter;
        }
    }
    Begin();
}

LineTokenizer::FieldKind LineTokenizer::KindOf(std::size_t field) const
{
    if (!byFields_)
        return FieldKind::kMain;
    if (settings_.mainFields->Contains(field))
        return FieldKind::kMain;
    if (settings_.bonusFields && settings_.bonusFields->Contains(field))
        return FieldKind::kBonus;
    return FieldKind::kSkipped;
}

void LineTokenizer::Begin()
{
    field_ = 1;
    kind_ = KindOf(1);
    fieldHasContent_ = false;
    pendingBreak_ = false;
    inToken_ = false;
    inNumber_ = false;
    pieceStart_ = pieceEnd_ = nullptr;
}

std::size_t LineTokenizer::fieldsSeen() const
{
    if (settings_.delimiter)
        return field_;
    return fieldHasContent_ ? field_ : 0;
}

void LineTokenizer::AccumulateWide(unsigned digit)
{
    if (digits_ == 19)
        wide_ = narrow_;
    if (wide_ > (exact::kCountMax - digit) / 10)
        tooLarge_ = true;
    else if (!tooLarge_)
        wide_ = wide_ * 10 + digit;
}

void LineTokenizer::StartToken(const char* at, bool number)
{
    inToken_ = true;
    inNumber_ = number;
    pool_ = kind_ == FieldKind::kBonus ? Pool::kBonus : Pool::kMain;
    narrow_ = 0;
    wide_ = 0;
    digits_ = 0;
    tooLarge_ = false;
    tokenStart_ = at;
    carriedLength_ = 0;
}

// Keeps the start of the token that runs up to end, beyond this piece or up
// to its end as a word.
void LineTokenizer::CarryToken(const char* end)
{
    const char* from = tokenStart_ ? tokenStart_ : pieceStart_;
    const auto room = kWordStart - carriedLength_;
    const auto length = std::min(static_cast<std::size_t>(end - from), room);
    std::copy(from, from + length, carried_.begin() + static_cast<std::ptrdiff_t>(carriedLength_));
    carriedLength_ += length;
    tokenStart_ = nullptr;
}
