#pragma once

// Runs the lines of each input in turn through one scanner into the command's
// consumer, explains each bad line on the error stream, and works out the
// exit status.

#include "input.h"
#include "line_error.h"
#include "output_buffer.h"
#include "record_writer.h"
#include "scanner.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <memory>
#include <utility>

// A line that is no data, as both commands write it: a header gives the
// kept fields' names, a blank line its place.
template <class Output>
void WriteNoData(Output& writer, std::string_view source, const LineEnd& line)
{
    if (line.kind == LineKind::kHeader)
        writer.Names(line.kept);
    else
        writer.Skipped(Where{source, line.number, line.kept});
}

// One line on the error stream, after the program's name.
void WriteMessage(std::FILE* errors, std::string_view message);
// Flushes out; false, and said on errors, when the output cannot be written.
bool FlushOutput(OutputBuffer& out, std::FILE* errors);

// The bad lines: each explained as it comes, and counted.
class FaultReport {
public:
    FaultReport(std::FILE* errors, bool strict) : errors_(errors), strict_(strict) {}

    // False when the batch is to stop there.
    bool Add(const Where& where, const LineEnd& line, const LineError& error);
    std::uint64_t count() const { return count_; }

private:
    std::FILE* errors_;
    bool strict_;
    std::uint64_t count_ = 0;
};

// The scanner and the consumer of one command, whatever their types.
class LineJob {
public:
    virtual ~LineJob() = default;

    // A new input, named in the records and messages: as ScanState::StartInput.
    virtual void StartInput(std::string_view source, bool commandLine, bool header, std::string_view firstLine) = 0;
    virtual bool findsDelimiter() const = 0;
    // As Scanner::Scan and Scanner::EndInput; false when the batch is to stop.
    virtual bool Scan(const char* begin, const char* end) = 0;
    virtual bool EndInput(bool lineAlways) = 0;
    // Writes the records that the consumer holds back.
    virtual void Flush() = 0;
    virtual const ScanCounts& counts() const = 0;
};

// A consumer takes StartInput(source) and Flush() besides what the scanner
// gives it.
template <class Consumer>
class ScanJob final : public LineJob {
public:
    template <class... Arguments>
    explicit ScanJob(const ScanSettings& settings, Arguments&&... arguments)
        : consumer_(std::forward<Arguments>(arguments)...), scanner_(settings, consumer_)
    {
    }

    void StartInput(std::string_view source, bool commandLine, bool header, std::string_view firstLine) override
    {
        consumer_.StartInput(source);
        scanner_.StartInput(commandLine, header, firstLine);
    }
    bool findsDelimiter() const override { return scanner_.findsDelimiter(); }
    bool Scan(const char* begin, const char* end) override { return scanner_.Scan(begin, end); }
    bool EndInput(bool lineAlways) override
    {
        const bool goOn = scanner_.EndInput(lineAlways);
        consumer_.Flush();
        return goOn;
    }
    void Flush() override { consumer_.Flush(); }
    const ScanCounts& counts() const override { return scanner_.counts(); }

private:
    Consumer consumer_;
    Scanner<Consumer> scanner_;
};

class Batch {
public:
    Batch(LineJob& job, OutputBuffer& out, FaultReport& faults, std::FILE* errors, bool header);

    // Each returns false when the batch is to stop.
    // The numbers given on the command line, as one line.
    bool RunText(std::string_view text);
    // A file by its name, or "-" for the standard input, read from in.
    bool RunFile(const std::string& path, ByteSource& in);

    // 0 when every line succeeded, 1 when any failed, 2 when an input could
    // not be read or the output not written.
    int Finish(ScanCounts* counts);

private:
    bool RunInput(ByteSource& input, std::string_view name);
    // Reads on until the block holds the line the delimiter is found in;
    // returns its size and sets that line.
    std::size_t ReadFirstLine(ByteSource& input, std::size_t size, std::string_view& line);
    void Trouble(const std::string& message);

    LineJob& job_;
    OutputBuffer& out_;
    FaultReport& faults_;
    std::FILE* errors_;
    bool header_;
    std::unique_ptr<char[]> buffer_; // a block, its sentinel and the padding
    bool trouble_ = false;
};
