#pragma once

#include <vector>
#include <windows.h>

#include "validate/CheckContext.h"

using CheckFunction = void (*)(CheckContext& context);

// What a check needs of the machine it runs on. The validator looks before it starts the
// check, and a check whose needs are not met is reported skip, with the need that was missing.
struct CheckNeeds {
    bool display = false; // a display that windows can open on
};

struct CheckDefinition {
    int number;
    const char* name; // kebab-case: what --only, --skip and the JSON report call it
    int firstLevel;   // the lowest --level that runs it
    DWORD timeLimitMs;
    const char* summary; // what it looks at, in the one line that --list gives it
    CheckNeeds needs;
    CheckFunction run;
    std::vector<int> waitsOn = {}; // the checks whose failure leaves this one not run
};

void ImageCheck(CheckContext& context);
void LoadCheck(CheckContext& context);
void DescriptorCheck(CheckContext& context);
void SettingsCheck(CheckContext& context);
void RenderCheck(CheckContext& context);
void DialogCheck(CheckContext& context);
void LifetimeCheck(CheckContext& context);
void ContractCheck(CheckContext& context);
void ThreadsCheck(CheckContext& context);

// The check whose seeded cases --case names.
constexpr const char* RENDER_CHECK_NAME = "render";

// In the table's order, by number.
const std::vector<CheckDefinition>& CheckList();
// --record and --compare, each run alone as a check is, numbered after the checks.
const CheckDefinition& RecordStep();
const CheckDefinition& CompareStep();
// Null for a name that is no check, nor record or compare.
const CheckDefinition* FindCheck(const char* name);
