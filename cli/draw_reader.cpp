#include "draw_reader.h"

#include "arguments.h"
#include "commands.h"
#include "reading.h"

int ReadDraws(const Arguments& arguments, const Streams& streams, DrawSink& sink)
{
    if (!PoolsFit(arguments, streams.errors))
        return 1;
    RankSettings ranking = RankingFor(arguments);
    ranking.allConventions = false;
    OutputBuffer out(streams.out);
    FaultReport faults(streams.errors, arguments.strict);
    DrawOutput output(sink);
    ScanJob<RankLines<DrawOutput>> job(ScanningFor(arguments), ranking, output, faults);
    std::string text;
    return RunInputs(job, out, faults, arguments, CommandLineNumbers(arguments, text), streams, nullptr);
}
