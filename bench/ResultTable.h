#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "BenchStage.h"

// One measured stage: medians over warm batches, in nanoseconds per frame.
struct BenchRow {
    StageSetup setup;
    BOOL renderResult;
    int putPixelsCalls;
    int pixelsWritten;
    double renderNs;
    double floorNs;
    double physicalNs;
};

void PrintTable(const std::vector<BenchRow>& rows, std::FILE* out);

// The two goals: render within 1.25 x the floor everywhere, and a stored size of 2147483647
// within 2 x a size equal to the frame's width.
void PrintGoals(const std::vector<BenchRow>& rows, std::FILE* out);

bool WriteCsv(const std::vector<BenchRow>& rows, const std::string& path);
