#pragma once

// Splits a line, fed in pieces, into numbers and other words. Numbers are
// separated by spaces, tabs, commas, semicolons or dashes, and '+' opens the
// bonus numbers. In a draw file only the selected fields count: fields are
// separated by one given delimiter, or by runs of spaces, tabs, commas and
// semicolons, and within a field a dash still separates numbers.

#include "combinatorics.h"
#include "field_selection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

enum class Pool : std::uint8_t { kMain, kBonus };

struct TokenizerSettings {
    const FieldSelection* mainFields = nullptr; // null: the whole line
    const FieldSelection* bonusFields = nullptr;
    std::optional<char> delimiter; // nullopt: runs of spaces, tabs, commas and semicolons
    bool dashSeparates = true; // between the numbers of a combination; an index has no sign
};

// A Sink takes
//   Begin()                                                a fresh line,
//   Number(std::uint64_t value, Pool pool)                 a run of up to 19 digits,
//   WideNumber(exact::Count value, bool tooLarge, Pool)    a longer one,
//   Word(std::string_view start, Pool pool)                any other token,
//                                                          by its first kWordStart bytes,
//   Plus()                                                 a '+'.
class LineTokenizer {
public:
    static constexpr std::size_t kWordStart = 16;

    explicit LineTokenizer(const TokenizerSettings& settings);

    void Begin();
    // lineGoesOn: more pieces of this line follow. End must come while the
    // last piece fed is still in memory.
    template <class Sink> void Feed(std::string_view piece, Sink& sink, bool lineGoesOn);
    template <class Sink> void End(Sink& sink);
    // A whole line at once, after Begin: Feed and End in one, faster.
    template <class Sink> void FeedLine(std::string_view line, Sink& sink);

    // After End: how many fields the line had, and how many the selection
    // needs (0 when the whole line counts).
    std::size_t fieldsSeen() const;
    std::size_t fieldsWanted() const { return fieldsWanted_; }

private:
    enum Class : std::uint8_t { kDigit, kSeparator, kDelimiter, kPlus, kOther };
    enum class FieldKind : std::uint8_t { kSkipped, kMain, kBonus };

    FieldKind KindOf(std::size_t field) const;
    void Accumulate(unsigned digit);
    void AccumulateWide(unsigned digit);
    template <class Sink> bool FeedPlainLine(const unsigned char* at, const unsigned char* end, Sink& sink) const;
    template <class Sink> void FeedWholeLine(const char* at, const char* end, Sink& sink);
    template <class Sink> void FeedFields(const char* at, const char* end, Sink& sink);
    template <class Sink> void Step(const char* at, Sink& sink);
    template <class Sink> void EndToken(const char* at, Sink& sink);
    void StartNumber(const char* at, unsigned digit);
    void StartToken(const char* at, bool number);
    void CarryToken(const char* end);

    TokenizerSettings settings_;
    std::array<Class, 256> classes_{};
    bool byFields_;
    std::size_t fieldsWanted_;

    // The line so far.
    std::size_t field_ = 1;
    FieldKind kind_ = FieldKind::kMain;
    bool fieldHasContent_ = false;
    bool pendingBreak_ = false; // a run of delimiters ended a field with content

    // The token so far.
    bool inToken_ = false;
    bool inNumber_ = false; // all digits so far
    Pool pool_ = Pool::kMain;
    std::uint64_t narrow_ = 0; // the value while it has at most 19 digits
    exact::Count wide_ = 0;
    std::size_t digits_ = 0;
    bool tooLarge_ = false;
    const char* pieceStart_ = nullptr;
    const char* pieceEnd_ = nullptr;
    const char* tokenStart_ = nullptr; // in the current piece, or null
    std::array<char, kWordStart> carried_{}; // its start from earlier pieces
    std::size_t carriedLength_ = 0;
};

inline void LineTokenizer::Accumulate(unsigned digit)
{
    if (digits_ < 19)
        narrow_ = narrow_ * 10 + digit;
    else
        AccumulateWide(digit);
    ++digits_;
}

inline void LineTokenizer::StartNumber(const char* at, unsigned digit)
{
    inToken_ = inNumber_ = true;
    pool_ = kind_ == FieldKind::kBonus ? Pool::kBonus : Pool::kMain;
    narrow_ = digit;
    digits_ = 1;
    tooLarge_ = false;
    tokenStart_ = at;
    carriedLength_ = 0;
}

template <class Sink>
void LineTokenizer::Feed(std::string_view piece, Sink& sink, bool lineGoesOn)
{
    const char* const end = piece.data() + piece.size();
    pieceStart_ = piece.data();
    pieceEnd_ = end;
    if (byFields_)
        FeedFields(piece.data(), end, sink);
    else
        FeedWholeLine(piece.data(), end, sink);
    if (inToken_ && lineGoesOn)
        CarryToken(end);
}

// The common case, and the one that has to be fast: no fields, so every byte
// is a digit, a separator, a '+' or a fault.
template <class Sink>
void LineTokenizer::FeedWholeLine(const char* at, const char* end, Sink& sink)
{
    for (; at < end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        const unsigned digit = byte - unsigned('0');
        if (digit < 10) {
            if (inNumber_)
                Accumulate(digit);
            else if (!inToken_)
                StartNumber(at, digit);
            continue;
        }
        switch (classes_[byte]) {
        case kSeparator:
            EndToken(at, sink);
            break;
        case kPlus:
            EndToken(at, sink);
            sink.Plus();
            break;
        default:
            if (!inToken_)
                StartToken(at, false);
            inNumber_ = false;
            break;
        }
    }
}

template <class Sink>
void LineTokenizer::FeedFields(const char* at, const char* end, Sink& sink)
{
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned('0');
        if (digit < 10 && inNumber_)
            Accumulate(digit);
        else
            Step(at, sink);
    }
}

template <class Sink>
void LineTokenizer::Step(const char* at, Sink& sink)
{
    const Class type = classes_[static_cast<unsigned char>(*at)];
    if (type == kDelimiter) {
        EndToken(at, sink);
        if (settings_.delimiter)
            kind_ = KindOf(++field_);
        else if (fieldHasContent_)
            pendingBreak_ = true;
        return;
    }
    if (pendingBreak_) {
        kind_ = KindOf(++field_);
        pendingBreak_ = false;
    }
    fieldHasContent_ = true;
    if (kind_ == FieldKind::kSkipped)
        return;
    switch (type) {
    case kDigit:
        if (!inToken_)
            StartNumber(at, static_cast<unsigned>(*at - '0'));
        return;
    case kOther:
        if (!inToken_)
            StartToken(at, false);
        inNumber_ = false;
        return;
    case kPlus:
        EndToken(at, sink);
        sink.Plus();
        return;
    case kSeparator:
    case kDelimiter:
        EndToken(at, sink);
        return;
    }
}

template <class Sink>
void LineTokenizer::EndToken(const char* at, Sink& sink)
{
    if (!inToken_)
        return;
    inToken_ = false;
    if (inNumber_) {
        inNumber_ = false;
        if (digits_ <= 19)
            sink.Number(narrow_, pool_);
        else
            sink.WideNumber(wide_, tooLarge_, pool_);
        return;
    }
    CarryToken(at);
    sink.Word(std::string_view(carried_.data(), carriedLength_), pool_);
}

template <class Sink>
void LineTokenizer::End(Sink& sink)
{
    EndToken(pieceEnd_, sink);
}

// Lines of short numbers and single separators, the bulk of any draw file,
// with few branches that depend on the bytes: on random numbers of one or
// two digits those would be mispredicted all the time. False, having told
// the sink only numbers and '+', for anything else.
template <class Sink>
bool LineTokenizer::FeedPlainLine(const unsigned char* at, const unsigned char* end, Sink& sink) const
{
    while (true) {
        while (at < end && classes_[*at] == kSeparator)
            ++at;
        if (at == end)
            return true;
        const unsigned first = static_cast<unsigned>(*at) - unsigned('0');
        if (first > 9) {
            if (*at != '+')
                return false;
            sink.Plus();
            ++at;
            continue;
        }
        const unsigned second = at + 1 < end ? static_cast<unsigned>(at[1]) - unsigned('0') : 10;
        const bool twoDigits = second < 10;
        std::uint64_t value = twoDigits ? first * 10 + second : first;
        at += twoDigits ? 2 : 1;
        for (int digits = 2; at < end && static_cast<unsigned>(*at) - unsigned('0') < 10; ++at) {
            if (++digits > 19)
                return false;
            value = value * 10 + (static_cast<unsigned>(*at) - unsigned('0'));
        }
        if (at < end && classes_[*at] != kSeparator && *at != '+')
            return false;
        sink.Number(value, Pool::kMain);
    }
}

template <class Sink>
void LineTokenizer::FeedLine(std::string_view line, Sink& sink)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    if (!byFields_ && FeedPlainLine(bytes, bytes + line.size(), sink))
        return;
    // Again from the start, the long way.
    sink.Begin();
    Begin();
    Feed(line, sink, false);
    End(sink);
}
