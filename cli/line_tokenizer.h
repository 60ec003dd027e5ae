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
};

// A Sink takes
//   Number(exact::Count value, bool tooLarge, Pool pool)  a run of digits,
//   Word(std::string_view start, Pool pool)               any other token,
//                                                          by its first kWordStart bytes,
//   Plus()                                                 a '+'.
class LineTokenizer {
public:
    static constexpr std::size_t kWordStart = 16;

    explicit LineTokenizer(const TokenizerSettings& settings);

    void Begin();
    template <class Sink> void Feed(std::string_view piece, Sink& sink);
    template <class Sink> void End(Sink& sink);

    // After End: how many fields the line had, and how many the selection
    // needs (0 when the whole line counts).
    std::size_t fieldsSeen() const;
    std::size_t fieldsWanted() const { return fieldsWanted_; }

private:
    enum Class : std::uint8_t { kDigit, kSeparator, kDelimiter, kPlus, kOther };
    enum class FieldKind : std::uint8_t { kSkipped, kMain, kBonus };

    FieldKind KindOf(std::size_t field) const;
    void Accumulate(unsigned digit);
    template <class Sink> void Step(const char* at, Sink& sink);
    template <class Sink> void EndToken(const char* at, Sink& sink);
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
    const char* tokenStart_ = nullptr; // in the current piece, or null
    std::array<char, kWordStart> carried_{}; // its start from earlier pieces
    std::size_t carriedLength_ = 0;
};

inline void LineTokenizer::Accumulate(unsigned digit)
{
    if (digits_ < 19) {
        narrow_ = narrow_ * 10 + digit;
    } else {
        if (digits_ == 19)
            wide_ = narrow_;
        if (wide_ > (exact::kCountMax - digit) / 10)
            tooLarge_ = true;
        else if (!tooLarge_)
            wide_ = wide_ * 10 + digit;
    }
    ++digits_;
}

template <class Sink>
void LineTokenizer::Feed(std::string_view piece, Sink& sink)
{
    const char* at = piece.data();
    const char* const end = at + piece.size();
    pieceStart_ = at;
    // Digits inside a number are most of the input: they take the short way.
    while (at < end) {
        const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*at)) - unsigned('0');
        if (digit < 10 && inNumber_)
            Accumulate(digit);
        else
            Step(at, sink);
        ++at;
    }
    if (inToken_)
        CarryToken(end);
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
            StartToken(at, true);
        if (inNumber_)
            Accumulate(static_cast<unsigned>(*at - '0'));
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
        sink.Number(digits_ <= 19 ? exact::Count(narrow_) : wide_, tooLarge_, pool_);
        return;
    }
    if (at)
        CarryToken(at);
    sink.Word(std::string_view(carried_.data(), carriedLength_), pool_);
}

template <class Sink>
void LineTokenizer::End(Sink& sink)
{
    EndToken(nullptr, sink); // the token's start is carried by now
}
