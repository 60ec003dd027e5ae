#include "line_reader.h"

#include <cstring>

LineReader::LineReader(std::FILE* file, Mode mode)
    : file_(file), mode_(mode), buffer_(kBufferSize + 1 + kPadding, '\n')
{
}

bool LineReader::Next(Piece& piece)
{
    while (begin_ == end_) {
        if (atEnd_) {
            if (!midLine_)
                return false;
            // The last line had no '\n'.
            piece = Piece{{}, false, true};
            midLine_ = false;
            return true;
        }
        Refill();
    }
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    piece.startsLine = !midLine_;
    if (const void* newline = std::memchr(start, '\n', available)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
        piece.bytes = std::string_view(start, length);
        piece.endsLine = true;
        begin_ += length + 1;
        midLine_ = false;
    } else {
        piece.bytes = std::string_view(start, available);
        piece.endsLine = false;
        begin_ = end_;
        midLine_ = true;
    }
    return true;
}

void LineReader::Refill()
{
    begin_ = end_ = 0;
    if (mode_ == Mode::kBlocks)
        ReadBlock();
    else
        ReadLine();
    if (atStart_) {
        atStart_ = false;
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
            begin_ = 3;
    }
}

void LineReader::ReadBlock()
{
    end_ = std::fread(buffer_.data(), 1, kBufferSize, file_);
    atEnd_ = end_ < kBufferSize;
}

// fgets returns at the first '\n' but says nothing of the length, which NUL
// bytes make ambiguous. The buffer is therefore all '\n' before each read,
// with one more '\n' past its end: the first '\n' is then either the line's
// own, with fgets's terminating NUL right after it, or the filler one past
// that terminator.
void LineReader::ReadLine()
{
    char* data = buffer_.data();
    std::memset(data, '\n', dirty_);
    dirty_ = 0;
    if (!std::fgets(data, static_cast<int>(kBufferSize), file_)) {
        atEnd_ = true;
        return;
    }
    const auto first = static_cast<std::size_t>(static_cast<char*>(std::memchr(data, '\n', kBufferSize + 1)) - data);
    if (first == kBufferSize) {
        end_ = kBufferSize - 1; // a full buffer, the line goes on
    } else if (data[first + 1] == '\0') {
        end_ = first + 1; // the line and its '\n'
    } else {
        end_ = first - 1; // the input ended without a '\n'
        atEnd_ = true;
    }
    dirty_ = end_ + 1;
}
