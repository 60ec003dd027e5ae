#include "reading.h"

#include "arguments.h"
#include "commands.h"

#include <vector>

ScanSettings ScanningFor(const Arguments& arguments)
{
    return ScanSettings{arguments.fields ? &*arguments.fields : nullptr,
                        arguments.bonusFields ? &*arguments.bonusFields : nullptr, arguments.delimiter,
                        arguments.subcommand != Subcommand::kUnrank, arguments.keep ? &*arguments.keep : nullptr};
}

RankSettings RankingFor(const Arguments& arguments)
{
    RankSettings settings;
    settings.main = PoolRule{arguments.balls, arguments.size};
    if (arguments.bonusBalls > 0)
        settings.bonus = PoolRule{arguments.bonusBalls, arguments.bonusSize};
    settings.anyOrder = arguments.anyOrder;
    settings.bonusLast = arguments.bonusLast;
    settings.convention = arguments.convention;
    settings.allConventions = arguments.allConventions;
    return settings;
}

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

bool PoolsFit(const Arguments& arguments, std::FILE* errors)
{
    // Colexicographic indexes need only the numbers of each line to fit.
    if (arguments.convention.order == exact::Order::kColexicographic && !arguments.allConventions)
        return true;
    return (arguments.size == 0 || CountOf(arguments.balls, arguments.size, errors))
           && (arguments.bonusSize == 0 || CountOf(arguments.bonusBalls, arguments.bonusSize, errors));
}

int RunInputs(LineJob& job, OutputBuffer& out, FaultReport& faults, const Arguments& arguments,
              const std::string* text, const Streams& streams, RecordWriter* writer)
{
    Batch batch(job, out, faults, streams.errors, arguments.header, arguments.encoding);
    if (text) {
        batch.RunText(*text);
    } else {
        const std::vector<std::string> standardInput{"-"};
        for (const std::string& file : arguments.files.empty() ? standardInput : arguments.files)
            if (!batch.RunFile(file, streams.in))
                break;
    }
    if (writer)
        writer->Finish();
    return batch.Finish(streams.counts);
}

const std::string* CommandLineNumbers(const Arguments& arguments, std::string& text)
{
    text.clear();
    for (const std::string& number : arguments.numbers)
        text += (text.empty() ? "" : " ") + number;
    return !arguments.numbers.empty() && text != "-" ? &text : nullptr;
}

const std::string* CommandLineIndexes(const Arguments& arguments, std::string& text)
{
    // The words cannot hold a NUL, which ends a line of the command line.
    text.clear();
    for (const std::string& index : arguments.indexes)
        text += (text.empty() ? "" : std::string(1, kCommandLineSentinel)) + index;
    return !arguments.indexes.empty() && text != "-" ? &text : nullptr;
}
