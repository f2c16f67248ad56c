/*
 * Turns the measured rows into a Markdown table, a verdict on the two goals and a CSV file. The
 * table and the goals share the text helpers, while the CSV writes raw numbers that a program can
 * read back. Nothing here changes the rows, and the ratios are worked out anew from the medians
 * wherever they are needed.
 */
#include "ResultTable.h"

#include <climits>

namespace {

// Both limits are inclusive: 1250 ns against a floor of 1000 ns still counts as within.
constexpr double FLOOR_GOAL = 1.25;
constexpr double HUGE_SIZE_GOAL = 2.0;

std::string SizeText(const StageSetup& setup) {
    // Tested before the width, so the largest size is shown as a plain number. On a 640 wide
    // frame, size 640 reads "640 (width)" and size 100 reads "100".
    if (setup.size == INT_MAX) {
        return "2147483647";
    }
    return setup.size == setup.width ? std::to_string(setup.size) + " (width)"
                                     : std::to_string(setup.size);
}

std::string FrameText(const StageSetup& setup) {
    return std::to_string(setup.width) + "x" + std::to_string(setup.height);
}

// Everything but the size must match, so that only the size differs between the two rows compared.
// The result points into rows and holds only while that vector is unchanged; it is null when no
// row fits.
const BenchRow* Find(const std::vector<BenchRow>& rows, const StageSetup& like, int size) {
    for (const BenchRow& row : rows) {
        if (row.setup.width == like.width && row.setup.height == like.height &&
            row.setup.placement == like.placement && row.setup.nodes == like.nodes &&
            row.setup.size == size) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

void PrintTable(const std::vector<BenchRow>& rows, std::FILE* out) {
    std::fprintf(out, "| frame | size | node | nodes in scene | PutPixels calls | render ns | "
                      "floor ns | physical ns | render / floor | render / physical |\n");
    std::fprintf(out, "|---|---|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const BenchRow& row : rows) {
        std::fprintf(out, "| %s | %s | %s | %d | %d | %.0f | %.0f | %.1f | %.2f | %.0f |\n",
                     FrameText(row.setup).c_str(), SizeText(row.setup).c_str(),
                     PlacementName(row.setup.placement), row.setup.nodes, row.putPixelsCalls,
                     row.renderNs, row.floorNs, row.physicalNs, row.renderNs / row.floorNs,
                     row.renderNs / row.physicalNs);
    }
}

void PrintGoals(const std::vector<BenchRow>& rows, std::FILE* out) {
    int within = 0;
    const BenchRow* worst = nullptr;
    for (const BenchRow& row : rows) {
        const double ratio = row.renderNs / row.floorNs;
        within += ratio <= FLOOR_GOAL ? 1 : 0;
        // Strictly greater, so the first of several equal ratios is the one reported.
        if (worst == nullptr || ratio > worst->renderNs / worst->floorNs) {
            worst = &row;
        }
    }
    // With no rows, 0 equals 0 and the goal reads as met; worst is then null and the part about
    // the highest ratio is left out.
    const bool floorMet = within == static_cast<int>(rows.size());
    std::fprintf(out, "\nrender within %.2f x the floor: %d of %zu rows (%s)", FLOOR_GOAL, within,
                 rows.size(), floorMet ? "met" : "NOT met");
    if (worst != nullptr) {
        std::fprintf(out, "; highest ratio %.2f at %s, size %s, %s, %d nodes",
                     worst->renderNs / worst->floorNs, FrameText(worst->setup).c_str(),
                     SizeText(worst->setup).c_str(), PlacementName(worst->setup.placement),
                     worst->setup.nodes);
    }
    std::fprintf(out, "\n");

    for (const BenchRow& row : rows) {
        if (row.setup.size != INT_MAX) {
            continue;
        }
        const BenchRow* widthRow = Find(rows, row.setup, row.setup.width);
        // Stages with 100 or 10000 nodes were measured without a width-sized marker, so they have
        // no partner and print no line.
        if (widthRow == nullptr) {
            continue;
        }
        // The rules can ask the huge size for more writes than the width-sized marker, when
        // the node is near an edge or off the frame; the cost per call shows what is left.
        const double ratio = row.renderNs / widthRow->renderNs;
        // Example: 6000 ns over 300 calls is 20 ns each, and 4000 ns over 100 calls is 40 ns each.
        // The total ratio is 1.5 but the ratio per call is 0.5, so the extra time comes from more
        // writes and not from dearer ones.
        const double perCall =
            (row.renderNs / row.putPixelsCalls) / (widthRow->renderNs / widthRow->putPixelsCalls);
        std::fprintf(out,
                     "size 2147483647 against size %d, %s, %s, %d nodes: %.0f ns / %.0f ns = "
                     "%.2f (%s); PutPixels calls %d / %d; per call %.2f\n",
                     row.setup.width, FrameText(row.setup).c_str(),
                     PlacementName(row.setup.placement), row.setup.nodes, row.renderNs,
                     widthRow->renderNs, ratio,
                     ratio <= HUGE_SIZE_GOAL ? "within 2 x" : "NOT within 2 x", row.putPixelsCalls,
                     widthRow->putPixelsCalls, perCall);
    }
}

bool WriteCsv(const std::vector<BenchRow>& rows, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "width,height,size,placement,nodes,render_result,putpixels_calls,"
                       "pixels_written,render_ns,floor_ns,physical_ns,render_over_floor,"
                       "render_over_physical\n");
    for (const BenchRow& row : rows) {
        // The order of values must match the header line above, and the size is written as a bare
        // number without the "(width)" note.
        std::fprintf(file, "%d,%d,%d,%s,%d,%d,%d,%d,%.1f,%.1f,%.2f,%.3f,%.1f\n", row.setup.width,
                     row.setup.height, row.setup.size, PlacementName(row.setup.placement),
                     row.setup.nodes, row.renderResult, row.putPixelsCalls, row.pixelsWritten,
                     row.renderNs, row.floorNs, row.physicalNs, row.renderNs / row.floorNs,
                     row.renderNs / row.physicalNs);
    }
    // Buffered text may be written only on closing, so the result of fclose decides whether the
    // file counts as written.
    return std::fclose(file) == 0;
}
