#include "validate/CheckDependencies.h"

#include <algorithm>
#include <set>

#include "validate/CaseOrder.h"

namespace {

const CheckResult* ResultOf(int number, const std::vector<CheckResult>& results) {
    for (const CheckResult& result : results) {
        if (result.number == number) {
            return &result;
        }
    }
    return nullptr;
}

const CheckDefinition* DefinitionOf(int number) {
    for (const CheckDefinition& check : CheckList()) {
        if (check.number == number) {
            return &check;
        }
    }
    return nullptr;
}

const char* Ended(CheckStatus status) {
    switch (status) {
    case CheckStatus::Crash:
        return "crashed";
    case CheckStatus::Hang:
        return "hung";
    default:
        return "failed";
    }
}

} // namespace

std::string WaitedOnFailure(const CheckDefinition& check, const std::vector<CheckResult>& results) {
    for (const int number : check.waitsOn) {
        const CheckResult* result = ResultOf(number, results);
        if (result != nullptr && Fails(result->status)) {
            return "waits on check " + std::to_string(number) + " " + result->name + ", which " +
                   Ended(result->status);
        }
        // One it waits on that was not run itself may have been held back by a failure.
        const CheckDefinition* waited = DefinitionOf(number);
        const std::string further = waited != nullptr ? WaitedOnFailure(*waited, results) : "";
        if (!further.empty()) {
            return further;
        }
    }
    return "";
}

std::vector<std::size_t> CheckRunOrder(const std::vector<CheckDefinition>& checks, bool shuffle,
                                       std::uint64_t seed) {
    std::vector<std::size_t> drawn = DrawnOrder(checks.size(), shuffle, seed, 0);
    std::vector<std::size_t> order;
    std::set<int> placed;
    // Each time, the first check of the drawn order whose checks waited on have all run: one
    // is always found, as each check waits only on checks before it in the table.
    while (!drawn.empty()) {
        const auto ready = std::find_if(drawn.begin(), drawn.end(), [&](std::size_t at) {
            return std::all_of(checks[at].waitsOn.begin(), checks[at].waitsOn.end(),
                               [&](int n) { return placed.count(n) == 1; });
        });
        order.push_back(*ready);
        placed.insert(checks[*ready].number);
        drawn.erase(ready);
    }
    return order;
}
