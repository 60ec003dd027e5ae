#include "draw_reader.h"

#include "arguments.h"
#include "commands.h"
#include "reading.h"

int ReadDraws(const Arguments& arguments, const Streams& streams, DrawSink& sink)
{
    if (!PoolsFit(arguments, streams.errors))
        return 1;
    RankSettings ranking = RankingFor(arguments);
    // The combination itself is wanted, never the bare index.
    ranking.bareRecords = false;
    ranking.allConventions = false;
    OutputBuffer out(streams.out);
    FaultReport faults(streams.errors, arguments.strict);
    DrawOutput output(sink);
    ScanJob<RankLines<DrawOutput>> job(ScanningFor(arguments), ranking, output, faults);
    std::string text;
    return RunInputs(job, out, faults, arguments, CommandLineNumbers(arguments, text), streams, nullptr);
}
