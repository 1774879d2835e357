// Controls at the sizes real panels carry: filling, streaming and redrawing lists,
// scroll views, wheels, combo boxes and keyboards at 100, 1,000 and 10,000 children,
// and (bench_controls_text.cpp) typing, moving the cursor and laying out text at
// 100 to 100,000 characters. A cost that follows what changes grows tenfold per
// tenfold; the table at the end gives the growth of every series.
#include "platform/host/HostKernel.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    HostHeap_Start(256u * 1024u * 1024u);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
