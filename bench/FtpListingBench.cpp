// Reading a remote folder's listing of 20,000 to 200,000 entries, a third of
// them folders: parsing the machine listing and putting folders first must
// stay linear in the number of entries.
#include "communication/FtpListing.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace fairlog;

namespace {

std::string machineListing(int entries)
{
    std::string text;
    for (int i = 0; i < entries; ++i)
        text += (i % 3 == 0 ? "type=dir;perm=el; folder " : "type=file;size=1200; page ") +
                std::to_string(i) + ".htm\r\n";
    return text;
}

void BM_FtpListing(benchmark::State& state)
{
    const std::string text = machineListing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto lines = listingLines(parseMlsd(text));
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FtpListing)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
