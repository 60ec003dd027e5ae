#include "arguments.h"

#include <CLI/CLI.hpp>

#include <map>
#include <sstream>
#include <string_view>

#ifndef VEMTARO_VERSION
#error "VEMTARO_VERSION must name the version"
#endif

namespace {

// What the options bind to before they are checked together.
struct RawArguments {
    std::int32_t balls = 0;
    std::int32_t size = 0;
    std::int32_t bonusBalls = 0;
    std::int32_t bonusSize = 0;
    bool zeroBased = false;
    bool colex = false;
    bool allConventions = false;
    bool anyOrder = false;
    Format format = Format::kPlain;
    std::vector<std::string> files;
    std::string fields;
    std::string bonusFields;
    std::string delimiter;
    bool header = false;
    bool strict = false;
    std::vector<std::string> numbers;
    std::string index;
};

const auto kBallRange = CLI::Range(1, exact::kMaxBalls);

const CLI::Validator kInputFile(
    [](std::string& path) { return path == "-" ? std::string() : CLI::ExistingFile(path); },
    "FILE or -");

constexpr const char* kFooter = R"(Examples:
  vemtaro-index rank --balls 49 2 5 16 26 30 38
  vemtaro-index unrank --balls 49 --size 6 2117362
  vemtaro-index count --balls 50 --size 5 --bonus-balls 12 --bonus-size 2
  vemtaro-index rank --balls 49 --size 6 --header --fields 3-8 --file draws.csv

Exit status: 0 when every line succeeds, 1 when any fails, 2 for a usage
error or an input that cannot be read. See vemtaro-index(1).)";

void AddGameOptions(CLI::App& command, RawArguments& raw, bool sizeRequired)
{
    command.add_option("-n,--balls", raw.balls, "Numbers are drawn from 1..N")
        ->type_name("N")->required()->check(kBallRange);
    auto* size = command.add_option("-k,--size", raw.size,
                                    sizeRequired ? "Numbers in a combination"
                                                 : "Numbers in a combination (default: as many as each has)")
                     ->type_name("K")->check(kBallRange);
    if (sizeRequired)
        size->required();
    auto* bonusBalls = command.add_option("--bonus-balls", raw.bonusBalls,
                                          "A second pool: bonus numbers from 1..M, after a '+'")
                           ->type_name("M")->check(kBallRange);
    command.add_option("--bonus-size", raw.bonusSize, "Numbers from the second pool")
        ->type_name("J")->check(kBallRange)->needs(bonusBalls);
}

void AddConventionOptions(CLI::App& command, RawArguments& raw)
{
    command.add_flag("--zero-based", raw.zeroBased, "Count indexes from 0 instead of 1");
    command.add_flag("--colex", raw.colex, "Colexicographic order (by the largest number first) instead of lexicographic");
}

void AddInputOptions(CLI::App& command, RawArguments& raw, bool withBonusFields)
{
    const std::map<std::string, Format> formats{
        {"plain", Format::kPlain}, {"csv", Format::kCsv}, {"jsonl", Format::kJsonLines}};
    command.add_option("-f,--file", raw.files, "Read lines from FILE, - for the standard input (repeatable)")
        ->type_name("FILE")->check(kInputFile);
    command.add_option("--format", raw.format, "Output: plain, csv or jsonl (JSON Lines)")
        ->type_name("FORMAT")->transform(CLI::CheckedTransformer(formats, CLI::ignore_case))->default_str("plain");
    auto* fields = command.add_option("--fields", raw.fields, "The fields holding the numbers, such as 3-8 or 2,4,6")
                       ->type_name("LIST");
    if (withBonusFields)
        command.add_option("--bonus-fields", raw.bonusFields, "The fields holding the bonus numbers")
            ->type_name("LIST")->needs(fields);
    command.add_option("--delimiter", raw.delimiter,
                       "The one character between fields, or tab (default: runs of spaces, tabs, commas, semicolons)")
        ->type_name("CHAR")->needs(fields);
    command.add_flag("--header", raw.header, "Skip the first line of each file");
    command.add_flag("--strict", raw.strict, "Stop at the first bad line");
}

void Require(bool condition, const std::string& message)
{
    if (!condition)
        throw CLI::ValidationError(message);
}

std::optional<FieldSelection> Fields(const std::string& option, const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    std::string error;
    auto fields = FieldSelection::Parse(text, error);
    Require(fields.has_value(), option + ": " + error);
    return fields;
}

std::optional<char> Delimiter(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char c = text == "tab" || text == "\\t" ? '\t' : text == "space" ? ' ' : text[0];
    Require((text.size() == 1 || c == '\t' || c == ' ') && !(c >= '0' && c <= '9') && c != '+' && c != '\n',
            "--delimiter: one character other than a digit, '+' or a line break, or tab or space, not \"" + text + "\"");
    return c;
}

// The checks that span several options, and the parsed values.
Arguments Complete(Subcommand subcommand, const RawArguments& raw)
{
    Require(raw.size <= raw.balls, "--size " + std::to_string(raw.size) + " is more than --balls "
                                       + std::to_string(raw.balls));
    Require(raw.bonusSize <= raw.bonusBalls, "--bonus-size " + std::to_string(raw.bonusSize)
                                                 + " is more than --bonus-balls " + std::to_string(raw.bonusBalls));
    Require(subcommand == Subcommand::kRank || raw.bonusBalls == 0 || raw.bonusSize > 0,
            "--bonus-balls needs --bonus-size here");
    Arguments arguments;
    arguments.subcommand = subcommand;
    arguments.balls = raw.balls;
    arguments.size = raw.size;
    arguments.bonusBalls = raw.bonusBalls;
    arguments.bonusSize = raw.bonusSize;
    arguments.convention = {raw.colex ? exact::Order::kColexicographic : exact::Order::kLexicographic, raw.zeroBased};
    arguments.allConventions = raw.allConventions;
    arguments.anyOrder = raw.anyOrder;
    arguments.format = raw.format;
    arguments.files = raw.files;
    arguments.fields = Fields("--fields", raw.fields);
    arguments.bonusFields = Fields("--bonus-fields", raw.bonusFields);
    Require(!arguments.bonusFields || raw.bonusBalls > 0, "--bonus-fields needs --bonus-balls");
    Require(!arguments.bonusFields || !arguments.fields->Overlaps(*arguments.bonusFields),
            "--fields and --bonus-fields share a field");
    arguments.delimiter = Delimiter(raw.delimiter);
    arguments.header = raw.header;
    arguments.strict = raw.strict;
    arguments.numbers = raw.numbers;
    if (!raw.index.empty())
        arguments.index = raw.index;
    return arguments;
}

void Print(std::FILE* stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& arguments, std::FILE* out,
                                  std::FILE* errors)
{
    CLI::App app{"Exact indexes of lottery combinations, and the combinations at given indexes.", "vemtaro-index"};
    app.set_version_flag("--version", "vemtaro-index " VEMTARO_VERSION);
    app.require_subcommand(1);
    app.footer(kFooter);

    RawArguments raw;
    auto* count = app.add_subcommand("count", "Print the number of combinations, C(N, K)");
    AddGameOptions(*count, raw, true);

    auto* rank = app.add_subcommand("rank", "Print the index of each combination, from the command line or lines of input");
    AddGameOptions(*rank, raw, false);
    AddConventionOptions(*rank, raw);
    auto* all = rank->add_flag("--all-conventions", raw.allConventions,
                               "Print the index in all four conventions, named: lex1 lex0 colex1 colex0");
    all->excludes("--zero-based")->excludes("--colex");
    rank->add_flag("--any-order", raw.anyOrder, "Take the numbers in any order, such as the order drawn");
    AddInputOptions(*rank, raw, true);
    rank->add_option("numbers", raw.numbers, "One combination, such as 2 5 16 26 30 38, or 32 33 35 40 51 + 1")
        ->type_name("NUMBER")->excludes("--file");

    auto* unrank = app.add_subcommand("unrank", "Print the combination at each index, from the command line or lines of input");
    AddGameOptions(*unrank, raw, true);
    AddConventionOptions(*unrank, raw);
    AddInputOptions(*unrank, raw, false);
    unrank->add_option("index", raw.index, "One index")->type_name("INDEX")->excludes("--file");

    std::ostringstream helpText, errorText;
    try {
        app.parse(argc, argv);
        const Subcommand subcommand = count->parsed() ? Subcommand::kCount
                                      : rank->parsed() ? Subcommand::kRank
                                                       : Subcommand::kUnrank;
        arguments = Complete(subcommand, raw);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error, helpText, errorText);
        Print(out, helpText.str());
        Print(errors, errorText.str());
        return status == 0 ? 0 : 2;
    }
}
