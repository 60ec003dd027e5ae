#include "commands.h"

#include "arguments.h"
#include "rank_lines.h"
#include "unrank_lines.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// C(balls, size), or a message that it does not fit in 128 bits.
std::optional<exact::Count> CountOf(std::int32_t balls, std::int32_t size, std::FILE* errors)
{
    const auto count = exact::CheckedBinomial(static_cast<std::uint64_t>(balls), static_cast<std::uint64_t>(size));
    if (!count)
        WriteMessage(errors, CountText(balls, static_cast<std::size_t>(size)) + " does not fit in 128 bits");
    return count;
}

// The count of the game's combinations, both pools together, or a message
// why it does not fit in 128 bits.
std::optional<exact::Count> GameCount(const Arguments& arguments, std::FILE* errors)
{
    const auto main = CountOf(arguments.balls, arguments.size, errors);
    if (!main || arguments.bonusBalls == 0)
        return main;
    const auto bonus = CountOf(arguments.bonusBalls, arguments.bonusSize, errors);
    if (!bonus)
        return std::nullopt;
    if (*main > exact::kCountMax / *bonus) {
        WriteMessage(errors, CountText(arguments.balls, static_cast<std::size_t>(arguments.size)) + " times "
                                 + CountText(arguments.bonusBalls, static_cast<std::size_t>(arguments.bonusSize))
                                 + " does not fit in 128 bits");
        return std::nullopt;
    }
    return *main * *bonus;
}

int RunCount(const Arguments& arguments, const Streams& streams)
{
    const auto count = GameCount(arguments, streams.errors);
    if (!count)
        return 1;
    OutputBuffer out(streams.out);
    out.PutCount(*count);
    out.Put('\n');
    return FlushOutput(out, streams.errors) ? 0 : 2;
}

ScanSettings Scanning(const Arguments& arguments)
{
    return ScanSettings{arguments.fields ? &*arguments.fields : nullptr,
                        arguments.bonusFields ? &*arguments.bonusFields : nullptr, arguments.delimiter,
                        arguments.subcommand == Subcommand::kRank, arguments.keep ? &*arguments.keep : nullptr};
}

// The numbers of the fields copied into every record, ascending; none
// without --keep.
std::vector<std::size_t> KeptFields(const Arguments& arguments)
{
    return arguments.keep ? arguments.keep->Fields() : std::vector<std::size_t>();
}

// The words on the command line as one line, or else each input in turn.
int RunInputs(LineJob& job, RecordWriter& writer, OutputBuffer& out, FaultReport& faults, const Arguments& arguments,
              const std::string* text, const Streams& streams)
{
    Batch batch(job, out, faults, streams.errors, arguments.header);
    if (text) {
        batch.RunText(*text);
    } else {
        const std::vector<std::string> standardInput{"-"};
        for (const std::string& file : arguments.files.empty() ? standardInput : arguments.files)
            if (!batch.RunFile(file, streams.in))
                break;
    }
    writer.Finish();
    return batch.Finish(streams.counts);
}

int RunRank(const Arguments& arguments, const Streams& streams)
{
    // With the sizes given, a count beyond 128 bits is known before any line.
    if (arguments.size > 0 && !CountOf(arguments.balls, arguments.size, streams.errors))
        return 1;
    if (arguments.bonusSize > 0 && !CountOf(arguments.bonusBalls, arguments.bonusSize, streams.errors))
        return 1;

    RankSettings settings;
    settings.main = PoolRule{arguments.balls, arguments.size};
    if (arguments.bonusBalls > 0)
        settings.bonus = PoolRule{arguments.bonusBalls, arguments.bonusSize};
    settings.anyOrder = arguments.anyOrder;
    settings.convention = arguments.convention;
    settings.allConventions = arguments.allConventions;
    settings.bareRecords = arguments.format == Format::kPlain;

    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kRank, arguments.allConventions, KeptFields(arguments));
    FaultReport faults(streams.errors, arguments.strict);
    ScanJob<RankLines> job(Scanning(arguments), settings, writer, faults);
    // A lone "-" reads the standard input, like no numbers at all.
    std::string text;
    for (const std::string& number : arguments.numbers)
        text += (text.empty() ? "" : " ") + number;
    const bool fromCommandLine = !arguments.numbers.empty() && text != "-";
    return RunInputs(job, writer, out, faults, arguments, fromCommandLine ? &text : nullptr, streams);
}

int RunUnrank(const Arguments& arguments, const Streams& streams)
{
    const auto count = GameCount(arguments, streams.errors);
    if (!count)
        return 1;
    // Within 1..kMaxBalls and 128 bits, as the arguments and the count are.
    auto main = exact::CombinationSpace::Make(arguments.balls, arguments.size);
    std::optional<exact::CombinationSpace> bonus;
    if (arguments.bonusBalls > 0)
        bonus = exact::CombinationSpace::Make(arguments.bonusBalls, arguments.bonusSize);
    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kUnrank, false, KeptFields(arguments));
    FaultReport faults(streams.errors, arguments.strict);
    ScanJob<UnrankLines> job(Scanning(arguments), std::move(*main), std::move(bonus), *count, arguments.convention,
                             writer, faults);
    const bool fromCommandLine = arguments.index && *arguments.index != "-";
    return RunInputs(job, writer, out, faults, arguments, fromCommandLine ? &*arguments.index : nullptr, streams);
}

} // namespace

int RunVemtaroIndex(int argc, const char* const* argv, const Streams& streams)
{
    Arguments arguments;
    if (const auto status = ParseArguments(argc, argv, arguments, streams.out, streams.errors))
        return *status;
    return RunCommand(arguments, streams);
}

int RunCommand(const Arguments& arguments, const Streams& streams)
{
    switch (arguments.subcommand) {
    case Subcommand::kCount:
        return RunCount(arguments, streams);
    case Subcommand::kRank:
        return RunRank(arguments, streams);
    case Subcommand::kUnrank:
        return RunUnrank(arguments, streams);
    }
    return 2;
}
