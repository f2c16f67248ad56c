#pragma once

#include <string>

#include "validate/CheckContext.h"
#include "validate/RecordFolder.h"

// --record and --compare: the regression set rendered on every class, kept in the record
// folder, or held against what it keeps there. Each runs in a child process as a check does.
void RecordCheck(CheckContext& context);
void CompareCheck(CheckContext& context);

// Why a record is not one of the set this validator renders; empty when it is.
std::string RegressionSetMismatch(const RecordIndex& index);
