#pragma once

#include <string>

#include "validate/CheckContext.h"
#include "validate/RecordFolder.h"

// --record and --compare: the regression set rendered on every class, kept in the record
// folder, or held against what it keeps there. Each runs in a child process as a check does.
void RecordCheck(CheckContext& context);
void CompareCheck(CheckContext& context);

// The folder's record index; false, with the reason, when it holds no record, or one of another
// set than this validator renders.
bool ReadRegressionRecord(const std::string& folder, RecordIndex& index, std::string& problem);
