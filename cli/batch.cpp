#include "batch.h"

#include "line_reader.h"

#include <cerrno>
#include <cstring>
#include <memory>

void WriteMessage(std::FILE* errors, std::string_view message)
{
    std::string line = "vemtaro-index: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), errors);
}

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

Batch::Batch(LineProcessor& processor, OutputBuffer& out, std::FILE* errors, BatchOptions options)
    : processor_(processor), out_(out), errors_(errors), options_(options)
{
}

void Batch::Trouble(const std::string& message)
{
    WriteMessage(errors_, message);
    trouble_ = true;
}

bool Batch::EndLine(const Where& where, std::string_view text, std::size_t length)
{
    const LineError* error = processor_.End(where);
    if (!error)
        return true;
    ++failures_;
    WriteMessage(errors_, std::string(where.source) + ":" + std::to_string(where.line) + ": "
                              + QuotedExcerpt(text, length) + ": " + error->text);
    return !options_.strict;
}

bool Batch::RunText(std::string_view text)
{
    processor_.Begin();
    processor_.FeedLine(text);
    return EndLine(Where{"<command line>", 1}, text, text.size());
}

bool Batch::RunFile(const std::string& path, std::FILE* in)
{
    if (path == "-") {
        LineReader reader(in, LineReader::Mode::kLineAtATime);
        return RunLines(reader, "<stdin>", true);
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        Trouble("cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    LineReader reader(file.get(), LineReader::Mode::kBlocks);
    return RunLines(reader, path, false);
}

bool Batch::RunLines(LineReader& reader, std::string_view source, bool lineAtATime)
{
    LineReader::Piece piece;
    Where where{source, 0};
    bool skipping = false;
    std::string start; // the start of a line that comes in several pieces
    std::size_t length = 0;
    while (true) {
        if (options_.plainLines && !skipping && !(options_.header && where.line == 0)) {
            std::uint64_t lines = 0;
            reader.Skip(processor_.FeedPlainLines(reader.Buffered(), lines));
            where.line += lines;
            if (lineAtATime && lines > 0)
                out_.Drain();
        }
        if (!reader.Next(piece))
            break;
        if (piece.startsLine) {
            ++where.line;
            skipping = options_.header && where.line == 1;
            if (!skipping)
                processor_.Begin();
            start.clear();
            length = 0;
        }
        if (skipping)
            continue;
        const bool wholeLine = piece.startsLine && piece.endsLine;
        if (!wholeLine && start.size() < kExcerptLength + 4)
            start.append(piece.bytes.substr(0, kExcerptLength + 4 - start.size()));
        length += piece.bytes.size();
        if (wholeLine)
            processor_.FeedLine(piece.bytes);
        else
            processor_.Feed(piece.bytes, !piece.endsLine);
        if (!piece.endsLine)
            continue;
        if (!EndLine(where, wholeLine ? piece.bytes : std::string_view(start), length))
            return false;
        if (lineAtATime)
            out_.Drain();
    }
    if (reader.failed()) {
        Trouble("cannot read " + std::string(source));
        return false;
    }
    return true;
}

int Batch::Finish()
{
    if (!out_.Flush())
        Trouble("cannot write the output");
    if (trouble_)
        return 2;
    return failures_ > 0 ? 1 : 0;
}
