#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints Google Benchmark's usual table, then, per oversampling factor, the plug-in's block against
// the sum of its floors and against the real time that the block stands for (512 samples at 48 kHz).
class FloorRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    double microseconds (const std::string& name, int argument) const;

    std::map<std::string, double> microsecondsByName;
};
