/*
 * Runs the host program as a child process on generated scenes and rates its time and peak memory
 * against goals. For each run a scene file is written, RunChild starts the program and samples it,
 * and the rendered frames are deleted. The first run renders one tiny frame, and its peak is
 * subtracted from the later ones to show what the scene itself costs. The printed table adds a
 * verdict, while the CSV holds the plain numbers and goals.
 */
#include "HostProgramRuns.h"

#include <windows.h>

#include <psapi.h>

#include <nlohmann/json.hpp>

#include "program/ContactSheet.h"
#include "program/DefaultScene.h"
#include "standin/WideText.h"

namespace {

// This is also the wait's time limit, so the end of the process is noticed at once and not at the
// next sample.
constexpr DWORD SAMPLE_MILLISECONDS = 10;
// At 8 bytes a pixel, one frame of this side takes 512 MB.
constexpr int LARGEST_SIDE = 8192;
constexpr int KEY_COUNT = 1000000;
constexpr double KEYS_GOAL_SECONDS = 5.0;

struct ChildRun {
    // Stays -1 when the process cannot be started, so that such a run counts as failed.
    int exitCode = -1;
    double seconds = 0;
    SIZE_T peakWorkingSet = 0;
};

// The peak working set is the kernel's high-water mark, so each sample holds every peak
// before it; sampled until the process ends, the last one misses only its final moments.
ChildRun RunChild(const std::string& program, const std::string& arguments) {
    // The quotes keep a path with spaces as one argument. The string is not const because
    // CreateProcessW may write into its command line buffer.
    std::wstring line = WideFromUtf8("\"" + program + "\" " + arguments);
    // The handle must be inheritable, or the child could not use it as its output.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul =
        CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // The child's output is discarded so that it does not mix with the bench's tables on stdout;
    // its errors still reach the console.
    startup.hStdOutput = nul;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    ChildRun run;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (CreateProcessW(WideFromUtf8(program).c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, nullptr, &startup, &process)) {
        // Sampling comes before waiting, so even a very short run is sampled at least once.
        for (;;) {
            PROCESS_MEMORY_COUNTERS counters = {};
            counters.cb = sizeof counters;
            if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters) &&
                counters.PeakWorkingSetSize > run.peakWorkingSet) {
                run.peakWorkingSet = counters.PeakWorkingSetSize;
            }
            // Anything but a timeout ends the loop, a failed wait included.
            if (WaitForSingleObject(process.hProcess, SAMPLE_MILLISECONDS) != WAIT_TIMEOUT) {
                break;
            }
        }
        QueryPerformanceCounter(&end);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        // A crash code such as 0xC0000005 turns into a negative number here, but never into 0.
        run.exitCode = static_cast<int>(code);
        // The clock started before CreateProcessW, so the time includes starting the process.
        run.seconds = static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(nul);
    return run;
}

void WriteText(const std::string& path, const std::string& text) {
    // An existing file is replaced, which lets the memory runs share the name scale.json.
    HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

void RemoveFrames(const std::string& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(WideFromUtf8(folder + "\\*.png").c_str(), &found);
    // A folder that is missing or holds no PNG files ends here, with nothing to delete.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        DeleteFileW(WideFromUtf8(folder + "\\" + Utf8FromWide(found.cFileName)).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

std::string Scene(int width, int height, int frames) {
    nlohmann::json root = nlohmann::json::parse(DefaultSceneJson());
    root["width"] = width;
    root["height"] = height;
    // Frames count from 0, so 10000 frames end at 9999.
    root["lastFrame"] = frames - 1;
    return root.dump();
}

// The moving node with its keys in reverse order of time, the order that costs a sorted
// insertion by scan the most.
std::string SceneWithKeys(int keys) {
    nlohmann::json root = nlohmann::json::parse(DefaultSceneJson());
    // The index relies on the order of nodes in the default scene; reordering them there would
    // give the keys to another node.
    nlohmann::json& track = root["nodes"][3]["keys"];
    track = nlohmann::json::array();
    for (int i = keys - 1; i >= 0; --i) {
        // Positions repeat in short cycles: frame 8 gives (-42, -20, 3). With three keys, the
        // frames are written as 2, 1, 0.
        track.push_back({{"frame", i}, {"position", {i % 100 - 50, -20, (i % 7) * 3}}});
    }
    // One frame is enough, so that the keys and not the rendering make up the load.
    root["lastFrame"] = 0;
    return root.dump();
}

double Megabytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

double MemoryGoal(int width, int height, int frames) {
    // For 640 x 480 a frame is 2457600 bytes, and three make about 7.0 MB. The number of frames
    // enters the goal only through the contact sheet, so memory that grew with each stored frame
    // would miss it.
    const double frame = 8.0 * width * height;
    const ContactSheet sheet(frames, width, height);
    return Megabytes(3.0 * frame + static_cast<double>(sheet.Sheet().rgb.size()));
}

} // namespace

std::vector<HostProgramRow> RunHostProgram(const std::string& programFolder,
                                           const std::string& workFolder) {
    const std::string program = programFolder + "\\standin-host.exe";
    CreateDirectoryW(WideFromUtf8(workFolder).c_str(), nullptr);
    const std::string frames = workFolder + "\\frames";
    // Frames are deleted after the child has ended, so the clean-up is not timed and no run leaves
    // its images to the next.
    auto render = [&](const std::string& name, const std::string& text) {
        const std::string path = workFolder + "\\" + name;
        WriteText(path, text);
        ChildRun run = RunChild(program, "render \"" + path + "\" --out \"" + frames + "\"");
        RemoveFrames(frames);
        return run;
    };

    // This must run first, since every later row subtracts its peak.
    const ChildRun baseline = render("tiny.json", Scene(16, 16, 1));
    const double baseMegabytes = Megabytes(static_cast<double>(baseline.peakWorkingSet));
    std::vector<HostProgramRow> rows;
    auto memoryRow = [&](const char* what, int width, int height, int count) {
        const ChildRun run = render("scale.json", Scene(width, height, count));
        HostProgramRow row;
        row.what = what;
        row.exitCode = run.exitCode;
        row.seconds = run.seconds;
        row.peakMegabytes = Megabytes(static_cast<double>(run.peakWorkingSet));
        row.ownMegabytes = row.peakMegabytes - baseMegabytes;
        row.goalMegabytes = MemoryGoal(width, height, count);
        rows.push_back(row);
    };
    memoryRow("render 10,000 frames of 640 x 480", 640, 480, 10000);
    memoryRow("render 3 frames of 8192 x 8192", LARGEST_SIDE, LARGEST_SIDE, 3);

    const ChildRun keys = render("keys.json", SceneWithKeys(KEY_COUNT));
    HostProgramRow row;
    row.what = "load a node of 1,000,000 keys (reversed) and render 1 frame";
    row.exitCode = keys.exitCode;
    row.seconds = keys.seconds;
    row.peakMegabytes = Megabytes(static_cast<double>(keys.peakWorkingSet));
    row.ownMegabytes = row.peakMegabytes - baseMegabytes;
    // The memory goal stays 0, which makes Verdict judge this row by its time.
    row.goalSeconds = KEYS_GOAL_SECONDS;
    rows.push_back(row);
    DeleteFileW(WideFromUtf8(workFolder + "\\keys.json").c_str());

    HostProgramRow base;
    base.what = "render 1 frame of 16 x 16 (the program's own floor)";
    base.exitCode = baseline.exitCode;
    base.seconds = baseline.seconds;
    base.peakMegabytes = baseMegabytes;
    // Put in front so that the floor heads the table. It has no goal, so its verdict is "-".
    rows.insert(rows.begin(), base);
    return rows;
}

namespace {

std::string Verdict(const HostProgramRow& row) {
    // The exit code comes first: a run that broke off early may have used little time and memory
    // and would otherwise pass as met.
    if (row.exitCode != 0) {
        return "FAILED (exit " + std::to_string(row.exitCode) + ")";
    }
    char text[96];
    if (row.goalMegabytes > 0) {
        std::snprintf(text, sizeof text, "%s (goal %.1f MB)",
                      row.ownMegabytes <= row.goalMegabytes ? "met" : "NOT met", row.goalMegabytes);
    } else if (row.goalSeconds > 0) {
        std::snprintf(text, sizeof text, "%s (goal %.0f s)",
                      row.seconds <= row.goalSeconds ? "met" : "NOT met", row.goalSeconds);
    } else {
        return "-";
    }
    return text;
}

} // namespace

void PrintHostProgramTable(const std::vector<HostProgramRow>& rows, std::FILE* out) {
    std::fprintf(out, "\n| host program run | exit | seconds | peak MB | above floor MB | goal |\n"
                      "|---|---:|---:|---:|---:|---|\n");
    for (const HostProgramRow& row : rows) {
        std::fprintf(out, "| %s | %d | %.2f | %.1f | %.1f | %s |\n", row.what.c_str(), row.exitCode,
                     row.seconds, row.peakMegabytes, row.ownMegabytes, Verdict(row).c_str());
    }
}

bool WriteHostProgramCsv(const std::vector<HostProgramRow>& rows, const std::string& path) {
    std::FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"w");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "run,exit,seconds,peak_mb,above_floor_mb,goal_mb,goal_seconds\n");
    for (const HostProgramRow& row : rows) {
        // The name is quoted because some hold commas, such as "10,000 frames".
        std::fprintf(file, "\"%s\",%d,%.3f,%.1f,%.1f,%.1f,%.1f\n", row.what.c_str(), row.exitCode,
                     row.seconds, row.peakMegabytes, row.ownMegabytes, row.goalMegabytes,
                     row.goalSeconds);
    }
    // Closing flushes the buffered text, so a full disk can show up only here.
    return std::fclose(file) == 0;
}
