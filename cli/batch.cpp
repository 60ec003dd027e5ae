#include "batch.h"

#include "open_file.h"
#include "text_encoding.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// As much as a pipe holds; a file takes few reads of it.
constexpr std::size_t kBlockSize = std::size_t(1) << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void WriteMessage(std::FILE* errors, std::string_view message)
{
    std::string line = "vemtaro-index: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), errors);
}

bool FlushOutput(OutputBuffer& out, std::FILE* errors)
{
    if (out.Flush())
        return true;
    WriteMessage(errors, "cannot write the output");
    return false;
}

bool FaultReport::Add(const Where& where, const LineEnd& line, const LineError& error)
{
    ++count_;
    if (out_)
        out_->Flush();
    WriteMessage(errors_, std::string(where.source) + ":" + std::to_string(where.line) + ": "
                              + QuotedExcerpt(line.start, line.length) + ": " + error.text);
    return !strict_;
}

Batch::Batch(LineJob& job, OutputBuffer& out, FaultReport& faults, std::FILE* errors, bool header)
    : job_(job), out_(out), faults_(faults), errors_(errors), header_(header),
      buffer_(std::make_unique_for_overwrite<char[]>(kBlockSize + 1 + kScanPadding))
{
    faults_.Follow(out_);
}

void Batch::Trouble(const std::string& message)
{
    WriteMessage(errors_, message);
    trouble_ = true;
}

bool Batch::RunText(std::string_view text)
{
    std::string line(text);
    line.append(1 + kScanPadding, kCommandLineSentinel);
    job_.StartInput("<command line>", true, false, text);
    return job_.Scan(line.data(), line.data() + text.size()) && job_.EndInput(true);
}

bool Batch::RunFile(const std::string& path, ByteSource& in)
{
    if (path == "-")
        return RunInput(in, "<stdin>");
    const std::unique_ptr<std::FILE, FileCloser> file(OpenInputFile(path));
    if (!file) {
        Trouble("cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    FileSource source(file.get());
    return RunInput(source, path);
}

// Each block as it comes, and what it gave written out before the next read,
// which may wait: a terminal gets its answer line by line.
bool Batch::RunInput(ByteSource& input, std::string_view name)
{
    char* const data = buffer_.get();
    bool atStart = true;
    Utf8Source text(input); // UTF-16 decoded, a byte-order mark dropped
    while (std::size_t size = text.Read(data, kBlockSize)) {
        const char* const begin = data;
        if (atStart) {
            atStart = false;
            std::string_view firstLine;
            if (job_.findsDelimiter())
                size = ReadFirstLine(text, size, firstLine);
            job_.StartInput(name, false, header_, firstLine);
        }
        const char* const end = data + size;
        std::memset(data + size, kInputSentinel, 1 + kScanPadding);
        if (!job_.Scan(begin, end))
            return false;
        job_.Flush();
        out_.Drain();
    }
    if (input.failed()) {
        Trouble("cannot read " + std::string(name));
        return false;
    }
    if (atStart)
        job_.StartInput(name, false, header_, {});
    const bool goOn = job_.EndInput(false);
    out_.Drain();
    return goOn;
}

// The header, or the first line that is not blank: what the whole line holds
// decides, so the reads go on until it is there, the block is full or the
// input is over.
std::size_t Batch::ReadFirstLine(ByteSource& input, std::size_t size, std::string_view& line)
{
    char* const data = buffer_.get();
    std::size_t start = 0;
    while (true) {
        const std::string_view rest(data + start, size - start);
        const std::size_t lineFeed = rest.find('\n');
        line = rest.substr(0, lineFeed);
        if (lineFeed != std::string_view::npos) {
            if (header_ || !(IsComment(line) || IsBlank(line, std::nullopt)))
                return size;
            start += lineFeed + 1;
            continue;
        }
        if (size == kBlockSize)
            return size;
        const std::size_t more = input.Read(data + size, kBlockSize - size);
        if (more == 0)
            return size;
        size += more;
    }
}

int Batch::Finish(ScanCounts* counts)
{
    if (counts)
        *counts = job_.counts();
    if (!FlushOutput(out_, errors_))
        trouble_ = true;
    if (trouble_)
        return 2;
    return faults_.count() > 0 ? 1 : 0;
}
