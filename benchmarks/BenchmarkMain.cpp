/*
 * Runs every registered benchmark through FloorRatioReporter, after refusing unknown command-line
 * arguments with exit code 1.
 */
#include "benchmarks/FloorRatioReporter.h"

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
