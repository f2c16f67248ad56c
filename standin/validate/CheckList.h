#pragma once

#include <vector>
#include <windows.h>

#include "validate/CheckContext.h"

using CheckFunction = void (*)(CheckContext& context);

struct CheckDefinition {
    int number;
    const char* name;
    int firstLevel; // the lowest --level that runs it
    DWORD timeLimitMs;
    CheckFunction run;
};

void ImageCheck(CheckContext& context);
void LoadCheck(CheckContext& context);
void DescriptorCheck(CheckContext& context);
void SettingsCheck(CheckContext& context);
void RenderCheck(CheckContext& context);
void DialogCheck(CheckContext& context);
void LifetimeCheck(CheckContext& context);

// In the order they run.
const std::vector<CheckDefinition>& CheckList();
// Null for a name that is no check.
const CheckDefinition* FindCheck(const char* name);
