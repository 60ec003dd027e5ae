#pragma once

// What every command that reads lines shares: how the arguments set up the
// scanner and the checks of a combination, and the run over each input.

#include "batch.h"
#include "rank_lines.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

struct Arguments;
struct Streams;

// The scanner's settings: the fields, the delimiter, the kept fields.
ScanSettings ScanningFor(const Arguments& arguments);
// The checks of a combination: the pools, their sizes, the order, the
// convention. Records are bare in plain text.
RankSettings RankingFor(const Arguments& arguments);
// C(balls, size), or a message on errors that it does not fit in 128 bits.
std::optional<exact::Count> CountOf(std::int32_t balls, std::int32_t size, std::FILE* errors);
// The count of the game's combinations, both pools together, or a message
// why it does not fit in 128 bits.
std::optional<exact::Count> GameCount(const Arguments& arguments, std::FILE* errors);
// With the sizes given, whether each pool's count fits in 128 bits, or a
// message on errors that it does not, before any line is read.
bool PoolsFit(const Arguments& arguments, std::FILE* errors);
// The words on the command line as one line (text), or else each input of
// the arguments in turn, then the writer's last records, if it has one; the
// exit status.
int RunInputs(LineJob& job, OutputBuffer& out, FaultReport& faults, const Arguments& arguments,
              const std::string* text, const Streams& streams, RecordWriter* writer);
// The combination given as words on the command line, or null when the
// lines come from the inputs: a lone "-" reads the standard input.
const std::string* CommandLineNumbers(const Arguments& arguments, std::string& text);
// The indexes given as words, each a line, or null as above.
const std::string* CommandLineIndexes(const Arguments& arguments, std::string& text);
