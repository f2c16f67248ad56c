#pragma once

#include <string>
#include <vector>

#include "validate/KeptRender.h"
#include "validate/ModuleFacts.h"

// A folder that --record wrote and --compare reads: index.json names the module, the validator
// and the set, and lists the classes; each class's renders are in a text file of their own.
constexpr char RECORD_INDEX_NAME[] = "index.json";
constexpr char RECORD_FORMAT[] = "standin-host validate record 1";

struct RecordedClass {
    int index = 0;
    std::string name;
    std::vector<unsigned char> defaults; // the block the set's cases vary
    std::string file;                    // in the folder
    int cases = 0;
};

struct RecordIndex {
    std::string validator; // name and version
    ModuleFacts module;
    std::string set;
    int casesPerClass = 0;
    std::vector<RecordedClass> classes;
};

// A record is whole once its index is there: the index goes first and comes back last.
bool RemoveRecordIndex(const std::string& folder, std::string& problem);
bool WriteRecordIndex(const std::string& folder, const RecordIndex& index, std::string& problem);
// False, with the reason, when the folder holds no record that this validator reads.
bool ReadRecordIndex(const std::string& folder, RecordIndex& index, std::string& problem);

bool WriteClassRenders(const std::string& path, const std::vector<KeptRender>& renders,
                       std::string& problem);
bool ReadClassRenders(const std::string& path, int cases, std::vector<KeptRender>& renders,
                      std::string& problem);
