#pragma once

// The command line of vemtaro-index, parsed by CLI11.

#include "combinatorics.h"
#include "field_selection.h"
#include "record_writer.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

enum class Subcommand { kCount, kRank, kUnrank, kReport, kCheck, kRandom };

struct Arguments {
    Subcommand subcommand = Subcommand::kRank;
    std::int32_t balls = 0;
    std::int32_t size = 0;       // 0: not given
    std::int32_t bonusBalls = 0; // 0: no bonus pool
    std::int32_t bonusSize = 0;
    exact::Convention convention;
    bool allConventions = false;
    bool anyOrder = false;
    Format format = Format::kPlain;
    std::vector<std::string> files; // empty: the standard input
    std::optional<FieldSelection> fields;
    std::optional<FieldSelection> bonusFields;
    std::optional<FieldSelection> keep; // fields copied into every record
    std::optional<char> delimiter;
    bool header = false;
    bool strict = false;
    std::vector<std::string> numbers; // rank: a combination on the command line
    std::optional<std::string> index; // unrank: an index on the command line
    // report
    bool newestFirst = false;        // the file's first line is the latest draw
    bool json = false;               // --format json
    std::optional<std::string> html; // the page to write
    bool open = false;               // and open it in the browser
    // check: the draws in files, the tickets as numbers or in this file
    std::optional<std::string> tickets;
    std::optional<std::int32_t> least; // the fewest main numbers matched that are counted
    // random
    std::uint64_t count = 1;
    std::optional<std::uint64_t> seed;
};

// Fills arguments from argv, or returns the exit status when there is
// nothing more to do: 0 after --help or --version, printed on out, and 2
// after a usage error, explained on errors.
std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& arguments, std::FILE* out,
                                  std::FILE* errors);
