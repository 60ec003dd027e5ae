#pragma once

// Reads a file line by line, in pieces of a fixed-size buffer, so that a line
// of any length passes through bounded memory. A UTF-8 byte-order mark at the
// start of the file is dropped; line ends are the '\n' bytes, and a last line
// needs none.

#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

class LineReader {
public:
    enum class Mode {
        kBlocks,      // large reads: files
        kLineAtATime, // no read waits for more than the next line: a terminal or pipe
    };

    struct Piece {
        std::string_view bytes; // without the '\n'
        bool startsLine = false;
        bool endsLine = false;
    };

    static constexpr std::size_t kBufferSize = std::size_t(1) << 16;

    // The file stays the caller's and must be open for binary reading.
    LineReader(std::FILE* file, Mode mode);

    // The next piece of input, valid until the next call; false at the end.
    bool Next(Piece& piece);

    // What is read but not yet handed out, when that starts a line, else
    // nothing; and taking the first bytes of it as handled. The buffer may
    // be read kPadding bytes past the end of what it gives.
    static constexpr std::size_t kPadding = 16;
    std::string_view Buffered() const
    {
        return midLine_ ? std::string_view() : std::string_view(buffer_.data() + begin_, end_ - begin_);
    }
    void Skip(std::size_t bytes) { begin_ += bytes; }
    bool failed() const { return std::ferror(file_) != 0; }

private:
    void Refill();
    void ReadBlock();
    void ReadLine();

    std::FILE* file_;
    Mode mode_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0; // the unread bytes are begin_..end_
    std::size_t end_ = 0;
    std::size_t dirty_ = 0; // line mode: bytes the last read wrote, terminator included
    bool atStart_ = true;
    bool atEnd_ = false;
    bool midLine_ = false;
};
