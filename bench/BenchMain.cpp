/*
 * Times one filter render on a list of stages against two lower bounds, then runs the host program
 * at scale, and reports both as tables and CSV. Each setup becomes one BenchStage, is checked and
 * goes through Measure, which turns batches of calls into medians. Progress and errors go to
 * stderr, so stdout carries only the tables. A failed stage, run or file ends the bench with exit
 * code 1; a missed goal is only printed.
 */
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchStage.h"
#include "HostProgramRuns.h"
#include "StageFloor.h"
#include "MedianTimer.h"
#include "ResultTable.h"
#include "program/ProgramFolder.h"
#include "standin/PluginCatalog.h"

namespace {

// An odd count gives Median one middle value, the 21st of 41 sorted batches, so nothing is
// averaged.
constexpr int BATCHES = 41;
// CallsPerBatch doubles its count, so a batch of short calls lasts between about 0.3 and 0.6 ms.
constexpr double BATCH_NANOSECONDS = 300000.0;
// These calls come before the batch sizes are chosen, so that cold first calls do not make the
// counts too small.
constexpr int WARM_UP_CALLS = 200;

// Render, floor and physical limit measured in alternating batches, so that a slow moment of
// the machine falls on all three alike.
BenchRow Measure(BenchStage& stage) {
    // Worked out once, outside the timing, so that the physical batches hold nothing but the
    // stores.
    const std::vector<std::size_t> offsets = WrittenOffsets(stage);
    // Writing each result to a volatile keeps the compiler from dropping calls whose value nobody
    // else reads.
    volatile int sink = 0;
    auto render = [&] { sink = sink + stage.Render(); };
    auto floor = [&] { sink = sink + HostFloor(stage); };
    auto physical = [&] { PhysicalLimit(stage, offsets); };
    for (int i = 0; i < WARM_UP_CALLS; ++i) {
        render();
        floor();
        physical();
    }
    // Each kind of work gets its own count: at 1000 ns a call, 256 calls fall short of 300000 ns,
    // so 512 are used.
    const int renderCalls = CallsPerBatch(render, BATCH_NANOSECONDS);
    const int floorCalls = CallsPerBatch(floor, BATCH_NANOSECONDS);
    const int physicalCalls = CallsPerBatch(physical, BATCH_NANOSECONDS);
    std::vector<double> renderTimes;
    std::vector<double> floorTimes;
    std::vector<double> physicalTimes;
    for (int batch = 0; batch < BATCHES; ++batch) {
        renderTimes.push_back(BatchNanoseconds(render, renderCalls));
        floorTimes.push_back(BatchNanoseconds(floor, floorCalls));
        physicalTimes.push_back(BatchNanoseconds(physical, physicalCalls));
    }
    // The values follow the order of BenchRow's fields; two swapped medians would still compile.
    return {stage.setup,
            stage.renderResult,
            static_cast<int>(stage.calls.size()),
            static_cast<int>(offsets.size()),
            Median(renderTimes),
            Median(floorTimes),
            Median(physicalTimes)};
}

std::vector<StageSetup> Stages() {
    std::vector<StageSetup> stages;
    const int frames[][2] = {{640, 480}, {3840, 2160}};
    const Placement placements[] = {Placement::Inside, Placement::NearEdge, Placement::OffFrame};
    for (const auto& frame : frames) {
        // PrintGoals compares the INT_MAX row with the row whose size is the frame's width, so
        // both must stay in this list.
        const int sizes[] = {1, 20, 100, frame[0], INT_MAX};
        for (int size : sizes) {
            for (Placement placement : placements) {
                stages.push_back({frame[0], frame[1], size, placement, 1});
            }
        }
    }
    // How the host's look-up by name scales with the scene.
    for (const auto& frame : frames) {
        // These add 8 stages to the 30 above. They have no width-sized partner, so PrintGoals
        // leaves them out of its size comparison.
        for (int nodes : {100, 10000}) {
            stages.push_back({frame[0], frame[1], 20, Placement::Inside, nodes});
            stages.push_back({frame[0], frame[1], INT_MAX, Placement::Inside, nodes});
        }
    }
    return stages;
}

} // namespace

// tarnel_bench [CSV file]: loads TRNL.FLT from the program's folder as the host does, runs
// every stage, prints the table and writes it as CSV.
int main(int argc, char** argv) {
    PluginCatalog catalog;
    std::string problem;
    if (!catalog.LoadModule("TRNL.FLT", problem)) {
        std::fprintf(stderr, "bench: %s\n", problem.c_str());
        return 1;
    }
    const PluginDescriptor descriptor = catalog.FindClass("Tarnel").descriptor;
    if (!descriptor) {
        std::fprintf(stderr, "bench: TRNL.FLT has no class named Tarnel\n");
        return 1;
    }

    std::vector<BenchRow> rows;
    const std::vector<StageSetup> stages = Stages();
    std::fprintf(stderr, "bench: measuring %zu stages\n", stages.size());
    for (const StageSetup& setup : stages) {
        // The stage lives for one pass of the loop, so its scene is unregistered before the next
        // stage registers its own.
        BenchStage stage(setup, descriptor);
        if (!stage.Ready()) {
            std::fprintf(stderr, "bench: the filter refused the stage's block\n");
            return 1;
        }
        // A render that placed nothing would time a different path than the table names.
        if (stage.renderResult != TRUE) {
            std::fprintf(stderr, "bench: the render placed no marker on the %dx%d frame\n",
                         setup.width, setup.height);
            return 1;
        }
        rows.push_back(Measure(stage));
    }
    PrintTable(rows, stdout);
    PrintGoals(rows, stdout);
    if (argc > 1) {
        if (!WriteCsv(rows, argv[1])) {
            std::fprintf(stderr, "bench: cannot write %s\n", argv[1]);
            return 1;
        }
    }

    // The program's runs work in the CSV's folder, or in the current one without a CSV.
    const std::string csv = argc > 1 ? argv[1] : "bench.csv";
    // Either separator counts: "out\a.csv" gives the folder "out", and a bare "a.csv" gives ".".
    const std::size_t slash = csv.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : csv.substr(0, slash);
    std::fprintf(stderr, "bench: running the host program at scale (a few minutes)\n");
    const std::vector<HostProgramRow> runs = RunHostProgram(ProgramFolder(), folder + "\\host");
    PrintHostProgramTable(runs, stdout);
    if (!WriteHostProgramCsv(runs, folder + "\\host-program.csv")) {
        std::fprintf(stderr, "bench: cannot write %s\\host-program.csv\n", folder.c_str());
        return 1;
    }
    // Checked after the table and the CSV are written, so that a failed run still shows up in
    // both.
    for (const HostProgramRow& run : runs) {
        if (run.exitCode != 0) {
            std::fprintf(stderr, "bench: %s ended with exit code %d\n", run.what.c_str(),
                         run.exitCode);
            return 1;
        }
    }
    return 0;
}
