#include "scanner.h"

#include <algorithm>

ScanState::ScanState(const ScanSettings& settings)
    : settings_(settings)
{
    classes_.fill(kOther);
    for (int digit = 0; digit < 10; ++digit)
        classes_[static_cast<std::size_t>('0' + digit)] = static_cast<std::uint8_t>(digit);
    for (const char c : {' ', '\t', ',', ';', '\r'})
        classes_[static_cast<unsigned char>(c)] = kSeparator;
    if (settings_.dashSeparates)
        classes_['-'] = kSeparator;
    classes_['+'] = kPlus;
    if (byFields()) {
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
    firstKind_ = KindOf(1);
    StartInput(false, 1);
}

void ScanState::StartInput(bool commandLine, std::uint64_t firstLine)
{
    // A delimiter given as a line feed or NUL is refused with the options.
    classes_[static_cast<unsigned char>(kInputSentinel)] = commandLine ? kOther : kLineEnd;
    classes_[static_cast<unsigned char>(kCommandLineSentinel)] = commandLine ? kLineEnd : kOther;
    line_ = firstLine;
    inToken_ = false;
    StartLine(nullptr);
}

void ScanState::NewField()
{
    pendingBreak_ = false;
    kind_ = KindOf(++field_);
}

ScanState::FieldKind ScanState::KindOf(std::size_t field) const
{
    if (!byFields() || settings_.mainFields->Contains(field))
        return FieldKind::kMain;
    if (settings_.bonusFields && settings_.bonusFields->Contains(field))
        return FieldKind::kBonus;
    return FieldKind::kSkipped;
}

const char* ScanState::Delimiters(const char* at)
{
    if (settings_.delimiter) {
        NewField();
        return at + 1;
    }
    while (TypeOf(at) == kDelimiter)
        ++at;
    if (fieldHasContent_)
        pendingBreak_ = true;
    return at;
}

Token ScanState::PoolMark()
{
    const bool bonus = kind_ == FieldKind::kBonus;
    if (bonus == bonusTokens_)
        return 0;
    bonusTokens_ = bonus;
    return bonus ? kBonusFieldToken : kMainFieldToken;
}

const char* ScanState::SkipField(const char* at) const
{
    for (unsigned type = TypeOf(at); type != kDelimiter && type != kLineEnd; type = TypeOf(++at)) {
    }
    return at;
}

void ScanState::KeepLineStart(const char* end)
{
    if (!partStart_)
        return;
    const auto length = static_cast<std::size_t>(end - partStart_);
    carried_.append(partStart_, std::min(length, kExcerptKeep - std::min(kExcerptKeep, carried_.size())));
    carriedLength_ += length;
    partStart_ = nullptr;
}

// The line's start from the earlier blocks, and from this one.
void ScanState::JoinCarried(LineEnd& line, std::string_view part)
{
    carried_.append(part.substr(0, kExcerptKeep - std::min(kExcerptKeep, carried_.size())));
    line.start = carried_;
}

void ScanState::StartToken()
{
    inToken_ = true;
    isNumber_ = true;
    tooLarge_ = false;
    value_ = 0;
    tokenKept_ = 0;
}

Token ScanState::FinishToken()
{
    inToken_ = false;
    if (!isNumber_) {
        if (word_.empty())
            word_.assign(tokenStart_.data(), tokenKept_);
        return kWordToken;
    }
    if (!tooLarge_ && value_ < kMarks)
        return static_cast<Token>(value_);
    if (!sawWide_) {
        sawWide_ = true;
        wide_ = value_;
        wideTooLarge_ = tooLarge_;
    }
    return kWideToken;
}

void ScanState::AddTokenByte(const char* at)
{
    if (tokenKept_ < kWordStart)
        tokenStart_[tokenKept_++] = *at;
}
