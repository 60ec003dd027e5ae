#include "commands.h"

#include "arguments.h"
#include "batch.h"
#include "rank_lines.h"
#include "unrank_lines.h"
#include "decimal.h"

#include <memory>
#include <string>

namespace {

std::string Binomial(std::int32_t balls, std::int32_t size)
{
    return "C(" + std::to_string(balls) + ", " + std::to_string(size) + ")";
}

// The combinations of a pool whose size is known, or a message why there is
// no such space: its count does not fit in 128 bits.
std::optional<exact::CombinationSpace> Space(std::int32_t balls, std::int32_t size, std::FILE* errors)
{
    auto space = exact::CombinationSpace::Make(balls, size);
    if (!space)
        WriteMessage(errors, Binomial(balls, size) + " does not fit in 128 bits");
    return space;
}

int RunCount(const Arguments& arguments, const Streams& streams)
{
    const auto main = Space(arguments.balls, arguments.size, streams.errors);
    if (!main)
        return 1;
    exact::Count count = main->count();
    if (arguments.bonusBalls > 0) {
        const auto bonus = Space(arguments.bonusBalls, arguments.bonusSize, streams.errors);
        if (!bonus)
            return 1;
        if (count > exact::kCountMax / bonus->count()) {
            WriteMessage(streams.errors, Binomial(arguments.balls, arguments.size) + " times "
                                             + Binomial(arguments.bonusBalls, arguments.bonusSize)
                                             + " does not fit in 128 bits");
            return 1;
        }
        count *= bonus->count();
    }
    OutputBuffer out(streams.out);
    out.PutCount(count);
    out.Put('\n');
    return out.Flush() ? 0 : 2;
}

TokenizerSettings Tokens(const Arguments& arguments)
{
    return TokenizerSettings{arguments.fields ? &*arguments.fields : nullptr,
                             arguments.bonusFields ? &*arguments.bonusFields : nullptr, arguments.delimiter,
                             arguments.subcommand == Subcommand::kRank};
}

// The numbers on the command line as one line, or else each input in turn.
int RunInputs(LineProcessor& processor, OutputBuffer& out, const Arguments& arguments, const std::string* text,
              const Streams& streams)
{
    Batch batch(processor, out, streams.errors, BatchOptions{arguments.header, arguments.strict});
    if (text) {
        batch.RunText(*text);
    } else {
        const std::vector<std::string> standardInput{"-"};
        for (const std::string& file : arguments.files.empty() ? standardInput : arguments.files)
            if (!batch.RunFile(file, streams.in))
                break;
    }
    return batch.Finish();
}

int RunRank(const Arguments& arguments, const Streams& streams)
{
    // With the sizes given, a count beyond 128 bits is known before any line.
    if (arguments.size > 0 && !Space(arguments.balls, arguments.size, streams.errors))
        return 1;
    if (arguments.bonusSize > 0 && !Space(arguments.bonusBalls, arguments.bonusSize, streams.errors))
        return 1;

    RankSettings settings;
    settings.rules.main = PoolRule{arguments.balls, arguments.size};
    if (arguments.bonusBalls > 0)
        settings.rules.bonus = PoolRule{arguments.bonusBalls, arguments.bonusSize};
    settings.rules.anyOrder = arguments.anyOrder;
    settings.tokens = Tokens(arguments);
    settings.convention = arguments.convention;
    settings.allConventions = arguments.allConventions;
    settings.plainOutput = arguments.format == Format::kPlain;

    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kRank, arguments.allConventions);
    writer.Header();
    RankLines processor(settings, writer);
    // A lone "-" reads the standard input, like no numbers at all.
    std::string text;
    for (const std::string& number : arguments.numbers)
        text += (text.empty() ? "" : " ") + number;
    const bool fromCommandLine = !arguments.numbers.empty() && text != "-";
    return RunInputs(processor, out, arguments, fromCommandLine ? &text : nullptr, streams);
}

int RunUnrank(const Arguments& arguments, const Streams& streams)
{
    const auto main = Space(arguments.balls, arguments.size, streams.errors);
    if (!main)
        return 1;
    std::optional<exact::CombinationSpace> bonus;
    if (arguments.bonusBalls > 0) {
        bonus = Space(arguments.bonusBalls, arguments.bonusSize, streams.errors);
        if (!bonus)
            return 1;
    }
    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kUnrank, false);
    std::string error;
    const auto processor = UnrankLines::Make(*main, bonus, arguments.convention, Tokens(arguments),
                                             arguments.format == Format::kPlain, writer, error);
    if (!processor) {
        WriteMessage(streams.errors, error);
        return 1;
    }
    writer.Header();
    const bool fromCommandLine = arguments.index && *arguments.index != "-";
    return RunInputs(*processor, out, arguments, fromCommandLine ? &*arguments.index : nullptr, streams);
}

} // namespace

int RunVemtaroIndex(int argc, const char* const* argv, const Streams& streams)
{
    Arguments arguments;
    if (const auto status = ParseArguments(argc, argv, arguments, streams.out, streams.errors))
        return *status;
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
