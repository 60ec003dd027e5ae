#include "output_buffer.h"

#include "wide_decimal.h"

#include <charconv>
#include <cstring>

OutputBuffer::OutputBuffer(std::FILE* file)
    : file_(file), buffer_(kSize)
{
}

OutputBuffer::~OutputBuffer()
{
    Flush();
}

void OutputBuffer::Drain()
{
    if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_)
        failed_ = true;
    used_ = 0;
}

bool OutputBuffer::Flush()
{
    Drain();
    if (std::fflush(file_) != 0)
        failed_ = true;
    return !failed_;
}

char* OutputBuffer::Reserve(std::size_t length)
{
    if (buffer_.size() - used_ < length)
        Drain();
    return buffer_.data() + used_;
}

void OutputBuffer::Put(std::string_view text)
{
    if (text.size() > buffer_.size()) {
        Drain();
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
            failed_ = true;
        return;
    }
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    used_ += text.size();
}

void OutputBuffer::PutNumber(std::int64_t value)
{
    char* out = Reserve(20);
    used_ = static_cast<std::size_t>(std::to_chars(out, out + 20, value).ptr - buffer_.data());
}

void OutputBuffer::PutCount(exact::Count value)
{
    char* out = Reserve(exact::kMaxCountDigits);
    used_ = static_cast<std::size_t>(exact::WriteDecimal(value, out) - buffer_.data());
}
