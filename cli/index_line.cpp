#include "index_line.h"

#include <string>

void IndexLine::Begin()
{
    count_ = 0;
    index_ = 0;
    tooLarge_ = false;
    error_.reset();
}

void IndexLine::Fail(Reason reason, std::string text)
{
    if (!error_)
        error_ = LineError{reason, std::move(text)};
}

void IndexLine::Word(std::string_view start, Pool /*pool*/)
{
    Fail(Reason::kNotANumber, "not a number: \"" + Printable(start) + "\"");
}

void IndexLine::Plus()
{
    Fail(Reason::kNotANumber, "not a number: \"+\"");
}

bool IndexLine::End(std::size_t fieldsSeen, std::size_t fieldsWanted)
{
    if (fieldsSeen < fieldsWanted)
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(fieldsSeen) + " fields, the index needs field "
                                      + std::to_string(fieldsWanted));
    else if (count_ == 0)
        Fail(Reason::kWrongCount, "wrong count: no index");
    else if (count_ > 1)
        Fail(Reason::kWrongCount, "wrong count: " + std::to_string(count_) + " numbers, expected one index");
    return !error_;
}
