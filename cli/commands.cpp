#include "commands.h"

#include "arguments.h"
#include "rank_lines.h"
#include "unrank_lines.h"

#include <memory>
#include <string>

namespace {

// The combinations of a pool whose size is known, or a message why there is
// no such space: its count does not fit in 128 bits.
std::optional<exact::CombinationSpace> Space(std::int32_t balls, std::int32_t size, std::FILE* errors)
{
    auto space = exact::CombinationSpace::Make(balls, size);
    if (!space)
        WriteMessage(errors, CountText(balls, static_cast<std::size_t>(size)) + " does not fit in 128 bits");
    return space;
}

// The spaces of a game whose sizes are known, and the count of both pools
// together; or nothing, and a message why.
struct Game {
    std::optional<exact::CombinationSpace> main;
    std::optional<exact::CombinationSpace> bonus;
    exact::Count count = 0;
};

std::optional<Game> MakeGame(const Arguments& arguments, std::FILE* errors)
{
    Game game;
    game.main = Space(arguments.balls, arguments.size, errors);
    if (!game.main)
        return std::nullopt;
    game.count = game.main->count();
    if (arguments.bonusBalls == 0)
        return game;
    game.bonus = Space(arguments.bonusBalls, arguments.bonusSize, errors);
    if (!game.bonus)
        return std::nullopt;
    if (game.count > exact::kCountMax / game.bonus->count()) {
        WriteMessage(errors, CountText(arguments.balls, static_cast<std::size_t>(arguments.size)) + " times "
                                 + CountText(arguments.bonusBalls, static_cast<std::size_t>(arguments.bonusSize))
                                 + " does not fit in 128 bits");
        return std::nullopt;
    }
    game.count *= game.bonus->count();
    return game;
}

int RunCount(const Arguments& arguments, const Streams& streams)
{
    const auto game = MakeGame(arguments, streams.errors);
    if (!game)
        return 1;
    OutputBuffer out(streams.out);
    out.PutCount(game->count);
    out.Put('\n');
    return out.Flush() ? 0 : 2;
}

ScanSettings Scanning(const Arguments& arguments)
{
    return ScanSettings{arguments.fields ? &*arguments.fields : nullptr,
                        arguments.bonusFields ? &*arguments.bonusFields : nullptr, arguments.delimiter,
                        arguments.subcommand == Subcommand::kRank};
}

// The words on the command line as one line, or else each input in turn.
int RunInputs(LineJob& job, OutputBuffer& out, FaultReport& faults, const Arguments& arguments,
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
    return batch.Finish(streams.counts);
}

int RunRank(const Arguments& arguments, const Streams& streams)
{
    // With the sizes given, a count beyond 128 bits is known before any line.
    if (arguments.size > 0 && !Space(arguments.balls, arguments.size, streams.errors))
        return 1;
    if (arguments.bonusSize > 0 && !Space(arguments.bonusBalls, arguments.bonusSize, streams.errors))
        return 1;

    RankSettings settings;
    settings.main = PoolRule{arguments.balls, arguments.size};
    if (arguments.bonusBalls > 0)
        settings.bonus = PoolRule{arguments.bonusBalls, arguments.bonusSize};
    settings.anyOrder = arguments.anyOrder;
    settings.convention = arguments.convention;
    settings.allConventions = arguments.allConventions;

    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kRank, arguments.allConventions);
    FaultReport faults(streams.errors, arguments.strict);
    writer.Header();
    ScanJob<RankLines> job(Scanning(arguments), settings, writer, faults);
    // A lone "-" reads the standard input, like no numbers at all.
    std::string text;
    for (const std::string& number : arguments.numbers)
        text += (text.empty() ? "" : " ") + number;
    const bool fromCommandLine = !arguments.numbers.empty() && text != "-";
    return RunInputs(job, out, faults, arguments, fromCommandLine ? &text : nullptr, streams);
}

int RunUnrank(const Arguments& arguments, const Streams& streams)
{
    const auto game = MakeGame(arguments, streams.errors);
    if (!game)
        return 1;
    OutputBuffer out(streams.out);
    RecordWriter writer(out, arguments.format, Command::kUnrank, false);
    FaultReport faults(streams.errors, arguments.strict);
    writer.Header();
    ScanJob<UnrankLines> job(Scanning(arguments), *game->main, game->bonus, game->count, arguments.convention, writer,
                             faults);
    const bool fromCommandLine = arguments.index && *arguments.index != "-";
    return RunInputs(job, out, faults, arguments, fromCommandLine ? &*arguments.index : nullptr, streams);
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
